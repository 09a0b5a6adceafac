/*
 * Draws each control of a template in layout mode from its settings alone, on a QPainter that the
 * caller supplies. paintControl is the entry point for a top-level control: a mode control gets
 * its tab strip and page area from the TemplateLayout and then paints the sub-controls of its
 * shown page through paintPlainControl. paintPlainControl clips to the control's rectangle, sets
 * the small label font and dispatches on the control's kind to one private painter. The painters
 * share the colour constants and the panel and label helpers, and they restore the painter state
 * they changed.
 */
#include "ui/template_editor/control_painter.h"

#include <QPainterPath>

#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"

namespace j4::ui::template_editor {

namespace {

const QColor BODY(0x2E, 0x44, 0x57);
const QColor BODY_EDGE(0x0B, 0x12, 0x16);
const QColor LIGHT_EDGE(0x5D, 0x72, 0x82);
const QColor TEXT(0xE8, 0xF0, 0xF4);
const QColor DIM_TEXT(0xB0, 0xED, 0xFF);
const QColor SLOT_COLOUR(0x10, 0x18, 0x1E);
const QColor KNOB(0x8F, 0xA6, 0xB6);
const QColor PAD(0x17, 0x20, 0x27);
const QColor PAD_LINE(0x3E, 0x5A, 0x6E);
const QColor TAB(0x3A, 0x52, 0x66);
const QColor TAB_SHOWN(0x5E, 0x7E, 0x96);

// Names and channels in a small face, so a 40-pixel fader shows a short name whole.
void useLabelFont(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
}

// Treats right and bottom as exclusive edges, so left 10 and right 50 give a width of 40 and a
// QRect whose right() is 49.
QRect toQt(const Rect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A raised panel: the body with a light top-left edge and a dark outline.
void panel(QPainter& p, const QRect& r) {
    p.fillRect(r, BODY);
    p.setPen(LIGHT_EDGE);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(BODY_EDGE);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Cuts the text to the rectangle's width with a trailing ellipsis and draws it on one line, so a
// long name never wraps over the drawing below it.
void label(QPainter& p, const QRect& r, const std::string& text, int flags,
           const QColor& colour = TEXT) {
    p.setPen(colour);
    p.drawText(r, flags | Qt::TextSingleLine,
               p.fontMetrics().elidedText(QString::fromStdString(text), Qt::ElideRight, r.width()));
}

// Channel offsets are zero-based and are shown from one, so offset 0 reads "1".
QString channelText(int32_t offset) {
    return QString::number(offset + 1);
}

// Name at the top, channels at the bottom (high/low for two channels), and a vertical slot between
// them with a knob across the full width less 4 pixels each side.
void paintFader(QPainter& p, const show::FaderControl& f, const QRect& r) {
    panel(p, r);
    const int line = p.fontMetrics().height();
    label(p, r.adjusted(3, 2, -3, 0), f.name(), Qt::AlignHCenter | Qt::AlignTop);
    const QString channels =
        f.twoChannels() ? channelText(f.highChannelOffset()) + "/" + channelText(f.channelOffset())
                        : channelText(f.channelOffset());
    label(p, r.adjusted(2, 0, -2, -2), channels.toStdString(), Qt::AlignHCenter | Qt::AlignBottom,
          DIM_TEXT);
    // The slot sits below the name line and above the channel line, 5 pixels wide about the
    // centre; with a height of 100 and a line of 12 it starts 18 below the top and is 64 high.
    const QRect slot(r.center().x() - 2, r.top() + line + 6, 5, r.height() - 2 * line - 12);
    // Too short a control keeps only its labels; the slot and knob are skipped.
    if (slot.height() <= 8) return;
    p.fillRect(slot, SLOT_COLOUR);
    // The knob sits a quarter of the slot from the bottom, or a quarter from the top when
    // reversed; for a 64-high slot that is 16 pixels in.
    const int knobY =
        f.reverse() ? slot.top() + slot.height() / 4 : slot.bottom() - slot.height() / 4;
    const QRect knob(r.left() + 4, knobY - 5, r.width() - 8, 10);
    p.setPen(BODY_EDGE);
    p.setBrush(KNOB);
    p.drawRoundedRect(knob, 2, 2);
    p.setPen(BODY_EDGE);
    p.drawLine(knob.left() + 3, knob.center().y(), knob.right() - 3, knob.center().y());
}

// A flat drop-down box: the name and the first channel on the left and an arrow button on the
// right.
void paintSelect(QPainter& p, const show::SelectControl& s, const QRect& r) {
    p.fillRect(r, PAD);
    p.setPen(BODY_EDGE);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The button is square up to 18 pixels and narrower only when the control is lower than that;
    // the label area ends 2 pixels before it.
    const int button = std::min(r.height(), 18);
    const QRect arrow(r.right() - button + 1, r.top() + 1, button - 1, r.height() - 2);
    p.fillRect(arrow, BODY);
    QPainterPath down;
    const QPointF c = QRectF(arrow).center();
    down.moveTo(c.x() - 4, c.y() - 2);
    down.lineTo(c.x() + 4, c.y() - 2);
    down.lineTo(c.x(), c.y() + 3);
    down.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(TEXT);
    p.drawPath(down);
    const std::string text = s.name().empty() ? std::string() : s.name();
    label(p, r.adjusted(4, 0, -button - 2, 0),
          text + "  " + channelText(s.channelOffset()).toStdString(),
          Qt::AlignLeft | Qt::AlignVCenter);
}

// Name on the left and the pan and tilt channels on the right of the first line, with a grid pad
// below.
void paintPosition(QPainter& p, const show::PositionControl& c, const QRect& r) {
    panel(p, r);
    const int line = p.fontMetrics().height();
    label(p, r.adjusted(4, 1, -4, 0), c.name(), Qt::AlignLeft | Qt::AlignTop);
    const QString channels =
        c.fourChannels() ? channelText(c.panOffset()) + "/" + channelText(c.panFineOffset()) + " " +
                               channelText(c.tiltOffset()) + "/" + channelText(c.tiltFineOffset())
                         : channelText(c.panOffset()) + " " + channelText(c.tiltOffset());
    label(p, r.adjusted(4, 1, -4, 0), channels.toStdString(), Qt::AlignRight | Qt::AlignTop,
          DIM_TEXT);
    // The pad is inset 6 pixels and starts below the first line; a pad under 10 pixels either way
    // is not drawn.
    const QRect pad = r.adjusted(6, line + 4, -6, -6);
    if (pad.width() < 10 || pad.height() < 10) return;
    p.fillRect(pad, PAD);
    p.setPen(PAD_LINE);
    for (int i = 1; i < 4; ++i) {
        const int x = pad.left() + pad.width() * i / 4;
        const int y = pad.top() + pad.height() * i / 4;
        p.drawLine(x, pad.top(), x, pad.bottom());
        p.drawLine(pad.left(), y, pad.right(), y);
    }
    p.setPen(DIM_TEXT);
    p.setBrush(Qt::NoBrush);
    // The crosshair always sits at the pad's centre, since the drawing shows no value.
    p.drawEllipse(pad.center(), 5, 5);
    p.drawLine(pad.center().x() - 9, pad.center().y(), pad.center().x() + 9, pad.center().y());
    p.drawLine(pad.center().x(), pad.center().y() - 9, pad.center().x(), pad.center().y() + 9);
}

}  // namespace

// Used both for top-level controls that are not mode controls and for the sub-controls on a mode
// page, each at its own layout rectangle.
void paintPlainControl(QPainter& p, const show::Control& control) {
    const QRect r = toQt(control.layout());
    // An empty or inverted rectangle draws nothing, and the painter state is left untouched.
    if (r.width() <= 0 || r.height() <= 0) return;
    // The clip and label font are set only between save and restore, so they do not carry over to
    // the next control drawn.
    p.save();
    p.setClipRect(r);
    useLabelFont(p);
    switch (control.kind()) {
        case show::ControlKind::Fader:
            paintFader(p, static_cast<const show::FaderControl&>(control), r);
            break;
        case show::ControlKind::Select:
            paintSelect(p, static_cast<const show::SelectControl&>(control), r);
            break;
        case show::ControlKind::Position:
            paintPosition(p, static_cast<const show::PositionControl&>(control), r);
            break;
        case show::ControlKind::Mode:
            panel(p, r);  // drawn with its pages by paintControl
            break;
    }
    p.restore();
}

// Every kind except Mode goes straight to paintPlainControl; a mode control needs the layout for
// its tabs, its page area and the page it shows.
void paintControl(QPainter& p, const TemplateLayout& layout, int index) {
    const show::Control& control = layout.control(index);
    if (control.kind() != show::ControlKind::Mode) return paintPlainControl(p, control);

    const auto& mode = static_cast<const show::PagedModeControl&>(control);
    const QRect r = toQt(control.layout());
    p.save();
    p.setClipRect(r);
    useLabelFont(p);
    panel(p, r);
    const auto tabs = layout.tabs(index);
    // The shown page both highlights its tab and picks the sub-controls drawn; a negative value
    // highlights no tab and draws no page.
    const int shown = layout.item(index).shownPage;
    for (int t = 0; t < static_cast<int>(tabs.size()); ++t) {
        const QRect tab = toQt(tabs[t]).adjusted(0, 0, -1, 0);
        p.fillRect(tab, t == shown ? TAB_SHOWN : TAB);
        p.setPen(BODY_EDGE);
        p.setBrush(Qt::NoBrush);
        p.drawRect(tab.adjusted(0, 0, 0, -1));
        label(p, tab.adjusted(4, 0, -4, 0), mode.pages()[t].tabText, Qt::AlignCenter);
    }
    const QRect page = toQt(layout.pageArea(index));
    p.fillRect(page.adjusted(1, 0, -1, -1), PAD);
    // The mode's own channel is labelled when the control is active or has no tabs.
    if (mode.active() || tabs.empty()) {
        label(p, page.adjusted(4, 2, -4, 0),
              "Mode " + channelText(mode.channelOffset()).toStdString(),
              Qt::AlignRight | Qt::AlignTop, DIM_TEXT);
    }
    // Sub-controls are drawn only for a shown page that exists in the control's page list.
    if (shown >= 0 && shown < static_cast<int>(mode.pages().size()))
        for (const auto& sub : mode.pages()[shown].controls) paintPlainControl(p, *sub);
    p.restore();
}

}  // namespace j4::ui::template_editor
