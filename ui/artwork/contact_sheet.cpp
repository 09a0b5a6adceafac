/*
 * Builds one image that shows every picture of an Artwork, grouped under section titles, by
 * running the same layout twice. layOut walks allPictures in order and gives a Sheet a title
 * whenever the section changes, then one or more tiles for each picture. A Sheet without a canvas
 * only moves its cursor, so the first pass yields the height. A second Sheet then paints the same
 * walk onto a canvas of that height, so both passes must make identical calls.
 */
#include "ui/artwork/contact_sheet.h"

#include <algorithm>
#include <optional>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "ui/artwork/paint_kit.h"

namespace j4::ui::artwork {

namespace {

constexpr int SHEET_WIDTH = 1240;
constexpr int MARGIN = 16;
constexpr int GAP = 10;
constexpr QRgb SHEET_COLOUR = 0xFF161E24;
constexpr QRgb MENU_COLOUR = 0xFFF2F2F2;
constexpr QRgb HIGHLIGHT_COLOUR = 0xFF3D7DCA;

// Lays tiles out in rows, left to right, and paints them as it goes; without a canvas
// it only measures, so that the sheet is laid out once to learn its height and again
// to paint.
class Sheet {
  public:
    // The fonts are set before the canvas check, so the measuring and painting sheets measure
    // labels alike. A painting sheet clears its whole canvas first.
    explicit Sheet(QImage* canvas) {
        labelFont_.setPixelSize(11);
        titleFont_.setPixelSize(15);
        titleFont_.setBold(true);
        if (!canvas) return;
        painter_.emplace(canvas);
        painter_->fillRect(canvas->rect(), QColor::fromRgba(SHEET_COLOUR));
    }

    void title(const QString& text) {
        newRow();
        // The gap sets a title apart from the row above it. A title at the very top, where y_ is
        // still MARGIN, gets no gap.
        if (y_ > MARGIN) y_ += GAP;
        if (painter_) {
            painter_->setFont(titleFont_);
            painter_->setPen(QColor::fromRgba(LIGHT_BLUE));
            painter_->drawText(QPoint(MARGIN, y_ + 16), text);
        }
        y_ += 26;
    }

    // One picture on its backdrop, scaled by `zoom` (nearest pixel), with its name below.
    void tile(const QImage& picture, const QString& label, QRgb backdrop, int zoom = 1) {
        const QFontMetrics metrics(labelFont_);
        const QSize shown = picture.size() * zoom;
        // A tile is the scaled picture plus 8 on each side, or the label plus 4 on each side if
        // that is wider. For example, a 16 x 16 icon at zoom 4 with an empty label is 80 wide and
        // 64 + 16 + the font height + 4 tall.
        const int width = std::max(shown.width() + 16, metrics.horizontalAdvance(label) + 8);
        const int height = shown.height() + 16 + metrics.height() + 4;
        place(width, height);
        if (painter_) {
            const QRect box(x_, y_, width, shown.height() + 16);
            painter_->fillRect(box, QColor::fromRgba(backdrop));
            const QPoint at(box.left() + (width - shown.width()) / 2, box.top() + 8);
            painter_->drawImage(QRect(at, shown), picture);
            painter_->setFont(labelFont_);
            painter_->setPen(QColor(0xC8, 0xD2, 0xD9));
            painter_->drawText(QRect(x_, box.bottom() + 3, width, metrics.height()),
                               Qt::AlignHCenter | Qt::AlignTop, label);
        }
        x_ += width + GAP;
    }

    // Closes the last row and adds the bottom margin. In the measuring pass this value becomes the
    // canvas height.
    int bottom() {
        newRow();
        return y_ + MARGIN;
    }

  private:
    void place(int width, int height) {
        // A row wraps only when it already holds a tile, so a tile wider than the sheet still sits
        // alone on a row. The row's height is that of its tallest tile.
        if (x_ + width > SHEET_WIDTH - MARGIN && x_ > MARGIN) newRow();
        rowHeight_ = std::max(rowHeight_, height);
    }
    void newRow() {
        // The row's height is added only if the row holds a tile, so calling this on an empty row
        // changes nothing.
        if (x_ > MARGIN) y_ += rowHeight_ + GAP;
        x_ = MARGIN;
        rowHeight_ = 0;
    }
    std::optional<QPainter> painter_;
    QFont labelFont_;
    QFont titleFont_;
    int x_ = MARGIN;
    int y_ = MARGIN;
    int rowHeight_ = 0;
};

QString nameOf(const PictureInfo& info) {
    return QString::fromLatin1(info.name.data(), static_cast<int>(info.name.size()));
}

QString sectionOf(Family family) {
    switch (family) {
        case Family::FaderArrowUp:
        case Family::FaderArrowDown:
        case Family::FaderTrack:
        case Family::FaderKnob:
            return QStringLiteral("Fader strip");
        case Family::BumpMomentary:
        case Family::BumpToggle:
            return QStringLiteral("Bump button (momentary, toggling)");
        case Family::XYArrowUp:
        case Family::XYArrowDown:
        case Family::XYKnobX:
        case Family::XYKnobY:
        case Family::XYBand:
            return QStringLiteral("XY pad");
        case Family::Radio:
            return QStringLiteral("Bump-mode selector (enlarged 2x)");
        case Family::Cursor:
            return QStringLiteral("Slider cursor");
        case Family::Background:
            return QStringLiteral("Background");
        case Family::TransportPlay:
        case Family::TransportStop:
        case Family::TransportRecord:
        case Family::ClockMode:
        case Family::TimecodeNone:
        case Family::TimecodeReceiving:
        case Family::TimecodeLost:
            return QStringLiteral("Event List transport: buttons, clock modes, timecode");
        case Family::EventTableMarker:
            return QStringLiteral("Event table markers and loops");
        case Family::DeviceManager:
            return QStringLiteral("Device Manager: library tree, universe tabs");
        case Family::CueWidget:
            return QStringLiteral("Cue Editor: fader, marker, switch, tree icons");
        case Family::TemplateTool:
        case Family::TemplateCursor:
            return QStringLiteral("Template Editor tools and insertion cursors");
        case Family::MenuCheck:
        case Family::CommandIcon:
        case Family::DisableIcon:
            break;
    }
    // Menu checks and both icon families fall through to this shared section.
    return QStringLiteral(
        "Menu check and command icons (on a menu, the toolbar, a highlighted "
        "row; enlarged 4x)");
}

bool isIcon(Family family) {
    return family == Family::CommandIcon || family == Family::DisableIcon ||
           family == Family::MenuCheck;
}

void layOut(Sheet& sheet, const Artwork& artwork) {
    QString section;
    for (const PictureInfo& info : allPictures()) {
        if (info.family == Family::Background) continue;  // last, it is the widest
        // A title is written each time the section differs from the previous picture's. A section
        // whose pictures are not adjacent in allPictures therefore gets its title again.
        if (sectionOf(info.family) != section) {
            section = sectionOf(info.family);
            sheet.title(section);
        }
        const QImage& picture = artwork.image(info.id);
        // Each icon gets four tiles: labelled on the menu colour, then unlabelled on the
        // background, on the highlight, and on the background enlarged 4 times.
        if (isIcon(info.family)) {
            sheet.tile(picture, nameOf(info), MENU_COLOUR);
            sheet.tile(picture, QString(), BACKGROUND_COLOUR);
            sheet.tile(picture, QString(), HIGHLIGHT_COLOUR);
            sheet.tile(picture, QString(), BACKGROUND_COLOUR, 4);
            continue;
        }
        // Only the focused fader track is shown on the focus colour, and Radio pictures are shown
        // at double size.
        const QRgb backdrop =
            info.id == Picture::FaderTrackFocused ? FOCUSED_COLOUR : BACKGROUND_COLOUR;
        sheet.tile(picture, nameOf(info), backdrop, info.family == Family::Radio ? 2 : 1);
        // The band lies on the pad's background, which is the focus colour when focused.
        if (info.family == Family::XYBand)
            sheet.tile(picture, nameOf(info) + QStringLiteral(" focused"), FOCUSED_COLOUR);
    }

    // The background comes last under its own title, shown on the sheet's own colour.
    sheet.title(QStringLiteral("Background"));
    const PictureInfo* background = pictureInfo(Picture::Background);
    sheet.tile(artwork.image(Picture::Background), nameOf(*background), SHEET_COLOUR);
}

}  // namespace

QImage renderContactSheet(const Artwork& artwork) {
    Sheet measure(nullptr);
    layOut(measure, artwork);
    // The QImage starts with its pixels unset; the painting Sheet fills them before drawing
    // anything.
    QImage canvas(SHEET_WIDTH, measure.bottom(), QImage::Format_ARGB32_Premultiplied);
    Sheet sheet(&canvas);
    layOut(sheet, artwork);
    return canvas;
}

}  // namespace j4::ui::artwork
