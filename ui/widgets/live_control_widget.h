#pragma once
// The toolkit side that every live-control widget shares. It owns the control's model
// (and, for a control with held arrows, the repeat timer the model steps with), hands the
// model the left button, pointer moves, the pointer leaving and the wheel in the widget's
// own pixels, shows the cursor the model asks for, and repaints from the model whenever
// the model says something it shows changed. Every decision is the model's.
//
// The widget never takes the keyboard focus: the main window owns the keyboard and calls
// the model's key functions (key, pressByKey, command) itself, and tells the model which
// control is its focus target.
//
// The wheel: every 120 units of angle delta (one notch) are one wheel message; the rest
// of a finer wheel's deltas is kept for the next event, so a touchpad moves the fader
// too. A turn the other way drops that rest.
//
// Threads: the user-interface thread only. No locks.

#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "ui/artwork/artwork.h"
#include "ui/live/geometry.h"
#include "ui/live/input.h"
#include "ui/widgets/live_painters.h"
#include "ui/widgets/qt_repeat_timer.h"

namespace j4::ui::widgets {

inline constexpr int WHEEL_NOTCH = 120;

template <class Model>
class LiveControlWidget : public QWidget {
  public:
    LiveControlWidget(const LiveControlWidget&) = delete;
    LiveControlWidget& operator=(const LiveControlWidget&) = delete;

    Model* model() { return &model_; }
    const Model* model() const { return &model_; }

  protected:
    // `modelArgs` are the model's constructor arguments; a model that repeats gets the
    // widget's repeat timer as its last one.
    template <class... ModelArgs>
    LiveControlWidget(QSize size, const artwork::Artwork& art, QWidget* parent,
                      ModelArgs&&... modelArgs)
        : QWidget(parent),
          art_(art),
          timer_(makeTimer()),
          model_(makeModel(std::forward<ModelArgs>(modelArgs)...)) {
        setFixedSize(size);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);                 // hover needs moves without a button
        setAttribute(Qt::WA_OpaquePaintEvent);  // the painters fill every pixel
        model_.setRedrawHandler([this] { update(); });
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintControl(p, art_, model_);
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) model_.mouseDown(pointOf(e));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) model_.mouseUp(pointOf(e));
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        const live::Point p = pointOf(e);
        model_.mouseMove(p);
        if constexpr (HAS_CURSOR) showCursor(model_.cursorAt(p));
    }

    void leaveEvent(QEvent*) override { model_.mouseLeave(); }

    void wheelEvent(QWheelEvent* e) override {
        if constexpr (HAS_WHEEL) {
            const int delta = e->angleDelta().y();
            if ((delta > 0 && wheelRest_ < 0) || (delta < 0 && wheelRest_ > 0)) wheelRest_ = 0;
            wheelRest_ += delta;
            const int messages = wheelRest_ / WHEEL_NOTCH;
            wheelRest_ -= messages * WHEEL_NOTCH;
            if (messages != 0) model_.wheel(messages);
            e->accept();
        } else {
            e->ignore();
        }
    }

  private:
    static constexpr bool REPEATS = requires(Model & m) { m.repeatTick(); };
    static constexpr bool HAS_WHEEL = requires(Model & m) { m.wheel(1); };
    static constexpr bool HAS_CURSOR = requires(const Model& m) { m.cursorAt(live::Point{}); };
    using Timer = std::conditional_t<REPEATS, QtRepeatTimer, std::monostate>;

    static live::Point pointOf(const QMouseEvent* e) {
        // Floor, not round: a fractional position (a scaled screen) lies in the pixel it
        // is inside of, as the hit rectangles count pixels.
        const QPointF at = e->position();
        return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
    }

    Timer makeTimer() {
        if constexpr (REPEATS)
            return Timer([this] { model_.repeatTick(); });
        else
            return Timer{};
    }

    template <class... ModelArgs>
    Model makeModel(ModelArgs&&... modelArgs) {
        if constexpr (REPEATS)
            return Model(std::forward<ModelArgs>(modelArgs)..., timer_);
        else
            return Model(std::forward<ModelArgs>(modelArgs)...);
    }

    void showCursor(live::Cursor cursor) {
        if (cursor == cursor_) return;
        cursor_ = cursor;
        if (cursor == live::Cursor::Slider) {
            const artwork::CursorPicture c = art_.sliderCursor();
            setCursor(QCursor(QPixmap::fromImage(c.image), c.hotSpot.x(), c.hotSpot.y()));
        } else {
            setCursor(Qt::ArrowCursor);
        }
    }

    const artwork::Artwork& art_;
    Timer timer_;  // before the model, which keeps a reference to it
    Model model_;
    int wheelRest_ = 0;
    live::Cursor cursor_ = live::Cursor::Arrow;
};

}  // namespace j4::ui::widgets
