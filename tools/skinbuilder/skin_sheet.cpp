#include "tools/skinbuilder/skin_sheet.h"

#include <algorithm>
#include <optional>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "tools/skinbuilder/skin_inventory.h"

namespace j4::tools::skinbuilder {

namespace {

constexpr int SHEET_WIDTH = 1400;
constexpr int MARGIN = 14;
constexpr int NAME_HEIGHT = 15;
constexpr int GAP = 6;
constexpr int CAPTION_HEIGHT = 13;
// The window's face is shown halved, so the sheet stays one readable page.
constexpr int LARGE_PICTURE = 600;

QString shortName(QString name);

// Lays rows out top to bottom and paints them as it goes; without a canvas it only
// measures, so the sheet is laid out once to learn its height and again to paint.
class Sheet {
  public:
    Sheet(QImage* canvas, const QColor& backdrop) : backdrop_(backdrop) {
        captionFont_.setPixelSize(10);
        nameFont_.setPixelSize(12);
        titleFont_.setPixelSize(16);
        titleFont_.setBold(true);
        if (!canvas) return;
        painter_.emplace(canvas);
        painter_->fillRect(canvas->rect(), QColor(0x24, 0x27, 0x2b));
        painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void title(const QString& text) {
        newLine();
        y_ += GAP;
        if (painter_) {
            painter_->setFont(titleFont_);
            painter_->setPen(QColor(0xff, 0xc8, 0x5a));
            painter_->drawText(QPoint(MARGIN, y_ + 16), text);
        }
        y_ += 24;
    }

    // One element as a block: its name above, its pictures side by side with short
    // captions below; blocks flow left to right and wrap to the next line, and a block
    // wider than the page (a long meter's 21 steps) wraps inside itself.
    void block(const SkinItem& item) {
        const QFontMetrics captions(captionFont_);
        const QFontMetrics names(nameFont_);
        const int page = SHEET_WIDTH - 2 * MARGIN;
        struct Tile {
            QSize shown;
            int width;
            QPoint at;  // relative to the block
        };
        std::vector<Tile> tiles;
        int width = names.horizontalAdvance(item.name) + 4;
        int x = 0;
        int y = NAME_HEIGHT;
        int rowHeight = 0;
        for (const SkinPicture& picture : item.pictures) {
            QSize shown = picture.image->picture.size();
            if (shown.width() > LARGE_PICTURE) shown /= 2;
            const int w = std::max(shown.width() + 6,
                                   captions.horizontalAdvance(shortName(picture.name)) + 2);
            if (x > 0 && x + w > page) {
                y += rowHeight + 2;
                x = 0;
                rowHeight = 0;
            }
            tiles.push_back({shown, w, QPoint(x, y)});
            x += w + 2;
            width = std::max(width, x);
            rowHeight = std::max(rowHeight, shown.height() + 6 + CAPTION_HEIGHT);
        }
        const int height = y + rowHeight;
        if (x_ + width > SHEET_WIDTH - MARGIN && x_ > MARGIN) newLine();
        if (painter_) {
            painter_->setFont(nameFont_);
            painter_->setPen(QColor(0xdd, 0xe2, 0xe6));
            painter_->drawText(QRect(x_, y_, width, NAME_HEIGHT), Qt::AlignLeft | Qt::AlignTop,
                               item.name);
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                const Tile& t = tiles[i];
                const QRect box(QPoint(x_, y_) + t.at, QSize(t.width, t.shown.height() + 6));
                painter_->fillRect(box, backdrop_);
                painter_->drawImage(
                    QRect(QPoint(box.left() + (t.width - t.shown.width()) / 2, box.top() + 3),
                          t.shown),
                    item.pictures[i].image->picture);
                painter_->setFont(captionFont_);
                painter_->setPen(QColor(0xa9, 0xb2, 0xba));
                painter_->drawText(QRect(box.left(), box.bottom() + 1, t.width, CAPTION_HEIGHT),
                                   Qt::AlignHCenter | Qt::AlignTop,
                                   shortName(item.pictures[i].name));
            }
        }
        x_ += width + 3 * GAP;
        lineHeight_ = std::max(lineHeight_, height);
    }

    void newLine() {
        if (x_ > MARGIN) y_ += lineHeight_ + GAP;
        x_ = MARGIN;
        lineHeight_ = 0;
    }

    int bottom() {
        newLine();
        return y_ + MARGIN;
    }

  private:
    std::optional<QPainter> painter_;
    QColor backdrop_;
    QFont captionFont_;
    QFont nameFont_;
    QFont titleFont_;
    int x_ = MARGIN;
    int y_ = MARGIN;
    int lineHeight_ = 0;
};

// Captions short enough that a tile is as wide as its picture.
QString shortName(QString name) {
    name.replace(QLatin1String("Unselected/"), QLatin1String("Off "));
    name.replace(QLatin1String("Selected/"), QLatin1String("On "));
    name.replace(QLatin1String("Percent "), QString());
    name.replace(QLatin1String("Frame "), QString());
    return name;
}

// Chasers 2..4 and crossfader 2 repeat chaser 1's and crossfader 1's controls.
bool repeated(const SkinItem& item) {
    const bool later = (item.panel.startsWith(QLatin1String("Chasers/")) &&
                        !item.panel.startsWith(QLatin1String("Chasers/1/"))) ||
                       item.panel.startsWith(QLatin1String("Crossfaders/2/"));
    return later && item.kind != ItemKind::Plate;
}

// Plates of the panels whose controls are not repeated: shown together at the end.
bool otherPlate(const SkinItem& item) {
    return item.kind == ItemKind::Plate && !item.panel.contains(QLatin1String("s/1/"));
}

void layOut(Sheet& sheet, const std::vector<SkinItem>& items, const QString& title) {
    sheet.title(title);
    QString panel;
    for (const SkinItem& item : items) {
        if (item.pictures.empty() || repeated(item) || otherPlate(item)) continue;
        if (item.panel != panel) {
            panel = item.panel;
            sheet.title(panel);
        }
        sheet.block(item);
    }
    sheet.title(QStringLiteral("Plates of the other crossfader and chasers"));
    for (const SkinItem& item : items) {
        if (!otherPlate(item)) continue;
        SkinItem named = item;
        named.name = item.panel;
        sheet.block(named);
    }
}

}  // namespace

QImage renderContactSheet(const panel::skin::Skin& skin, const QString& title,
                          const QColor& backdrop) {
    const std::vector<SkinItem> items = inventoryOf(skin);
    Sheet measure(nullptr, backdrop);
    layOut(measure, items, title);
    QImage canvas(SHEET_WIDTH, measure.bottom(), QImage::Format_ARGB32_Premultiplied);
    Sheet sheet(&canvas, backdrop);
    layOut(sheet, items, title);
    return canvas;
}

}  // namespace j4::tools::skinbuilder
