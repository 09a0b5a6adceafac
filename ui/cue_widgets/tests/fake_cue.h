#pragma once
// A Cue for the value widgets' tests: a plain frame of values, effect entries in a map
// keyed by Device and control, and a log of every write gesture.

#include <map>
#include <utility>

#include "common/dmx_frame.h"
#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_widgets::testing {

class FakeCue final : public CueValues {
  public:
    uint8_t value(int32_t channel) const override {
        return common::isChannelIndex(channel) ? values[static_cast<size_t>(channel)] : 0;
    }
    void write(const std::vector<ChannelWrite>& writes) override {
        gestures.push_back(writes);
        for (const ChannelWrite& w : writes)
            if (common::isChannelIndex(w.channel)) values[static_cast<size_t>(w.channel)] = w.value;
    }
    EffectView effect(const BoundDevice& d) const override {
        const auto found = effects.find(key(d));
        return found == effects.end() ? EffectView{} : found->second;
    }
    void setEffect(const BoundDevice& d, int shape) override {
        if (shape < 0) {
            effects.erase(key(d));
            return;
        }
        auto [entry, added] = effects.try_emplace(key(d));
        entry->second.shape = shape;
    }
    void setEffectSettings(const BoundDevice& d, const show::EffectSettings& s) override {
        const auto found = effects.find(key(d));
        if (found != effects.end()) found->second.settings = s;
    }
    std::vector<std::string> effectNames() const override { return names; }

    static std::pair<const show::Device*, int> key(const BoundDevice& d) {
        return {d.device, d.control};
    }

    common::DmxFrame values{};
    std::vector<std::vector<ChannelWrite>> gestures;
    std::map<std::pair<const show::Device*, int>, EffectView> effects;
    std::vector<std::string> names{"Circle", "Eight"};
};

// Devices told apart by address only.
inline const show::Device* deviceAt(intptr_t n) {
    return reinterpret_cast<const show::Device*>(n * 16);
}

}  // namespace j4::ui::cue_widgets::testing
