#pragma once
// PanelContext: what every panel draws with and reaches the rest of the program through.
//
// Drawing. The surface is a QImage of the window's size (ARGB32 premultiplied); the
// window shows it by copying the whole of it. A draw pass is one QPainter on the surface:
// painter() opens it on first use, the window ends it (endPass) after each event or
// timer tick before copying, so one event costs one painter and one copy. Drawing an
// element in place of another (redraw) clips to the region of what was shown before,
// draws the background that lies under it, removes the clip and draws the new picture:
// a picture with transparency never shows what was there before.
//
// Everything here runs on the window thread. The engine is reached through
// engine().lock() (the panel lock): keep the Access short and never draw while it is
// held. The host is the window: its timers, its posted keys, its close and minimise.
//
// Failure: drawing a picture that is null or lies outside the surface draws nothing.

#include <functional>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <optional>

#include "panel/engine/panel_engine.h"
#include "panel/face/modifier_rule.h"
#include "panel/face/panel_services.h"
#include "panel/skin/skin.h"

class QWidget;

namespace j4::panel::face {

// The window's side of the context, implemented by PanelWindow.
class PanelHost {
  public:
    virtual ~PanelHost() = default;
    virtual QWidget* owner() = 0;
    // Repeat timer 1: (re)started by a press of a repeating on-screen button; the window
    // stops it when the mouse button goes up.
    virtual void startMouseRepeat() = 0;
    // Repeat timer 2: one user per held key of a repeating control.
    virtual void addKeyRepeatUser() = 0;
    virtual void removeKeyRepeatUser() = 0;
    // Posts a key-down and a key-up of '1' + chaser to the window: the chaser becomes the
    // active one through the window's own key path.
    virtual void postChaserKey(int chaser) = 0;
    // The close request: the window asks the close question before it closes.
    virtual void requestClose() = 0;
    virtual void minimize() = 0;
    // The global screen position of a window point (the configuration menu opens there).
    virtual QPoint toGlobal(QPoint windowPoint) = 0;
    // Runs `work` after the event being dispatched is done, then shows the surface. A
    // dialog or menu runs its own event loop: opened inside the dispatch it would see
    // the window half way through an event with its draw pass open.
    virtual void runLater(std::function<void()> work) = 0;
};

class PanelContext {
  public:
    PanelContext(PanelEngine& engine, PanelServices& services, PanelHost& host);
    ~PanelContext();
    PanelContext(const PanelContext&) = delete;
    PanelContext& operator=(const PanelContext&) = delete;

    PanelEngine& engine() { return engine_; }
    PanelServices& services() { return services_; }
    PanelHost& host() { return host_; }

    const skin::Skin& skin() const { return skin_; }
    // Replaces the skin and makes a new, cleared surface of its window size. Pictures
    // held from the old skin are invalid afterwards (panels forget them in reloadSkin).
    void setSkin(const skin::Skin& skin);
    const QImage& surface() const { return surface_; }

    // The draw pass (see above).
    QPainter& painter();
    void endPass();

    // Draws a picture at its place.
    void draw(const skin::SkinImage& picture);
    // Draws `next` in place of `shown` (none: nothing to clear) over `background`.
    void redraw(const skin::SkinImage* shown, const skin::SkinImage& background,
                const skin::SkinImage& next);
    // A label's text in its layout rectangle with its font and colour.
    void drawText(const skin::SkinLabel& label, const QString& text);
    // Clears the label's rectangle to `background`, then draws the text.
    void redrawText(const skin::SkinLabel& label, const QString& text,
                    const skin::SkinImage& background);

    // The facts of the event being dispatched, set by the window.
    Modifiers modifiers() const { return modifiers_; }
    bool anyMouseButtonDown() const { return mouseButtonDown_; }
    void setEventState(Modifiers modifiers, bool mouseButtonDown) {
        modifiers_ = modifiers;
        mouseButtonDown_ = mouseButtonDown;
    }
    // The window's active chaser (0..3), as last dispatched.
    int activeChaser() const { return activeChaser_; }
    void setActiveChaser(int chaser) { activeChaser_ = chaser; }

  private:
    void clipDraw(const QRegion& clip, const skin::SkinImage& background);

    PanelEngine& engine_;
    PanelServices& services_;
    PanelHost& host_;
    skin::Skin skin_;
    QImage surface_;
    std::optional<QPainter> painter_;
    Modifiers modifiers_;
    bool mouseButtonDown_ = false;
    int activeChaser_ = 0;
};

}  // namespace j4::panel::face
