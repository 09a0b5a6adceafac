/*
 * Draws the select as a name row over a box holding the current item's text and a drop-down mark.
 * The host's drop-down list opens from a press in the box or from Space, Return or F4. The chosen
 * index comes back through choose, which writes it via SelectValue and redraws.
 */
#include "ui/cue_widgets/select_item.h"

#include <QPainter>

#include "ui/cue_widgets/item_paint.h"

namespace j4::ui::cue_widgets {

SelectItem::SelectItem(const QRect& rect, ItemHost& host, std::string name, SelectValue value)
    : ValueItem(rect, host), name_(std::move(name)), value_(std::move(value)) {}

QRect SelectItem::box() const {
    // The box sits right under the name row and is 2 pixels taller than a row.
    return {rect().left(), rect().top() + ROW_HEIGHT, rect().width(), ROW_HEIGHT + 2};
}

void SelectItem::choose(int index) {
    value_.choose(index);
    host().redraw();
}

void SelectItem::paint(QPainter& p, bool focused) const {
    const QRect r = rect();
    drawLabel(p, QRect(r.left(), r.top(), r.width(), ROW_HEIGHT), QString::fromStdString(name_),
              LABEL_COLOUR);
    const QRect b = box();
    drawPanel(p, b);
    // The 10-pixel right inset keeps the text clear of the drop-down mark.
    drawLabel(p, b.adjusted(3, 0, -10, 0), QString::fromStdString(value_.text()), READOUT_COLOUR,
              Qt::AlignLeft | Qt::AlignVCenter);
    // The drop-down mark.
    p.setPen(Qt::NoPen);
    p.setBrush(LABEL_COLOUR);
    // A small downward triangle centred 5 pixels in from the box's right edge.
    const QPoint c(b.right() - 5, b.center().y());
    const QPoint mark[3] = {c + QPoint(-3, -1), c + QPoint(3, -1), c + QPoint(0, 2)};
    p.drawPolygon(mark, 3);
    // The frame covers the name row and the box; one pixel is added because QRect's bottomRight is
    // inclusive.
    if (focused) drawFocus(p, QRect(r.topLeft(), b.bottomRight() + QPoint(1, 1)));
}

void SelectItem::openList() {
    if (value_.items().empty()) return;  // nothing to choose
    QStringList names;
    for (const SelectChoice& c : value_.items()) names << QString::fromStdString(c.name);
    // current() may be NONE when the Devices disagree; the list gets that value as its highlighted
    // index.
    host().dropDown(names, value_.current(), box(), [this](int index) { choose(index); });
}

void SelectItem::press(QPoint at) {
    if (box().contains(at)) openList();
}

bool SelectItem::key(int qtKey, bool) {
    // Any other key is reported as not handled.
    if (qtKey != Qt::Key_Space && qtKey != Qt::Key_Return && qtKey != Qt::Key_F4) return false;
    openList();
    return true;
}

}  // namespace j4::ui::cue_widgets
