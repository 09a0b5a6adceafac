#pragma once
// ControlPictures: draws the pictures of the panel's controls in a skin's colours and
// fonts - buttons in their Idle, Pressed and Hover looks, toggles Selected and
// Unselected, meter steps, indicator frames, lamps and the sequence tiles. Text on
// buttons is drawn into the pictures, because the panel only writes text into labels.
//
// Every picture is ARGB32 premultiplied, antialiased, transparent outside its outline,
// so its shape (alpha_shape.h) follows what was drawn. All pictures of one control
// share its size, so its looks swap without uncovering anything.
//
// Threads: text needs fonts, so it runs where a QGuiApplication exists. Failure: none;
// a caption that does not fit is drawn elided.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "tools/skinbuilder/skin_layout.h"

namespace j4::tools::skinbuilder {

enum class Look { Idle, Pressed, Hover };

class ControlPictures {
  public:
    ControlPictures(const Palette& palette, const Fonts& fonts);

    [[nodiscard]] QImage button(QSize size, const QString& caption, Look look) const;
    [[nodiscard]] QImage toggle(QSize size, const QString& caption, ToggleLook style, bool selected,
                                Look look) const;
    // Step `percent` (0, 5, ..., 100) of a meter; vertical when taller than wide.
    [[nodiscard]] QImage meter(QSize size, int percent) const;
    // Frame 1 (just stepped, brightest) .. 10 (faded out).
    [[nodiscard]] QImage indicator(QSize size, int frame) const;
    [[nodiscard]] QImage lamp(QSize size, bool lit) const;
    [[nodiscard]] QImage padlock(QSize size, bool locked) const;
    [[nodiscard]] QImage sequenceTile(QSize size, bool used) const;

  private:
    void drawFace(class QPainter& p, QSize size, const QColor& face, const QColor& rim,
                  Look look) const;
    void drawCaption(QPainter& p, const QRect& box, const QString& caption,
                     const QColor& colour) const;

    Palette palette_;
    Fonts fonts_;
};

// A blank picture of `size`, transparent, ready to paint on.
[[nodiscard]] QImage blankPicture(QSize size);
// The pixel size the builder draws a font of `points` at (96 dots per inch).
[[nodiscard]] int pixelsOf(double points);
// The font drawn for `style`, at pixelsOf(style.points).
[[nodiscard]] QFont fontOf(const LayoutFont& style);

}  // namespace j4::tools::skinbuilder
