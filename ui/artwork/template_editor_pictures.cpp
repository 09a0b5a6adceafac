// The Template Editor's tool strip icons and insertion cursors. Each icon shows the
// kind of control the tool inserts as a small drawing of it (a fader slot with its
// knob, a pan/tilt pad with its cross, a drop-down box, a tabbed page); the pointer
// tool is an arrow. A cursor is a thin cross, whose centre is the hot spot, with the
// same drawing, smaller, below and to the right of it, outlined so it reads on the dark
// layout area and on light dialogs alike.

#include "ui/artwork/template_editor_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork {

namespace {

enum class Glyph { Pointer, Fader, Position, Select, Mode };

const QColor INK = kit::rgb(kit::colour::INK);
const QColor PAPER = kit::rgb(kit::colour::PAPER);
const QColor ACCENT = kit::rgb(0x2F7FB0);

// Each glyph is drawn in a 24 x 24 box at the painter's origin.
void glyph(QPainter& p, Glyph g) {
    p.setPen(QPen(INK, 1.4));
    switch (g) {
        case Glyph::Pointer: {
            QPainterPath arrow;
            arrow.moveTo(6, 2);
            arrow.lineTo(6, 20);
            arrow.lineTo(10.5, 15.5);
            arrow.lineTo(14, 22);
            arrow.lineTo(16.5, 21);
            arrow.lineTo(13.2, 14.5);
            arrow.lineTo(19, 14.5);
            arrow.closeSubpath();
            p.setBrush(PAPER);
            p.drawPath(arrow);
            break;
        }
        case Glyph::Fader:
            p.setBrush(INK);
            p.drawRoundedRect(QRectF(10.5, 2.5, 3, 19), 1.5, 1.5);
            p.setBrush(ACCENT);
            p.drawRoundedRect(QRectF(5.5, 10, 13, 6), 1.5, 1.5);
            p.setPen(QPen(PAPER, 1));
            p.drawLine(QPointF(7.5, 13), QPointF(16.5, 13));
            break;
        case Glyph::Position:
            p.setBrush(PAPER);
            p.drawRect(QRectF(2.5, 4.5, 19, 15));
            p.setPen(QPen(ACCENT, 1.2));
            p.drawLine(QPointF(12, 5.5), QPointF(12, 18.5));
            p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
            p.setBrush(ACCENT);
            p.drawEllipse(QPointF(15.5, 9), 2.5, 2.5);
            break;
        case Glyph::Select: {
            p.setBrush(PAPER);
            p.drawRect(QRectF(1.5, 7.5, 21, 9));
            p.setBrush(ACCENT);
            p.drawRect(QRectF(15.5, 7.5, 7, 9));
            QPainterPath down;
            down.moveTo(17, 10.5);
            down.lineTo(21, 10.5);
            down.lineTo(19, 13.5);
            down.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(PAPER);
            p.drawPath(down);
            p.setPen(QPen(INK, 1));
            p.drawLine(QPointF(4, 12), QPointF(12, 12));
            break;
        }
        case Glyph::Mode:
            p.setBrush(ACCENT);
            p.drawRect(QRectF(2.5, 3.5, 8, 5));
            p.setBrush(PAPER);
            p.drawRect(QRectF(10.5, 3.5, 8, 5));
            p.drawRect(QRectF(2.5, 8.5, 19, 13));
            p.setBrush(INK);
            p.drawRect(QRectF(6, 12, 2, 7));
            p.drawRect(QRectF(11, 12, 2, 7));
            p.drawRect(QRectF(16, 12, 2, 7));
            break;
    }
}

void toolIcon(QPainter& p, Glyph g) {
    p.translate(4, 4);
    glyph(p, g);
}

void insertionCursor(QPainter& p, Glyph g) {
    const QPointF c(TEMPLATE_CURSOR_HOT_SPOT.x() + 0.5, TEMPLATE_CURSOR_HOT_SPOT.y() + 0.5);
    // A dark cross with a light rim: visible on any background.
    for (const auto& [colour, w] : {std::pair{PAPER, 3.0}, std::pair{INK, 1.0}}) {
        p.setPen(QPen(colour, w, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x() - 7, c.y()), QPointF(c.x() + 7, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 7), QPointF(c.x(), c.y() + 7));
    }
    p.save();
    p.translate(13, 13);
    p.scale(0.75, 0.75);
    glyph(p, g);
    p.restore();
}

}  // namespace

std::optional<Picture> templateToolIcon(int tool) {
    switch (tool) {
        case 0:
            return Picture::TemplateToolPointer;
        case 1:
            return Picture::TemplateToolPosition;
        case 2:
            return Picture::TemplateToolFader;
        case 3:
            return Picture::TemplateToolSelect;
        case 4:
            return Picture::TemplateToolMode;
        default:
            return std::nullopt;
    }
}

std::optional<Picture> templateToolCursor(int tool) {
    switch (tool) {
        case 1:
            return Picture::TemplateCursorPosition;
        case 2:
            return Picture::TemplateCursorFader;
        case 3:
            return Picture::TemplateCursorSelect;
        case 4:
            return Picture::TemplateCursorMode;
        default:
            return std::nullopt;
    }
}

namespace paint {

void templateEditorPicture(QPainter& p, Picture picture) {
    switch (picture) {
        case Picture::TemplateToolPointer:
            return toolIcon(p, Glyph::Pointer);
        case Picture::TemplateToolFader:
            return toolIcon(p, Glyph::Fader);
        case Picture::TemplateToolPosition:
            return toolIcon(p, Glyph::Position);
        case Picture::TemplateToolSelect:
            return toolIcon(p, Glyph::Select);
        case Picture::TemplateToolMode:
            return toolIcon(p, Glyph::Mode);
        case Picture::TemplateCursorFader:
            return insertionCursor(p, Glyph::Fader);
        case Picture::TemplateCursorPosition:
            return insertionCursor(p, Glyph::Position);
        case Picture::TemplateCursorSelect:
            return insertionCursor(p, Glyph::Select);
        case Picture::TemplateCursorMode:
            return insertionCursor(p, Glyph::Mode);
        default:
            return;
    }
}

}  // namespace paint

}  // namespace j4::ui::artwork
