#pragma once
// The Cue Editor's pan/tilt widget: the control's name, the field with one marker per
// bound Device, the Pan and Tilt readouts and, for a Device's own position control, the
// effect section: the effect select, the Speed, Gain and Rot. sliders and the Reverse
// switch. While the button is held in the field the markers are pulled towards the
// pointer every 50 ms (PositionValue::pullTowards); a press on a slider sets its value
// from the pointer's place and drags it.
//
// Thread: the user-interface thread.

#include <array>
#include <optional>
#include <string>

#include "ui/cue_widgets/effect_value.h"
#include "ui/cue_widgets/position_value.h"
#include "ui/cue_widgets/value_item.h"

namespace j4::ui::cue_widgets {

class PositionItem final : public ValueItem {
  public:
    static constexpr int LABEL_HEIGHT = 14;
    static constexpr int READOUT_HEIGHT = 12;
    static constexpr int SELECT_HEIGHT = 18;
    static constexpr int SLIDER_HEIGHT = 22;
    static constexpr int SWITCH_HEIGHT = 16;
    static constexpr std::array<EffectParameter, 3> PARAMETERS = {
        EffectParameter::Speed, EffectParameter::Gain, EffectParameter::Rotation};

    // `effect` is empty for a position control inside a mode page (no effect entries).
    PositionItem(const QRect& rect, ItemHost& host, std::string name, PositionValue value,
                 std::optional<EffectValue> effect);

    PositionValue& value() { return value_; }
    EffectValue* effect() { return effect_ ? &*effect_ : nullptr; }
    void chooseEffect(int item);

    // The parts' rectangles (area coordinates).
    QRect field() const;
    FieldSize fieldSize() const;
    QRect effectBox() const;
    QRect slider(int index) const;  // index into PARAMETERS
    QRect reverseSwitch() const;

    void paint(QPainter& p, bool focused) const override;
    void press(QPoint at) override;
    void drag(QPoint at) override;
    void release() override;
    int tickPeriodMs() const override;
    void tick() override;

  private:
    void paintEffect(QPainter& p) const;
    void setSlider(int index, QPoint at);

    std::string name_;
    PositionValue value_;
    std::optional<EffectValue> effect_;
    enum class Part { None, Field, Slider };
    Part part_ = Part::None;
    int slider_ = 0;
    QPoint pointer_;
};

}  // namespace j4::ui::cue_widgets
