/*
 * Holds the value rules behind the position widget's effect section, over the effect entries that
 * CueValues keeps for each bound Device. The free functions map each EffectParameter to its range,
 * readout text, label and field of EffectSettings. EffectValue turns a select item into a shape
 * (item = shape + 1). It spreads parameter and reverse changes over the existing entries through
 * changeEntries, writing only the entries whose settings actually change.
 */
#include "ui/cue_widgets/effect_value.h"

#include <algorithm>
#include <cstdio>

#include "common/string_table.h"

namespace j4::ui::cue_widgets {

using show::EffectSettings;

ParameterRange rangeOf(EffectParameter parameter) {
    switch (parameter) {
        case EffectParameter::Speed:
            return {EffectSettings::MIN_SPEED, EffectSettings::MAX_SPEED};
        case EffectParameter::Gain:
            return {EffectSettings::MIN_GAIN, EffectSettings::MAX_GAIN};
        case EffectParameter::Rotation:
            // Rotation breaks out to the shared return below, so every path returns a value.
            break;
    }
    return {EffectSettings::MIN_ROTATION, EffectSettings::MAX_ROTATION};
}

std::string parameterText(EffectParameter parameter, int32_t value) {
    char text[32];
    switch (parameter) {
        case EffectParameter::Speed:
            return std::to_string(value);
        case EffectParameter::Gain:
            // Gain reads as a percentage of MAX_GAIN with one decimal: MAX_GAIN itself reads
            // "100.0%" and half of it reads "50.0%".
            std::snprintf(text, sizeof text, "%1.1f%%", value * 100.0 / EffectSettings::MAX_GAIN);
            return text;
        case EffectParameter::Rotation:
            break;
    }
    // Rotation is held in tenths of a degree, so 455 reads as 45.5 followed by the degree sign.
    std::snprintf(text, sizeof text, "%1.1f\u00B0", value / 10.0);
    return text;
}

std::string parameterLabel(EffectParameter parameter) {
    switch (parameter) {
        case EffectParameter::Speed:
            return common::stringText(common::STR_EFFECT_SPEED);
        case EffectParameter::Gain:
            return common::stringText(common::STR_EFFECT_GAIN);
        case EffectParameter::Rotation:
            break;
    }
    return common::stringText(common::STR_EFFECT_ROTATION);
}

int32_t parameterOf(const EffectSettings& s, EffectParameter parameter) {
    switch (parameter) {
        case EffectParameter::Speed:
            return s.speed;
        case EffectParameter::Gain:
            return s.gain;
        case EffectParameter::Rotation:
            break;
    }
    return s.rotation;
}

EffectValue::EffectValue(std::vector<BoundDevice> devices, CueValues& cue)
    : devices_(std::move(devices)), cue_(cue) {
    items_.push_back(common::stringText(common::STR_NO_EFFECT));
    // Item 0 is the no-effect entry, so library name k lands at item k + 1.
    for (std::string& name : cue_.effectNames()) items_.push_back(std::move(name));
}

int EffectValue::current() const {
    if (devices_.empty()) return NONE;
    const int first = cue_.effect(devices_.front()).shape;
    // Any disagreement reports NONE, including one Device with an entry and another without. For
    // example, shapes {2, 2} give item 3, while {2, -1} give NONE.
    for (const BoundDevice& d : devices_)
        if (cue_.effect(d).shape != first) return NONE;
    const int item = first + 1;  // -1 (no entry) is item 0
    // A shape beyond the library's names yields NONE rather than an index that items() does not
    // have.
    return item >= 0 && item < static_cast<int>(items_.size()) ? item : NONE;
}

void EffectValue::choose(int item) {
    if (item < 0 || item >= static_cast<int>(items_.size())) return;
    for (const BoundDevice& d : devices_)
        if (cue_.effect(d).shape != item - 1) cue_.setEffect(d, item - 1);
}

std::optional<EffectSettings> EffectValue::settings() const {
    for (const BoundDevice& d : devices_) {
        const EffectView v = cue_.effect(d);
        if (v.shape >= 0) return v.settings;
    }
    return std::nullopt;
}

template <typename Change>
void EffectValue::changeEntries(Change&& change) {
    for (const BoundDevice& d : devices_) {
        const EffectView v = cue_.effect(d);
        // Devices without an entry are skipped, so a settings change never creates an entry.
        if (v.shape < 0) continue;
        EffectSettings s = v.settings;
        change(s);
        if (!(s == v.settings)) cue_.setEffectSettings(d, s);
    }
}

void EffectValue::setParameter(EffectParameter parameter, int64_t value) {
    const ParameterRange r = rangeOf(parameter);
    // Clamping happens in 64 bits before narrowing, so an out-of-range request lands on the
    // nearest bound instead of wrapping.
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, r.minimum, r.maximum));
    changeEntries([&](EffectSettings& s) {
        switch (parameter) {
            case EffectParameter::Speed:
                s.speed = v;
                break;
            case EffectParameter::Gain:
                s.gain = v;
                break;
            case EffectParameter::Rotation:
                s.rotation = v;
                break;
        }
    });
}

void EffectValue::setReverse(bool reverse) {
    // Reverse is stored as 1 or 0.
    changeEntries([&](EffectSettings& s) { s.reverse = reverse ? 1 : 0; });
}

}  // namespace j4::ui::cue_widgets
