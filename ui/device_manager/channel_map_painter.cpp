/*
 * Paints the channel map with QPainter in layers: the grid of rows with their channel numbers, the
 * patched Devices of the shown universe as rounded boxes with names, a translucent overlay on the
 * selected Devices, the ghost Devices of an insertion drag (red when refused), and a band with the
 * problem text. All positions come from channel_map_geometry.h on the clamped view. Labels gathers
 * the names of one layer and draws them after that layer's boxes, so text lies above outlines. The
 * ghost layer then reuses it at lower alpha.
 */
#include "ui/device_manager/channel_map_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>
#include <vector>

namespace j4::ui::device_manager {

namespace {

const QColor PAPER(255, 255, 255);
const QColor STRIP(232, 236, 239);
const QColor LINE(120, 130, 138);
const QColor NUMBER_INK(70, 78, 86);
const QColor BOX(255, 255, 198);
const QColor BOX_OUTLINE(110, 110, 80);
const QColor SELECTED(41, 44, 107, 120);
const QColor REFUSED(213, 50, 42);
// Alpha out of 255 for both the ghost fill and the ghost names.
constexpr int GHOST_ALPHA = 120;
constexpr qreal CORNER = 5;
constexpr int NAME_TEXT = 11;  // pixels
constexpr int SMALL_TEXT = 8;  // a series number in a one-channel box

QFont sizedFont(const QFont& base, int pixels, bool bold = false) {
    QFont f = base;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Rows are drawn from the first visible one, whose top is 0, until a row's top reaches the
// viewport height.
void paintGrid(QPainter& p, const MapView& view, int height) {
    const QFont numbers = sizedFont(p.font(), 9);
    p.setFont(numbers);
    const int x0 = -view.horizontalOffset;
    for (int row = view.firstRow; row < ROWS; ++row) {
        const int top = rowTop(view, row);
        if (top >= height) break;
        p.fillRect(x0, top, MAP_WIDTH, NUMBER_STRIP_HEIGHT, STRIP);
        p.setPen(NUMBER_INK);
        for (int column = 0; column < COLUMNS; ++column) {
            const int x = x0 + column * COLUMN_WIDTH;
            // Numbers count from 1 within the universe: row 2, column 0 shows 2 * 32 + 0 + 1 = 65.
            p.drawText(QRect(x + 2, top + 2, COLUMN_WIDTH - 3, NUMBER_STRIP_HEIGHT - 3),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(row * COLUMNS + column + 1));
        }
        p.setPen(QPen(LINE, 1, Qt::DotLine));
        // Starts at column 1: the row's frame rectangle already draws the outer edges.
        for (int column = 1; column < COLUMNS; ++column) {
            const int x = x0 + column * COLUMN_WIDTH;
            p.drawLine(x, top + NUMBER_STRIP_HEIGHT, x, top + ROW_HEIGHT - 1);
        }
        p.setPen(LINE);
        p.drawRect(x0, top, MAP_WIDTH, ROW_HEIGHT);
        p.drawLine(x0, top + NUMBER_STRIP_HEIGHT, x0 + MAP_WIDTH, top + NUMBER_STRIP_HEIGHT);
    }
    // The line that closes the last row.
    const int bottom = rowTop(view, ROWS);
    // With firstRow 0 this lies at 16 * 42 = 672; it moves up 42 pixels per row scrolled away.
    p.drawLine(x0, bottom, x0 + MAP_WIDTH, bottom);
}

// The names of a group of boxes, drawn after the boxes and grouped by their size, so
// that a universe of narrow boxes does not switch fonts once per box.
class Labels {
  public:
    explicit Labels(const QFont& base)
        : font_(sizedFont(base, NAME_TEXT)),
          smallFont_(sizedFont(base, SMALL_TEXT)),
          metrics_(font_),
          smallMetrics_(smallFont_) {}

    // The name, with the channel range when both fit in the box; in a narrow box the
    // name's last word (a series number), smaller if need be; nothing when even that
    // does not fit.
    void add(const Rect& r, const std::string& name, int32_t address, int32_t span) {
        // Keeps 2 pixels free on each side of the text.
        const int room = r.width() - 4;
        const QString n = QString::fromStdString(name);
        // A name without a space yields the whole name here.
        const QString last = n.section(QLatin1Char(' '), -1);
        // The first text that fits at the large size wins, e.g. "Spot 3  1-16", then "Spot 3",
        // then "3". Failing all of them, only the last word is tried at 8 pixels, and nothing is
        // added if it still does not fit.
        for (const QString& text :
             {n + QStringLiteral("  ") + channelRangeText(address, span), n, last})
            if (fits(metrics_, r, room, text, large_)) return;
        (void)fits(smallMetrics_, r, room, last, small_);
    }

    // Clearing the lists lets the same Labels serve the patch layer and then the ghost layer.
    void draw(QPainter& p, int alpha) {
        p.setPen(QColor(20, 24, 28, alpha));
        for (const auto& [font, labels] :
             {std::pair{&font_, &large_}, std::pair{&smallFont_, &small_}}) {
            p.setFont(*font);
            for (const auto& [at, text] : *labels) p.drawText(at, text);
            labels->clear();
        }
    }

  private:
    using List = std::vector<std::pair<QPoint, QString>>;

    // Adds the text centred in the box when it fits. Placed by its advance and the
    // font's ascent instead of a laid-out rectangle: a universe of boxes draws 512 of them.
    static bool fits(const QFontMetrics& metrics, const Rect& r, int room, const QString& text,
                     List& into) {
        const int width = metrics.horizontalAdvance(text);
        if (width > room) return false;
        // The baseline is placed so that the span from ascent to descent is centred vertically in
        // the box.
        into.push_back({{r.left + (r.width() - width) / 2,
                         r.top + (r.height() + metrics.ascent() - metrics.descent()) / 2},
                        text});
        return true;
    }

    QFont font_, smallFont_;
    QFontMetrics metrics_, smallMetrics_;
    List large_, small_;
};

void paintDevice(QPainter& p, Labels& labels, const MapView& view, int32_t address, int32_t span,
                 const std::string& name, int height) {
    for (const DeviceBox& b : deviceBoxes(view, address, span)) {
        // Boxes wholly above or below the viewport are skipped, though their geometry is still
        // computed.
        if (b.rect.bottom < 0 || b.rect.top >= height) continue;
        // The half-pixel shift and the width minus 1 keep the antialiased one-pixel outline on
        // pixel centres inside the box.
        p.drawRoundedRect(
            QRectF(b.rect.left + 0.5, b.rect.top + 0.5, b.rect.width() - 1, b.rect.height() - 1),
            CORNER, CORNER);
        // Each box gets its own label, so a Device running into a second row is named in both
        // boxes.
        labels.add(b.rect, name, address, span);
    }
}

// Overlap test with the shown universe: with universe 1 (start 512), address 500 and span 20 give
// 500 < 1024 and 520 > 512, so the Device is drawn.
bool inUniverse(const MapView& view, int32_t address, int32_t span) {
    const int32_t start = view.universeStart();
    return span > 0 && address < start + UNIVERSE_CHANNELS && address + span > start;
}

}  // namespace

QString channelRangeText(int32_t address, int32_t span) {
    // Address 517 gives 517 % 512 + 1 = 6; with span 4 the text is "6-9".
    const int32_t first = address % UNIVERSE_CHANNELS + 1;
    if (span <= 1) return QString::number(first);
    return QString::number(first) + QLatin1Char('-') + QString::number(first + span - 1);
}

void paintChannelMap(QPainter& p, const MapPicture& picture, int height) {
    const MapView view = picture.view.clamped();
    p.fillRect(p.window(), PAPER);
    paintGrid(p, view, height);
    // Turned on only after the grid, so the grid's lines stay unblended.
    p.setRenderHint(QPainter::Antialiasing, true);
    Labels labels(p.font());
    if (picture.patch) {
        p.setPen(BOX_OUTLINE);
        p.setBrush(BOX);
        for (const PatchedDevice& d : *picture.patch) {
            // The picture's hiddenDevice is left out here and in the selection overlay.
            if (d.index == picture.hiddenDevice || !inUniverse(view, d.address, d.span)) continue;
            paintDevice(p, labels, view, d.address, d.span, d.name, height);
        }
        // Patch names are drawn before the overlay, so a selected Device's name is tinted with its
        // box.
        labels.draw(p, 255);
        if (picture.showSelection && picture.selection) {
            p.setPen(Qt::NoPen);
            p.setBrush(SELECTED);
            for (const int index : *picture.selection) {
                // A selected index with no Device in the patch is skipped.
                const PatchedDevice* d = findDevice(*picture.patch, index);
                if (!d || d->index == picture.hiddenDevice) continue;
                for (const DeviceBox& b : deviceBoxes(view, d->address, d->span))
                    p.drawRoundedRect(QRectF(b.rect.left + 0.5, b.rect.top + 0.5,
                                             b.rect.width() - 1, b.rect.height() - 1),
                                      CORNER, CORNER);
            }
        }
    }
    QColor ghostFill = picture.ghostsRefused ? REFUSED.lighter(150) : BOX;
    ghostFill.setAlpha(GHOST_ALPHA);
    p.setPen(picture.ghostsRefused ? REFUSED : BOX_OUTLINE);
    p.setBrush(ghostFill);
    // Ghosts are drawn even when the picture has no patch.
    for (const GhostDevice& g : picture.ghosts)
        paintDevice(p, labels, view, g.address, g.span, g.name, height);
    labels.draw(p, GHOST_ALPHA);
    if (!picture.problem.isEmpty()) {
        // Above the first visible row's boxes, over its number strip.
        p.setFont(sizedFont(p.font(), NAME_TEXT, true));
        // The band sits at the top of the viewport, over the first visible row's number strip, and
        // follows the horizontal scroll.
        const QRect band(-view.horizontalOffset, 0, MAP_WIDTH, NUMBER_STRIP_HEIGHT);
        p.fillRect(band, QColor(255, 236, 232));
        p.setPen(REFUSED);
        p.drawText(band.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, picture.problem);
    }
}

}  // namespace j4::ui::device_manager
