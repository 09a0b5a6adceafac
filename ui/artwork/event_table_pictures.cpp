// The event table's marker column: the current Event (a green play triangle), the next
// Event (an amber outline triangle) and the three loop pictures, a bracket that opens
// at the loop's second row, runs down its body and closes with a return arrow on the
// loop end row. The loop pictures share the loop text colour, so a loop reads as one
// blue bracket down the rows.

#include <QPainter>
#include <QPainterPath>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

namespace {

const QColor LOOP_BLUE(66, 90, 238);
constexpr qreal BRACKET_X = 6.5;

void triangle(QPainter& p, const QColor& fill, const QColor& outline) {
    QPainterPath path;
    path.moveTo(4.5, 3.5);
    path.lineTo(14.5, 9);
    path.lineTo(4.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(outline, 1.2));
    p.setBrush(fill);
    p.drawPath(path);
}

// A bar with a lighter edge on its right, so it reads as a raised rail.
void bracket(QPainter& p, qreal fromY, qreal toY) {
    p.setPen(QPen(LOOP_BLUE, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(BRACKET_X, fromY), QPointF(BRACKET_X, toY));
    p.setPen(QPen(LOOP_BLUE.lighter(160), 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(BRACKET_X + 1.5, fromY), QPointF(BRACKET_X + 1.5, toY));
}

}  // namespace

void eventTablePicture(QPainter& p, Picture picture) {
    switch (picture) {
        case Picture::EventCurrentMarker:
            triangle(p, kit::rgb(kit::colour::GREEN), kit::rgb(kit::colour::INK));
            break;
        case Picture::EventNextMarker:
            triangle(p, kit::rgba(kit::colour::AMBER, 90), kit::rgb(0x9C6A10));
            break;
        case Picture::EventLoopStart: {
            // The bracket's top: a hook from the loop's first row above.
            bracket(p, 0, 18);
            p.setPen(QPen(LOOP_BLUE, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(BRACKET_X, 1), QPointF(17, 1));
            break;
        }
        case Picture::EventLoopBody:
            bracket(p, 0, 18);
            break;
        case Picture::EventLoopEnd: {
            bracket(p, 0, 9);
            QPainterPath back;
            back.moveTo(BRACKET_X, 9);
            back.lineTo(15, 9);
            p.setPen(QPen(LOOP_BLUE, 2, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(back);
            // An arrow head pointing back up the loop.
            QPainterPath head;
            head.moveTo(BRACKET_X - 4, 6);
            head.lineTo(BRACKET_X, 1);
            head.lineTo(BRACKET_X + 4, 6);
            head.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(LOOP_BLUE);
            p.drawPath(head);
            break;
        }
        default:
            break;
    }
}

}  // namespace j4::ui::artwork::paint
