#pragma once
// Panel: one of the eleven parts of the panel's window (General, Grandmaster, Random,
// Sequences, Pages, two crossfader panels, four chaser panels). Each draws its part of
// the skin into the window's surface through the PanelContext, reacts to the mouse and
// the keyboard, and shows the engine's state.
//
// The window calls every operation on its thread, in the order its dispatch fixes (see
// panel_window.h); an operation the panel does not implement reports "not handled".
// A panel reads and changes the engine only through context().engine().lock(), held
// briefly, and never draws while holding it: read what is needed into plain values,
// let the lock go, then draw.
//
// Points are in the window's coordinates; keys are the toolkit's key codes already
// turned into their unshifted keys (panel_keys.h); modifiers are those held when the
// key or button went down.

#include <QPoint>
#include <Qt>
#include <optional>

#include "panel/face/modifier_rule.h"

namespace j4::panel::face {

class PanelContext;

class Panel {
  public:
    explicit Panel(PanelContext& context) : context_(context) {}
    virtual ~Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Every 50 ms: compare the engine with what is shown; true when anything was redrawn.
    virtual bool refresh() { return false; }
    // Full redraw: the General background has just been drawn under everything.
    virtual void draw() {}
    // A new skin replaced the old one: forget every picture shown (a full draw follows).
    virtual void reloadSkin() {}
    // Left button down. Handled or not; `chaser` may name a chaser to make active.
    virtual bool mouseDown(QPoint, std::optional<int>& /*chaser*/) { return false; }
    virtual bool mouseUp(QPoint) { return false; }
    // True when a picture changed. Panels ignore moves while a mouse button is held.
    virtual bool mouseMove(Qt::MouseButtons, QPoint) { return false; }
    virtual bool keyDown(int /*key*/, Modifiers) { return false; }
    virtual bool keyUp(int /*key*/) { return false; }
    // Keys typed with Alt held, and F10.
    virtual bool sysKeyDown(int /*key*/, Modifiers) { return false; }
    virtual bool sysKeyUp(int /*key*/) { return false; }
    // The active chaser is now `chaser`; with `redraw` the panel redraws what depends on
    // it at once.
    virtual void activeChaserChanged(int /*chaser*/, bool /*redraw*/) {}
    // Repeat timer 1 (a repeating button held with the mouse) and 2 (keys of repeating
    // controls held). True when anything was redrawn.
    virtual bool repeat1() { return false; }
    virtual bool repeat2() { return false; }

  protected:
    PanelContext& context() const { return context_; }

  private:
    PanelContext& context_;
};

}  // namespace j4::panel::face
