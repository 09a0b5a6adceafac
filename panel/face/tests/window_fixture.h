#pragma once
// A panel window on the synthetic test skin over an engine with a recording console,
// its timers not started: tests send input with QTest and call the timer handlers
// themselves. The engine's thread is never started; tick() steps it by hand.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include "panel/engine/panel_engine.h"
#include "panel/face/panel_window.h"
#include "panel/face/tests/recording_services.h"
#include "panel/face/tests/test_skin.h"
#include "panel/tests/recording_port.h"

namespace j4::panel::face::testing {

struct WindowFixture {
    panel::testing::RecordingPort port;
    uint32_t nowMs = 1000;
    PanelEngine engine{port, [this] { return nowMs; }, 1};
    RecordingServices services;
    skin::Skin skin = makeTestSkin();
    PanelWindow window{engine, services, skin, PanelWindowOptions{.startTimers = false}};

    void click(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseClick(&window, Qt::LeftButton, m, at);
    }
    void press(QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mousePress(&window, Qt::LeftButton, m, at);
    }
    void release(QPoint at) { QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at); }
    // A move with these buttons held.
    void moveTo(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(window.mapToGlobal(at)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &e);
    }
    void keyDown(int key, Qt::KeyboardModifiers m = Qt::NoModifier, bool autoRepeat = false) {
        QKeyEvent e(QEvent::KeyPress, key, m, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &e);
    }
    void keyUp(int key, Qt::KeyboardModifiers m = Qt::NoModifier, bool autoRepeat = false) {
        QKeyEvent e(QEvent::KeyRelease, key, m, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &e);
    }
    void type(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        keyDown(key, m);
        keyUp(key, m);
    }
    // Runs what the window posted to itself (dialogs, posted keys, the close request).
    static void runPosted() { QCoreApplication::sendPostedEvents(); }
    // The colour the surface shows at the centre of an element.
    QRgb shownAt(const skin::SkinImage& where) const {
        return window.surface().pixel(centerOf(where));
    }
    // Whether the surface shows `picture` (its colour at its centre).
    bool shows(const skin::SkinImage& picture) const {
        return shownAt(picture) == colourOf(picture);
    }
};

}  // namespace j4::panel::face::testing
