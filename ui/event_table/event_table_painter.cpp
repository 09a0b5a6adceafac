// Painting the event table: only the rows on the page, read from the engine in one
// pass per paint into a buffer the table keeps.

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "ui/event_table/event_table_widget.h"

namespace j4::ui::event_table {

namespace {

const QColor PAPER(255, 255, 255);
const QColor INK(0, 0, 0);
const QColor LOOP_INK(66, 90, 238);
const QColor STOP_RED(223, 27, 27);
const QColor LOOP_END_GRAY(212, 208, 200);  // the scroll bars' light gray
const QColor GRID(226, 230, 234);
// Selected cells are filled with this color and their text is drawn in the inverted ink.
const QColor SELECTED(26, 36, 44);  // selected cells are shown inverted

// Each channel is flipped. For example, LOOP_INK (66, 90, 238) becomes (189, 165, 17).
QColor inverted(const QColor& c) {
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

}  // namespace

void EventTableWidget::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    // Only the exposed rect is cleared, but every row of the page is painted.
    p.fillRect(event->rect(), PAPER);
    // page_ is read again on each paint, so the rows show the engine's state at paint time.
    readPage(page_, top_, rowsOnPage(viewport()->height()));
    for (size_t k = 0; k < page_.rows.size(); ++k) {
        // Row k of the page is event top_ + k, drawn k row heights down.
        const auto index = static_cast<int32_t>(top_ + k);
        paintRow(p, page_.rows[k], index, static_cast<int>(k) * ROW_HEIGHT, page_);
    }
}

void EventTableWidget::paintCellText(QPainter& p, const QRect& cell, const QString& text,
                                     Alignment align, bool selected, const QColor& ink) {
    if (text.isEmpty()) return;
    // Text keeps 3 px from each side, and right-aligned text keeps 6 px on the right.
    QRect r = cell.adjusted(3, 0, -3, 0);
    int flags = Qt::AlignVCenter;
    switch (align) {
        case Alignment::Right:
            r = cell.adjusted(3, 0, -6, 0);
            flags |= Qt::AlignRight;
            break;
        case Alignment::Centre:
            flags |= Qt::AlignHCenter;
            break;
        default:
            flags |= Qt::AlignLeft;
            break;
    }
    p.setPen(selected ? inverted(ink) : ink);
    // Text too wide for the cell is cut with an ellipsis on the right.
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    p.drawText(r, flags, shown);
}

void EventTableWidget::paintRow(QPainter& p, const RowView& row, int32_t index, int y,
                                const Page& page) {
    const show::Event& e = row.event;
    // Every role other than Ordinary is drawn in the loop ink.
    const bool inLoop = e.role != show::EventRole::Ordinary;
    const bool loopEnd = e.role == show::EventRole::LoopEnd;
    const QColor ink = inLoop ? LOOP_INK : INK;
    auto cell = [&](Column c) {
        // The horizontal geometry comes from cellRect, and the top is set to the row's y.
        QRect r = cellRect(index, c);
        r.moveTop(y);
        return r;
    };
    auto selected = [&](Column c) { return selection_.contains(index, c); };
    // Each cell draws only its own right and bottom grid lines. Its neighbors supply the other
    // edges.
    auto background = [&](Column c) {
        const QRect r = cell(c);
        if (selected(c)) p.fillRect(r, SELECTED);
        p.setPen(GRID);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    };

    // Marker column.
    const QRect marker = cell(Column::Marker);
    background(Column::Marker);
    // The stop mark is skipped on loop end rows. Antialiasing is turned on only for this rounded
    // shape.
    if (e.stop && !loopEnd) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(STOP_RED);
        p.drawRoundedRect(QRectF(marker).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (e.role == show::EventRole::LoopMember)
        p.drawImage(marker.topLeft(),
                    artwork_.image(row.afterLoopStart ? artwork::Picture::EventLoopStart
                                                      : artwork::Picture::EventLoopBody));
    if (loopEnd) p.drawImage(marker.topLeft(), artwork_.image(artwork::Picture::EventLoopEnd));
    // The markers are drawn only for an enabled list, 3 px in. Current and next can both land on
    // the same row.
    if (page.enabled) {
        if (index == markers_.current)
            p.drawImage(marker.topLeft() + QPoint(3, 0),
                        artwork_.image(artwork::Picture::EventCurrentMarker));
        if (index == markers_.next)
            p.drawImage(marker.topLeft() + QPoint(3, 0),
                        artwork_.image(artwork::Picture::EventNextMarker));
    }

    // Time.
    background(Column::Time);
    QRect time = cell(Column::Time);
    // Rows that show relative time start their text 20 px further right.
    if (showsRelativeTime(e.role)) time.setLeft(time.left() + 20);
    paintCellText(p, time, QString::fromStdString(timeText(e, row.absolute)), Alignment::Right,
                  selected(Column::Time), ink);

    if (loopEnd) {
        // The loop end row carries no Cue: the rest of the row is a gray band.
        const QRect rest(cell(Column::Fade).topLeft(), cell(Column::Comment).bottomRight());
        p.fillRect(rest, LOOP_END_GRAY);
        // Returning here leaves the loop end row without fade, Cue or comment text.
        return;
    }

    // Fade.
    background(Column::Fade);
    const QRect fade = cell(Column::Fade);
    if (e.splitFade) {
        // The out time goes in the left half and the in time in the right half, each inset 5 px on
        // both sides. For example, a width of 60 gives half = 30, with out at +5 and in at +35,
        // each 20 px wide.
        const int half = fade.width() / 2;
        const QRect out(fade.left() + 5, fade.top(), half - 10, fade.height());
        const QRect in(fade.left() + half + 5, fade.top(), fade.width() - half - 10, fade.height());
        paintCellText(p, out, QString::fromStdString(fadeText(e.fadeOut)), Alignment::Centre,
                      selected(Column::Fade), ink);
        paintCellText(p, in, QString::fromStdString(fadeText(e.fadeIn)), Alignment::Centre,
                      selected(Column::Fade), ink);
    } else {
        // An unsplit fade shows only fadeIn, across the whole cell.
        paintCellText(p, fade, QString::fromStdString(fadeText(e.fadeIn)), Alignment::Centre,
                      selected(Column::Fade), ink);
    }

    // Cue number, Cue name, comment.
    background(Column::CueNumber);
    // The Cue number is always printed as a number, 0 included.
    paintCellText(p, cell(Column::CueNumber), QString::number(e.cue), Alignment::Centre,
                  selected(Column::CueNumber), ink);
    background(Column::CueName);
    paintCellText(p, cell(Column::CueName), QString::fromStdString(row.cueName), Alignment::Left,
                  selected(Column::CueName), ink);
    background(Column::Comment);
    paintCellText(p, cell(Column::Comment), QString::fromStdString(e.comment), Alignment::Left,
                  selected(Column::Comment), ink);
}

}  // namespace j4::ui::event_table
