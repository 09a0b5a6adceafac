#pragma once
// The value rules of the Cue Editor's fader: one control value per bound Device on one
// channel, or on a high and a low channel (value >> 8 and value & 0xFF), within the
// control's minimum..maximum; the keys with their accelerating step; the readout; and
// where on the track a value sits.
//
// Whatever the control says, the arithmetic stays inside the range: a range outside
// the channel scale is cut to it and a minimum above the maximum is taken as the
// maximum (the show data refuses such faders, so this only guards the arithmetic).
//
// Plain C++, no toolkit; the user-interface thread.

#include <optional>
#include <string>
#include <vector>

#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_widgets {

struct FaderSetup {
    int32_t minimum = 0;
    int32_t maximum = 255;
    bool twoChannels = false;
    int32_t channelOffset = 0;  // the channel, or the low byte with two channels
    int32_t highOffset = 0;
};

enum class FaderKey { PageUp, PageDown, Home, Up, Down };

// The fader column's rows inside a widget `height` pixels high (top = 0): the label,
// the up arrow, the track with the knob, the down arrow and the readout.
struct FaderGeometry {
    static constexpr int LABEL_HEIGHT = 14;
    static constexpr int ARROW_HEIGHT = 14;
    static constexpr int READOUT_HEIGHT = 14;
    static constexpr int KNOB_HEIGHT = 18;

    explicit FaderGeometry(int height);
    int upArrowTop() const { return LABEL_HEIGHT; }
    int trackTop() const { return LABEL_HEIGHT + ARROW_HEIGHT; }
    int trackBottom() const { return trackBottom_; }
    int downArrowTop() const { return trackBottom_; }
    int readoutTop() const { return trackBottom_ + ARROW_HEIGHT; }
    // Rows the knob's centre moves over (at least 1).
    int travel() const;
    // The knob's centre row for a value.
    int knobCentre(int32_t value, int32_t minimum, int32_t maximum) const;
    // The value under the pointer at row `y`: the pointer's distance from the bottom of
    // the knob's travel over the travel, rounded, clamped.
    int32_t valueAt(int y, int32_t minimum, int32_t maximum) const;

  private:
    int trackBottom_;
};

class FaderValue {
  public:
    FaderValue(const FaderSetup& setup, std::vector<BoundDevice> devices, CueValues& cue);

    // Every Device whose value lies outside the range goes to the minimum.
    void bind();

    int32_t minimum() const { return min_; }
    int32_t maximum() const { return max_; }
    const std::vector<BoundDevice>& devices() const { return devices_; }
    int32_t valueOf(const BoundDevice& device) const;
    // The common value: the minimum with no Device bound, nothing when they differ.
    std::optional<int32_t> shown() const;
    // "%d%%", "0%" with no Device, "--%" when they differ.
    std::string readout() const;

    // Every Device to `value` (clamped).
    void setAll(int64_t value);
    // Every Device by `delta`, each clamped.
    void addAll(int64_t delta);
    // Up and Down step by the accelerating step of `repeat` (0 for the first press, then
    // the count of auto-repeats).
    void key(FaderKey key, int repeat);
    // The accelerating step: 1 on the first press, then range × 0.001 / 0.002 / 0.005 /
    // 0.01 for repeats 1-19 / 20-39 / 40-59 / 60 on, truncated, at least 1.
    int32_t keyStep(int repeat) const;
    // The arrows' step.
    int32_t arrowStep() const { return 1; }

  private:
    ChannelWrite lowWrite(const BoundDevice& d, int32_t v) const;

    int32_t min_, max_;
    FaderSetup setup_;
    std::vector<BoundDevice> devices_;
    CueValues& cue_;
};

// The percentage of a value in minimum..maximum as the readout shows it.
int percentOf(int32_t value, int32_t minimum, int32_t maximum);

}  // namespace j4::ui::cue_widgets
