#pragma once
// The shared vocabulary of the pictures: the palette, the light (from above: a raised
// part is lighter at its top edge and darker at its bottom, a sunken part the reverse),
// and the few shapes every control is built from. Keeping them here keeps the bevels
// and the state colours the same on every control.
//
// Used only while Artwork draws its cache, on the thread that constructs it.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace j4::ui::artwork::kit {

// An opaque colour from 0xRRGGBB, or with alpha from 0xAARRGGBB when alpha is given.
[[nodiscard]] QColor rgb(QRgb value);
[[nodiscard]] QColor rgba(QRgb value, int alpha);
// a + (b - a) * t for each channel, alpha included.
[[nodiscard]] QColor mix(const QColor& a, const QColor& b, double t);

// The palette every picture uses.
namespace colour {
inline constexpr QRgb OUTLINE = 0x0B1216;  // the dark line around every part
inline constexpr QRgb CAP_TOP = 0x4C5C68;  // raised graphite parts
inline constexpr QRgb CAP_BOTTOM = 0x34414B;
inline constexpr QRgb CAP_HOVER_TOP = 0x5D7282;
inline constexpr QRgb CAP_HOVER_BOTTOM = 0x3E4F5C;
inline constexpr QRgb SUNKEN_TOP = 0x172027;  // pressed parts
inline constexpr QRgb SUNKEN_BOTTOM = 0x27343E;
inline constexpr QRgb GLYPH = 0xC9D7E0;   // arrows and marks at rest
inline constexpr QRgb ACCENT = 0xB0EDFF;  // hover rims, pressed glyphs: the light blue
// A latched key, lit orange yet dark enough for its white number.
inline constexpr QRgb LATCH = 0xA8370A;
inline constexpr QRgb LATCH_LIGHT = 0xCC4A12;
inline constexpr QRgb LATCH_GLOW = 0xF07A2A;
inline constexpr QRgb LAMP_ON = 0x80D086;  // a lit selector lamp: the status green
inline constexpr QRgb INK = 0x1A242C;      // icon outlines
inline constexpr QRgb PAPER = 0xF4F7F9;
inline constexpr QRgb PAPER_SHADE = 0xC9D3DA;
inline constexpr QRgb FOLDER = 0xF0B43C;
inline constexpr QRgb FOLDER_LIGHT = 0xFAD47E;
inline constexpr QRgb FOLDER_DARK = 0x9C6A10;
inline constexpr QRgb BLUE = 0x3A74B0;
inline constexpr QRgb BLUE_LIGHT = 0x86B9EA;
inline constexpr QRgb GREEN = 0x35A84C;
inline constexpr QRgb GREEN_LIGHT = 0x8FE39D;
inline constexpr QRgb RED = 0xD5322A;
inline constexpr QRgb RED_LIGHT = 0xF88A80;
inline constexpr QRgb AMBER = 0xF29D1E;
inline constexpr QRgb PANEL = 0x2A3A46;  // dark console panels inside icons
}  // namespace colour

// A transparent premultiplied ARGB image of the given size.
[[nodiscard]] QImage blankImage(QSize size);

// The faces of a part: a vertical gradient between two colours, a one-pixel highlight
// along the inside of the top edge (raised) or a shade along it (sunken), and the
// outline. `rim` replaces the outline colour (hover rims); an invalid colour keeps it.
struct Face {
    QColor top;
    QColor bottom;
    bool sunken = false;
    QColor rim = QColor();
};
// Draws the face into `r`, a rectangle on half-pixel coordinates so that its one-pixel
// lines fall on whole pixels.
void drawFace(QPainter& p, const QRectF& r, qreal radius, const Face& face);

// The raised, hover and pressed faces of a graphite button.
[[nodiscard]] Face buttonFace(int look);  // 0 normal, 1 hover, 2 pressed

// A filled triangle pointing up (or down) with its base centred on `centre`'s x, the
// glyph's box `width` x `height` centred on `centre`, with a one-pixel dark shadow
// below so that it reads as cut into the face.
void drawTriangle(QPainter& p, QPointF centre, qreal width, qreal height, bool up,
                  const QColor& colour);

// A fader cap in `cap`: a graphite body with grip ridges and an index line across its
// middle, white at rest, the accent when touched (look 1) and glowing while dragged (2).
void drawFaderCap(QPainter& p, const QRectF& cap, int look);

// A round lamp: a glass disc that glows in `colour` when lit, or shows it dimmed.
void drawLamp(QPainter& p, QPointF centre, qreal radius, const QColor& colour, bool lit);

}  // namespace j4::ui::artwork::kit
