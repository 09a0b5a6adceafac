#include "ui/artwork/contact_sheet.h"

#include <algorithm>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/window_preview.h"

namespace j4::ui::artwork {

namespace {

constexpr int SHEET_WIDTH = 1240;
constexpr int MARGIN = 16;
constexpr int GAP = 10;
constexpr QRgb SHEET_COLOUR = 0xFF161E24;
constexpr QRgb MENU_COLOUR = 0xFFF2F2F2;
constexpr QRgb HIGHLIGHT_COLOUR = 0xFF3D7DCA;

// Lays tiles out in rows, left to right, and paints them as it goes.
class Sheet {
  public:
    explicit Sheet(QImage& canvas) : painter_(&canvas) {
        labelFont_.setPixelSize(11);
        titleFont_.setPixelSize(15);
        titleFont_.setBold(true);
        painter_.fillRect(canvas.rect(), QColor::fromRgba(SHEET_COLOUR));
    }

    void title(const QString& text) {
        newRow();
        y_ += rowHeight_ > 0 ? GAP : 0;
        painter_.setFont(titleFont_);
        painter_.setPen(QColor::fromRgba(LIGHT_BLUE));
        painter_.drawText(QPoint(MARGIN, y_ + 16), text);
        y_ += 26;
    }

    // One picture on its backdrop, scaled by `zoom` (nearest pixel), with its name below.
    void tile(const QImage& picture, const QString& label, QRgb backdrop, int zoom = 1) {
        const QFontMetrics metrics(labelFont_);
        const QSize shown = picture.size() * zoom;
        const int width = std::max(shown.width() + 16, metrics.horizontalAdvance(label) + 8);
        const int height = shown.height() + 16 + metrics.height() + 4;
        place(width, height);
        const QRect box(x_, y_, width, shown.height() + 16);
        painter_.fillRect(box, QColor::fromRgba(backdrop));
        const QPoint at(box.left() + (width - shown.width()) / 2, box.top() + 8);
        painter_.drawImage(QRect(at, shown), picture);
        drawLabel(label, QRect(x_, box.bottom() + 3, width, metrics.height()));
        advance(width, height);
    }

    // Several pictures side by side on one backdrop under one label (a strip).
    void composed(const QImage& image, const QString& label) { tile(image, label, SHEET_COLOUR); }

    int bottom() {
        newRow();
        return y_ + MARGIN;
    }

  private:
    void place(int width, int height) {
        if (x_ + width > SHEET_WIDTH - MARGIN && x_ > MARGIN) newRow();
        rowHeight_ = std::max(rowHeight_, height);
    }
    void advance(int width, int) { x_ += width + GAP; }
    void newRow() {
        if (x_ > MARGIN) y_ += rowHeight_ + GAP;
        x_ = MARGIN;
        rowHeight_ = 0;
    }
    void drawLabel(const QString& text, const QRect& r) {
        painter_.setFont(labelFont_);
        painter_.setPen(QColor(0xC8, 0xD2, 0xD9));
        painter_.drawText(r, Qt::AlignHCenter | Qt::AlignTop, text);
    }

    QPainter painter_;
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
        case Family::MenuCheck:
        case Family::CommandIcon:
        case Family::DisableIcon:
            break;
    }
    return QStringLiteral(
        "Menu check and command icons (on a menu, the toolbar, a highlighted "
        "row; enlarged 4x)");
}

bool isIcon(Family family) {
    return family == Family::CommandIcon || family == Family::DisableIcon ||
           family == Family::MenuCheck;
}

// A submaster strip in the given looks, with sample texts.
QImage strip(const Artwork& art, bool focused, int percent, Look upArrow, Look knob, BumpLook bump,
             bool momentary) {
    QImage image = kit::blankImage(QSize(50, 280));
    QPainter p(&image);
    StripSample sample;
    sample.label = QStringLiteral("7");
    sample.percent = percent;
    sample.focused = focused;
    sample.upArrow = upArrow;
    sample.knob = knob;
    sample.momentary = momentary;
    sample.bump = bump;
    sample.cue = 12;
    sample.cueName = QStringLiteral("Wash");
    paintStripSample(p, art, image.rect(), sample);
    return image;
}

}  // namespace

QImage renderContactSheet(const Artwork& artwork) {
    QImage canvas(SHEET_WIDTH, 4000, QImage::Format_ARGB32_Premultiplied);
    Sheet sheet(canvas);

    QString section;
    for (const PictureInfo& info : allPictures()) {
        if (info.family == Family::Background) continue;  // last, it is the widest
        if (sectionOf(info.family) != section) {
            section = sectionOf(info.family);
            sheet.title(section);
        }
        const QImage& picture = artwork.image(info.id);
        if (isIcon(info.family)) {
            sheet.tile(picture, nameOf(info), MENU_COLOUR);
            sheet.tile(picture, QString(), BACKGROUND_COLOUR);
            sheet.tile(picture, QString(), HIGHLIGHT_COLOUR);
            sheet.tile(picture, QString(), BACKGROUND_COLOUR, 4);
            continue;
        }
        const QRgb backdrop =
            info.id == Picture::FaderTrackFocused ? FOCUSED_COLOUR : BACKGROUND_COLOUR;
        sheet.tile(picture, nameOf(info), backdrop, info.family == Family::Radio ? 2 : 1);
        // The band lies on the pad's background, which is the focus colour when focused.
        if (info.family == Family::XYBand)
            sheet.tile(picture, nameOf(info) + QStringLiteral(" focused"), FOCUSED_COLOUR);
    }

    sheet.title(
        QStringLiteral("Submaster strips put together (idle, focused, knob hover and "
                       "arrow pressed, knob dragged and bump pressed, latched, toggling "
                       "idle)"));
    sheet.composed(strip(artwork, false, 75, Look::Normal, Look::Normal, BumpLook::Idle, true),
                   QStringLiteral("idle"));
    sheet.composed(strip(artwork, true, 40, Look::Normal, Look::Normal, BumpLook::Hover, true),
                   QStringLiteral("focused"));
    sheet.composed(strip(artwork, false, 100, Look::Pressed, Look::Hover, BumpLook::Idle, true),
                   QStringLiteral("hover"));
    sheet.composed(strip(artwork, false, 0, Look::Hover, Look::Pressed, BumpLook::Pressed, true),
                   QStringLiteral("dragged"));
    sheet.composed(strip(artwork, false, 100, Look::Normal, Look::Normal, BumpLook::Latched, false),
                   QStringLiteral("latched"));
    sheet.composed(strip(artwork, true, 60, Look::Normal, Look::Normal, BumpLook::Idle, false),
                   QStringLiteral("toggling"));

    sheet.title(QStringLiteral("Background, and the main window put together on it"));
    const PictureInfo* background = pictureInfo(Picture::Background);
    sheet.tile(artwork.image(Picture::Background), nameOf(*background), SHEET_COLOUR);
    sheet.tile(renderMainWindowPreview(artwork), QStringLiteral("main window"), SHEET_COLOUR);
    return canvas.copy(0, 0, SHEET_WIDTH, sheet.bottom());
}

}  // namespace j4::ui::artwork
