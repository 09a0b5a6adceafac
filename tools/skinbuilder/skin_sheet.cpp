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
constexpr int NAME_COLUMN = 150;
constexpr int GAP = 6;
constexpr int CAPTION_HEIGHT = 13;
// The window's face is shown halved, so the sheet stays one readable page.
constexpr int LARGE_PICTURE = 600;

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
        y_ += GAP;
        if (painter_) {
            painter_->setFont(titleFont_);
            painter_->setPen(QColor(0xff, 0xc8, 0x5a));
            painter_->drawText(QPoint(MARGIN, y_ + 16), text);
        }
        y_ += 24;
    }

    void row(const SkinItem& item) {
        int x = MARGIN + NAME_COLUMN;
        int rowHeight = 0;
        const int top = y_;
        if (painter_) {
            painter_->setFont(nameFont_);
            painter_->setPen(QColor(0xdd, 0xe2, 0xe6));
            painter_->drawText(QRect(MARGIN, top, NAME_COLUMN - 8, 18), Qt::AlignLeft, item.name);
        }
        for (const SkinPicture& picture : item.pictures) {
            QSize shown = picture.image->picture.size();
            if (shown.width() > LARGE_PICTURE) shown /= 2;
            const QFontMetrics metrics(captionFont_);
            const int width =
                std::max(shown.width() + 8, metrics.horizontalAdvance(picture.name) + 4);
            if (x + width > SHEET_WIDTH - MARGIN && x > MARGIN + NAME_COLUMN) {
                x = MARGIN + NAME_COLUMN;
                y_ += rowHeight + GAP;
                rowHeight = 0;
            }
            const int height = shown.height() + 8 + CAPTION_HEIGHT;
            if (painter_) {
                const QRect box(x, y_, width, shown.height() + 8);
                painter_->fillRect(box, backdrop_);
                painter_->drawImage(QRect(QPoint(x + (width - shown.width()) / 2, y_ + 4), shown),
                                    picture.image->picture);
                painter_->setFont(captionFont_);
                painter_->setPen(QColor(0xa9, 0xb2, 0xba));
                painter_->drawText(QRect(x, box.bottom() + 1, width, CAPTION_HEIGHT),
                                   Qt::AlignHCenter | Qt::AlignTop, picture.name);
            }
            rowHeight = std::max(rowHeight, height);
            x += width + GAP;
        }
        y_ += std::max(rowHeight, 18) + GAP;
    }

    int bottom() const { return y_ + MARGIN; }

  private:
    std::optional<QPainter> painter_;
    QColor backdrop_;
    QFont captionFont_;
    QFont nameFont_;
    QFont titleFont_;
    int y_ = MARGIN;
};

// Chasers 2..4 and crossfader 2 repeat chaser 1's and crossfader 1's controls.
bool repeated(const SkinItem& item) {
    const bool later = (item.panel.startsWith(QLatin1String("Chasers/")) &&
                        !item.panel.startsWith(QLatin1String("Chasers/1/"))) ||
                       item.panel.startsWith(QLatin1String("Crossfaders/2/"));
    return later && item.kind != ItemKind::Plate;
}

void layOut(Sheet& sheet, const std::vector<SkinItem>& items, const QString& title) {
    sheet.title(title);
    QString panel;
    for (const SkinItem& item : items) {
        if (item.pictures.empty() || repeated(item)) continue;
        if (item.panel != panel) {
            panel = item.panel;
            sheet.title(panel);
        }
        sheet.row(item);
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
