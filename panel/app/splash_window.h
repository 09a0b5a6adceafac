#pragma once
// The splash window shown while the panel starts: a frameless, translucent window of
// the splash picture's size, centred on the screen (x = screen width / 2 - picture
// width / 2, the same for y, whole pixels), on top of other windows and kept out of the
// task bar. It takes no input.
//
// A splash window that cannot be made (no screen) is simply not shown: the panel starts
// without it. Window thread only.

#include <QImage>
#include <QWidget>

namespace j4::panel::app {

class SplashWindow final : public QWidget {
  public:
    explicit SplashWindow(QImage picture);

    // Where the window goes on a screen of `screen` (its full geometry).
    static QPoint centredOn(const QRect& screen, QSize picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace j4::panel::app
