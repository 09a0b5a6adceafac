#pragma once
// What the widget tests share: one application and one artwork per test process, a
// listener that records what the controls report, and pointer gestures in a widget's
// own pixels as the toolkit delivers them.

#include <array>
#include <vector>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "ui/artwork/artwork.h"
#include "ui/live/geometry.h"
#include "ui/live/notification.h"
#include "ui/live/xy_pad.h"

namespace j4::ui::widgets::testing {

// Made before the first test and destroyed after the last one, while the toolkit's own
// globals still exist (widget_test_environment.cpp).
const artwork::Artwork& artwork();

class Recorder final : public live::ControlListener {
  public:
    void notify(const live::Notification& n) override { seen.push_back(n); }
    std::vector<live::Notification> seen;
};

inline QPoint centreOf(const live::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
inline live::Point toPoint(QPoint p) {
    return {p.x(), p.y()};
}
// The middle of the XY pad's band, on its slanted outline.
inline QPoint bandCentre(const live::XYPad& pad) {
    const std::array<live::Point, 4> band = pad.band();
    return {(band[0].x + band[1].x) / 2, (band[0].y + band[1].y + band[2].y + band[3].y) / 4};
}

// A widget shown on its own (the offscreen platform's window), so that the pointer's
// hover and leave reach it as they would on a screen.
inline void showAlone(QWidget& w) {
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
}

inline void press(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&w, button, Qt::NoModifier, at);
}
inline void release(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(&w, button, Qt::NoModifier, at);
}
// With a button held the move goes to the widget (its implicit grab), wherever it is.
inline void move(QWidget& w, QPoint to) {
    QTest::mouseMove(&w, to);
}
inline void click(QWidget& w, QPoint at) {
    press(w, at);
    release(w, at);
}
// A wheel turn of `angle` units (120 a notch) with the pointer at `at`.
inline void turnWheel(QWidget& w, QPoint at, int angle) {
    QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}
inline void leave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

}  // namespace j4::ui::widgets::testing
