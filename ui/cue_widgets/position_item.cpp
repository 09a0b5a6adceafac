/*
 * Lays out and drives the pan/tilt widget. The label row, a square field and two readout rows come
 * first, followed, when an EffectValue is present, by the effect box, three sliders and the
 * reverse switch. Each part's rectangle is computed from the item's rect on demand, so painting
 * and hit-testing agree. A press records which part is held: a field press starts ticks that pull
 * the markers towards the pointer stored by drag, while a slider press maps the pointer's x to a
 * parameter value. The effect box and the switch act at once. release ends either kind of hold.
 */
#include "ui/cue_widgets/position_item.h"

#include <QPainter>
#include <algorithm>

#include "common/string_table.h"
#include "ui/artwork/artwork.h"
#include "ui/cue_widgets/item_paint.h"
#include "ui/framework/string_text.h"

namespace j4::ui::cue_widgets {

namespace {
// The marker image's size in pixels, passed in FieldSize so that marker centres stay a half-marker
// inside the field.
constexpr int MARKER = 12;
constexpr int MIN_FIELD = 30;

}  // namespace

PositionItem::PositionItem(const QRect& rect, ItemHost& host, std::string name, PositionValue value,
                           std::optional<EffectValue> effect)
    : ValueItem(rect, host),
      name_(std::move(name)),
      value_(std::move(value)),
      effect_(std::move(effect)) {}

QRect PositionItem::field() const {
    const QRect r = rect();
    // Height reserved under the field: 24 for the readouts, plus 18 + 66 + 16 = 100 more with the
    // effect section, 124 in all.
    const int below =
        2 * READOUT_HEIGHT + (effect_ ? SELECT_HEIGHT + 3 * SLIDER_HEIGHT + SWITCH_HEIGHT : 0);
    // Example: a 120×300 item with effect has 300 − 14 − 124 = 162 pixels left, so the side is
    // min(120, 162) = 120, centred horizontally. The side never drops below 30, even when the item
    // is smaller.
    const int side = std::max(MIN_FIELD, std::min(r.width(), r.height() - LABEL_HEIGHT - below));
    return {r.left() + (r.width() - side) / 2, r.top() + LABEL_HEIGHT, side, side};
}

FieldSize PositionItem::fieldSize() const {
    const QRect f = field();
    return {f.width(), f.height(), MARKER, MARKER};
}

QRect PositionItem::effectBox() const {
    // The box is 2 pixels shorter than SELECT_HEIGHT, leaving a gap before the first slider, which
    // starts a full SELECT_HEIGHT below it.
    return {rect().left(), field().bottom() + 1 + 2 * READOUT_HEIGHT, rect().width(),
            SELECT_HEIGHT - 2};
}

QRect PositionItem::slider(int index) const {
    // Stacks the sliders one SLIDER_HEIGHT apart, each 2 pixels shorter so a gap separates them.
    return {rect().left(), effectBox().top() + SELECT_HEIGHT + index * SLIDER_HEIGHT,
            rect().width(), SLIDER_HEIGHT - 2};
}

QRect PositionItem::reverseSwitch() const {
    return {rect().left(), slider(2).top() + SLIDER_HEIGHT, rect().width(), SWITCH_HEIGHT};
}

void PositionItem::chooseEffect(int item) {
    // Does nothing for a position control without an effect section.
    if (!effect_) return;
    effect_->choose(item);
    host().redraw();
}

void PositionItem::paint(QPainter& p, bool focused) const {
    const QRect r = rect();
    drawLabel(p, QRect(r.left(), r.top(), r.width(), LABEL_HEIGHT), QString::fromStdString(name_),
              LABEL_COLOUR);
    const QRect f = field();
    drawPanel(p, f);
    p.setPen(QColor(0x3A, 0x4C, 0x5E));
    p.drawLine(f.center().x(), f.top() + 1, f.center().x(), f.bottom() - 1);
    p.drawLine(f.left() + 1, f.center().y(), f.right() - 1, f.center().y());
    const QImage& marker = host().art().image(artwork::Picture::CueMarker);
    const FieldSize size = fieldSize();
    for (const BoundDevice& d : value_.devices()) {
        const FieldPoint c = value_.markerCentre(d, size);
        // The image's top-left is the centre minus half a marker, so the marker sits centred on
        // the value's point.
        p.drawImage(QPointF(f.left() + c.x - MARKER / 2.0, f.top() + c.y - MARKER / 2.0), marker);
    }
    const int y = f.bottom() + 1;
    drawLabel(p, QRect(r.left(), y, r.width(), READOUT_HEIGHT),
              QString::fromStdString(value_.panReadout()), READOUT_COLOUR);
    drawLabel(p, QRect(r.left(), y + READOUT_HEIGHT, r.width(), READOUT_HEIGHT),
              QString::fromStdString(value_.tiltReadout()), READOUT_COLOUR);
    if (effect_) paintEffect(p);
    if (focused) drawFocus(p, r);
}

void PositionItem::paintEffect(QPainter& p) const {
    const QRect box = effectBox();
    drawPanel(p, box);
    const int item = effect_->current();
    // A negative index (no current effect) shows an empty box.
    const QString name = item >= 0 ? QString::fromStdString(effect_->items()[item]) : QString();
    drawLabel(p, box.adjusted(3, 0, -3, 0), name, READOUT_COLOUR, Qt::AlignLeft | Qt::AlignVCenter);
    const std::optional<show::EffectSettings> settings = effect_->settings();
    for (int i = 0; i < 3; ++i) {
        const QRect s = slider(i);
        const EffectParameter parameter = PARAMETERS[static_cast<size_t>(i)];
        // An 11-pixel row holds the parameter name on the left and its value on the right; the bar
        // sits one pixel below.
        const QRect top(s.left() + 1, s.top(), s.width() - 2, 11);
        drawLabel(p, top, QString::fromStdString(parameterLabel(parameter)), LABEL_COLOUR,
                  Qt::AlignLeft | Qt::AlignVCenter);
        const QRect bar(s.left() + 1, s.top() + 12, s.width() - 2, 8);
        drawPanel(p, bar);
        // Without settings, the bars stay empty and no value text is shown.
        if (!settings) continue;
        const int32_t v = parameterOf(*settings, parameter);
        drawLabel(p, top, QString::fromStdString(parameterText(parameter, v)), READOUT_COLOUR,
                  Qt::AlignRight | Qt::AlignVCenter);
        const ParameterRange range = rangeOf(parameter);
        // The fill is the value's share of the bar's inner width. For example, range 0..255, v =
        // 128 and bar width 100 give 128 × 98 / 255 = 49 pixels. The 64-bit product keeps wide
        // ranges from overflowing.
        const int filled = static_cast<int>(int64_t{v - range.minimum} * (bar.width() - 2) /
                                            (range.maximum - range.minimum));
        p.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2), READOUT_COLOUR);
    }
    const QRect sw = reverseSwitch();
    // The switch shows on only when settings exist and reverse equals 1.
    const bool on = settings && settings->reverse == 1;
    p.drawImage(
        sw.left() + 1, sw.top() + 1,
        host().art().image(on ? artwork::Picture::CueSwitchOn : artwork::Picture::CueSwitchOff));
    // The 18-pixel inset leaves room for the switch image to the left of the text.
    drawLabel(p, sw.adjusted(18, 0, 0, 0), tableText(common::STR_EFFECT_REVERSE), LABEL_COLOUR,
              Qt::AlignLeft | Qt::AlignVCenter);
}

void PositionItem::setSlider(int index, QPoint at) {
    const QRect s = slider(index);
    const EffectParameter parameter = PARAMETERS[static_cast<size_t>(index)];
    const ParameterRange range = rangeOf(parameter);
    // x is measured from 2 pixels inside the slider and clamped to its usable width. For example,
    // a slider 104 wide with range 0..100 and the pointer 52 pixels past its left edge gives x =
    // 50, which sets 100 × 50 / 100 = 50. max(1, …) keeps the divisor above zero on narrow
    // sliders.
    const int64_t x = std::clamp(at.x() - s.left() - 2, 0, std::max(1, s.width() - 4));
    effect_->setParameter(parameter, range.minimum + (int64_t{range.maximum} - range.minimum) * x /
                                                         std::max(1, s.width() - 4));
}

void PositionItem::press(QPoint at) {
    if (field().contains(at)) {
        part_ = Part::Field;
        pointer_ = at;
        // Makes a single click move the markers without waiting a full period.
        tick();  // the first step at once
        return;
    }
    // Every part below the field exists only with the effect section.
    if (!effect_) return;
    if (effectBox().contains(at)) {
        QStringList names;
        for (const std::string& n : effect_->items()) names << QString::fromStdString(n);
        // The list reports the chosen item later through the callback, which calls chooseEffect on
        // this item.
        host().dropDown(names, effect_->current(), effectBox(),
                        [this](int item) { chooseEffect(item); });
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (slider(i).contains(at)) {
            part_ = Part::Slider;
            slider_ = i;
            setSlider(i, at);
            host().redraw();
            return;
        }
    if (reverseSwitch().contains(at)) {
        const auto settings = effect_->settings();
        // Toggles; with no settings, the switch counts as off and is turned on.
        effect_->setReverse(!(settings && settings->reverse == 1));
        host().redraw();
    }
}

void PositionItem::drag(QPoint at) {
    // Stored on every drag so the next field tick pulls towards the latest pointer; a held slider
    // follows at once.
    pointer_ = at;
    if (part_ == Part::Slider) {
        setSlider(slider_, at);
        host().redraw();
    }
}

void PositionItem::release() {
    // Ends any hold; tickPeriodMs then returns 0.
    part_ = Part::None;
}

int PositionItem::tickPeriodMs() const {
    // Nonzero only while the field is held.
    return part_ == Part::Field ? PositionValue::PULL_PERIOD_MS : 0;
}

void PositionItem::tick() {
    if (part_ != Part::Field) return;
    const QRect f = field();
    // Converts the pointer into field coordinates, relative to the field's top-left corner.
    value_.pullTowards({double(pointer_.x() - f.left()), double(pointer_.y() - f.top())},
                       fieldSize());
    host().redraw();
}

}  // namespace j4::ui::cue_widgets
