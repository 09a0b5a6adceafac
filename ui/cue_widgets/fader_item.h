#pragma once
// The Cue Editor's fader: the control's name, an up arrow, the track with its knob, a
// down arrow and the readout, over FaderValue's rules. Pressing the track sets and then
// drags the value; a held arrow steps once and then every 250 ms; Page Up/Down, Home and
// the accelerating Up/Down keys act while focused.
//
// Thread: the user-interface thread.

#include <string>

#include "ui/cue_widgets/fader_value.h"
#include "ui/cue_widgets/value_item.h"

namespace j4::ui::cue_widgets {

class FaderItem final : public ValueItem {
  public:
    static constexpr int ARROW_REPEAT_MS = 250;

    FaderItem(const QRect& rect, ItemHost& host, std::string name, FaderValue value);

    const std::string& name() const { return name_; }
    FaderValue& value() { return value_; }
    const FaderValue& value() const { return value_; }
    FaderGeometry geometry() const { return FaderGeometry(rect().height()); }
    // Area coordinates of the track row showing `value`.
    QPoint pointFor(int32_t value) const;

    void paint(QPainter& p, bool focused) const override;
    void press(QPoint at) override;
    void drag(QPoint at) override;
    void release() override { part_ = Part::None; }
    int tickPeriodMs() const override;
    void tick() override;
    bool key(int qtKey, bool autoRepeat) override;

  private:
    enum class Part { None, Up, Track, Down };

    std::string name_;
    FaderValue value_;
    Part part_ = Part::None;
    int repeat_ = 0;  // auto-repeats of the held key
};

}  // namespace j4::ui::cue_widgets
