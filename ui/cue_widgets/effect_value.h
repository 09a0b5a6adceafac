#pragma once
// The value rules of the position widget's effect section: the effect select ("<No
// Effect>" followed by the effect library's names), the Speed, Gain and Rot. faders and
// the Reverse switch, over the effect entries of every bound Device's position control.
//
// Choosing an effect gives every bound Device's control an entry with that shape (new
// entries start with the default settings); "<No Effect>" removes the entries. A fader
// or the switch writes its setting, clamped to its range, into every existing entry.
//
// Plain C++, no toolkit; the user-interface thread.

#include <optional>
#include <string>
#include <vector>

#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_widgets {

enum class EffectParameter { Speed, Gain, Rotation };

struct ParameterRange {
    int32_t minimum;
    int32_t maximum;
};
ParameterRange rangeOf(EffectParameter parameter);
// The readout: speed a plain number, gain "%1.1f%%" of 1024, rotation "%1.1f°" in tenths.
std::string parameterText(EffectParameter parameter, int32_t value);
// The setting's label (strings 180-182).
std::string parameterLabel(EffectParameter parameter);
int32_t parameterOf(const show::EffectSettings& settings, EffectParameter parameter);

class EffectValue {
  public:
    static constexpr int NONE = -1;
    static constexpr int NO_EFFECT_ITEM = 0;

    EffectValue(std::vector<BoundDevice> devices, CueValues& cue);

    // "<No Effect>" and then the library's effect names.
    const std::vector<std::string>& items() const { return items_; }
    // The item every bound Device's entry shows (0 for no entry), NONE when they differ
    // or none is bound.
    int current() const;
    void choose(int item);

    // The settings of the first bound Device with an entry; nothing without entries.
    std::optional<show::EffectSettings> settings() const;
    void setParameter(EffectParameter parameter, int64_t value);
    void setReverse(bool reverse);

  private:
    template <typename Change>
    void changeEntries(Change&& change);

    std::vector<BoundDevice> devices_;
    CueValues& cue_;
    std::vector<std::string> items_;
};

}  // namespace j4::ui::cue_widgets
