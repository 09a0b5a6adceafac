/*
 * Shows a picture in a frameless, translucent, always-on-top tool window that is sized to the
 * picture and centred on the primary screen. Mouse events pass through the window.
 */
#include "panel/app/splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace j4::panel::app {

SplashWindow::SplashWindow(QImage picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::Tool),
      picture_(std::move(picture)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(QStringLiteral("Quelvo"));
    setFixedSize(picture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(centredOn(screen->geometry(), picture_.size()));
}

// Each half is an integer division and is truncated, for example 1366/2 - 441/2 = 683 - 220 = 463.
QPoint SplashWindow::centredOn(const QRect& screen, QSize picture) {
    return QPoint(screen.x() + screen.width() / 2 - picture.width() / 2,
                  screen.y() + screen.height() / 2 - picture.height() / 2);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Source mode copies the picture's pixels with their alpha, so the transparent corners stay
    // transparent instead of blending over the window.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture_);
}

}  // namespace j4::panel::app
