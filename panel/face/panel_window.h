#pragma once
// PanelWindow: the panel's one window, frameless and shaped like the skin's background.
// It owns the drawing context (surface and skin) and the eleven panels, and dispatches
// input to them:
//
// - left button down: to the panels in list order until one handles it; if none does,
//   the window is dragged (moved by the pointer's travel from where it went down);
//   a panel may name a chaser, which then becomes the active chaser;
// - mouse move: drags, or goes to every panel; left button up: ends the drag, stops the
//   mouse repeat timer, goes to the panels in order until one handles it, then every
//   panel sees the pointer's place again (moves while a button was held were ignored);
// - keys '1'..'4' make chaser 0..3 active; every other key goes to General, Grandmaster,
//   Random, Sequences, Pages, the crossfader panel of the active chaser and the active
//   chaser's panel, until one handles it; key-ups to all panels in order until one
//   handles it. Auto-repeated keys are ignored (held controls repeat on the timers).
//   Keys with Alt held, and F10, are system keys (sysKeyDown / sysKeyUp).
// - timers: refresh every 50 ms (from when the window is shown); mouse repeat 200 ms
//   (started by a panel, stopped at the button's release); key repeat 200 ms while
//   it has users. Tests make the window with startTimers false and call refreshTick,
//   mouseRepeatTick and keyRepeatTick themselves.
//
// Everything runs on the window thread. The panels take the panel lock briefly through
// the engine's lock() and never while drawing; the window takes it only to change or
// read the active chaser. After each event or tick the draw pass ends and the surface
// is copied to the screen once.

#include <algorithm>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "panel/engine/panel_engine.h"
#include "panel/face/panel_context.h"
#include "panel/face/panel_list.h"
#include "panel/face/panel_services.h"
#include "panel/face/repeat_rules.h"
#include "panel/skin/skin.h"

namespace j4::panel::face {

inline constexpr int REFRESH_MS = 50;
inline constexpr int REPEAT_MS = 200;

struct PanelWindowOptions {
    bool startTimers = true;
};

class PanelWindow final : public QWidget, private PanelHost {
    Q_OBJECT

  public:
    PanelWindow(PanelEngine& engine, PanelServices& services, const skin::Skin& skin,
                PanelWindowOptions options = {});
    ~PanelWindow() override;

    // Replaces the skin: new size, shape and surface, every panel reloads, all redrawn.
    void setSkin(const skin::Skin& skin);

    // Makes chaser 0..3 active as its digit key does, after the event being handled
    // (the MIDI control selects chasers this way).
    void postChaserSelection(int chaser) { postChaserKey(chaser); }

    // The timers' work (tests call these directly).
    void refreshTick();
    void mouseRepeatTick();
    void keyRepeatTick();
    bool mouseRepeatRunning() const { return mouseRepeating_; }
    int keyRepeatUsers() const { return keyRepeatUsers_.count(); }

    const QImage& surface() const { return context_.surface(); }
    int activeChaser() const { return context_.activeChaser(); }
    // Panel i of the list (panel_list.h); an index outside it is limited to it, as the
    // engine limits its indexes.
    Panel& panel(int i) { return *panels_[static_cast<size_t>(std::clamp(i, 0, PANEL_COUNT - 1))]; }
    PanelContext& context() { return context_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab are the pages' keys, not focus moves.
    bool focusNextPrevChild(bool) override { return false; }

  private:
    // PanelHost
    QWidget* owner() override { return this; }
    void startMouseRepeat() override;
    void addKeyRepeatUser() override;
    void removeKeyRepeatUser() override;
    void postChaserKey(int chaser) override;
    void requestClose() override;
    void minimize() override;
    QPoint toGlobal(QPoint windowPoint) override { return mapToGlobal(windowPoint); }
    void runLater(std::function<void()> work) override;

    void applySkinGeometry();
    void drawEverything();
    void showSurface();
    void selectChaser(int chaser);
    // Calls a timer's operation on every panel; copies the surface when any redrew.
    void tickAll(bool (Panel::*operation)(), bool changed = false);
    void offerKeyDown(int key, Modifiers modifiers, bool system);
    const skin::SkinImage& focusPicture() const;

    PanelEngine& engine_;
    PanelServices& services_;
    PanelWindowOptions options_;
    PanelContext context_;
    PanelList panels_;

    bool dragging_ = false;
    QPoint dragFrom_;      // the pointer on the screen where the drag began
    QPoint dragStartPos_;  // the window's place then
    bool active_ = false;
    const skin::SkinImage* focusShown_ = nullptr;

    QTimer refreshTimer_;
    QTimer mouseRepeatTimer_;
    QTimer keyRepeatTimer_;
    bool mouseRepeating_ = false;
    RepeatUsers keyRepeatUsers_;
};

}  // namespace j4::panel::face
