/*
 * Draws the fader's column and turns presses, drags, timer ticks and keys into FaderValue calls,
 * using FaderGeometry rows measured from the item's top. A press records which part was hit in
 * part_. Drag acts only on the track, and tickPeriodMs asks the view for repeats only while an
 * arrow is held; release() ends both. Every change asks the host to redraw.
 */
#include "ui/cue_widgets/fader_item.h"

#include <QPainter>

#include "ui/artwork/artwork.h"
#include "ui/cue_widgets/item_paint.h"

namespace j4::ui::cue_widgets {

FaderItem::FaderItem(const QRect& rect, ItemHost& host, std::string name, FaderValue value)
    : ValueItem(rect, host), name_(std::move(name)), value_(std::move(value)) {}

QPoint FaderItem::pointFor(int32_t v) const {
    // x is the column's centre, and y is the knob centre for the value, moved from item rows to
    // area rows.
    return {rect().center().x(),
            rect().top() + geometry().knobCentre(v, value_.minimum(), value_.maximum())};
}

void FaderItem::paint(QPainter& p, bool focused) const {
    const QRect r = rect();
    const FaderGeometry g = geometry();
    const artwork::Artwork& art = host().art();
    const int x = r.center().x() - 20;
    drawLabel(p, QRect(r.left(), r.top(), r.width(), FaderGeometry::LABEL_HEIGHT),
              QString::fromStdString(name_), LABEL_COLOUR);
    p.drawImage(x, r.top() + g.upArrowTop(), art.image(artwork::Picture::CueArrowUp));
    p.drawImage(x, r.top() + g.downArrowTop(), art.image(artwork::Picture::CueArrowDown));
    // The slot the knob runs in.
    const QRect slot(r.center().x() - 2, r.top() + g.trackTop() + 2, 4,
                     g.trackBottom() - g.trackTop() - 4);
    drawPanel(p, slot);
    // The knob is hidden when the bound Devices disagree, matching the "--%" readout.
    if (const auto shown = value_.shown()) {
        const int centre = r.top() + g.knobCentre(*shown, value_.minimum(), value_.maximum());
        p.drawImage(x, centre - FaderGeometry::KNOB_HEIGHT / 2,
                    art.image(artwork::Picture::CueKnob));
    }
    drawLabel(p,
              QRect(r.left(), r.top() + g.readoutTop(), r.width(), FaderGeometry::READOUT_HEIGHT),
              QString::fromStdString(value_.readout()), READOUT_COLOUR);
    if (focused) drawFocus(p, r);
}

void FaderItem::press(QPoint at) {
    const FaderGeometry g = geometry();
    const int y = at.y() - rect().top();
    // y is relative to the item's top. Rows 14..27 are the up arrow, rows 28 up to trackBottom the
    // track, and the next 14 rows the down arrow. Presses on the label or readout do nothing.
    if (y >= g.upArrowTop() && y < g.trackTop()) {
        part_ = Part::Up;
        value_.addAll(value_.arrowStep());
    } else if (y >= g.downArrowTop() && y < g.readoutTop()) {
        part_ = Part::Down;
        value_.addAll(-value_.arrowStep());
    } else if (y >= g.trackTop() && y < g.trackBottom()) {
        part_ = Part::Track;
        // A press on the track jumps straight to the pointer's value through drag, which already
        // redraws.
        drag(at);
        return;
    } else {
        return;
    }
    host().redraw();
}

void FaderItem::drag(QPoint at) {
    if (part_ != Part::Track) return;
    value_.setAll(geometry().valueAt(at.y() - rect().top(), value_.minimum(), value_.maximum()));
    host().redraw();
}

int FaderItem::tickPeriodMs() const {
    return part_ == Part::Up || part_ == Part::Down ? ARROW_REPEAT_MS : 0;
}

void FaderItem::tick() {
    if (part_ == Part::Up) value_.addAll(value_.arrowStep());
    if (part_ == Part::Down) value_.addAll(-value_.arrowStep());
    host().redraw();
}

bool FaderItem::key(int qtKey, bool autoRepeat) {
    // The counter grows with each auto-repeat and restarts at 0 on a fresh press. It feeds
    // FaderValue's accelerating step.
    repeat_ = autoRepeat ? repeat_ + 1 : 0;
    switch (qtKey) {
        case Qt::Key_PageUp:
            value_.key(FaderKey::PageUp, 0);
            break;
        case Qt::Key_PageDown:
            value_.key(FaderKey::PageDown, 0);
            break;
        case Qt::Key_Home:
            value_.key(FaderKey::Home, 0);
            break;
        case Qt::Key_Up:
            value_.key(FaderKey::Up, repeat_);
            break;
        case Qt::Key_Down:
            value_.key(FaderKey::Down, repeat_);
            break;
        default:
            // Returning false lets the view pass the key on to its base class.
            return false;
    }
    host().redraw();
    return true;
}

}  // namespace j4::ui::cue_widgets
