#pragma once
// What a value widget reads and writes: the edited Cue's stored channel values and the
// movement-effect entries of its position controls. The Cue Editor gives the widgets one
// over the console's edit path (each write one show edit, the show marked changed when a
// value really changed); the tests give them a plain array.
//
// A widget is bound to one control in every selected Device: a BoundDevice names the
// Device (for its effect entries; never dereferenced here) and its first channel.
//
// Thread: the user-interface thread. Writes never throw; a refused write leaves the
// values as they were and the widget shows what read() answers afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "show/control.h"

namespace j4::show {
class Device;
}

namespace j4::ui::cue_widgets {

struct ChannelWrite {
    int32_t channel = 0;  // absolute, 0..8191
    uint8_t value = 0;
    bool operator==(const ChannelWrite&) const = default;
};

struct BoundDevice {
    const show::Device* device = nullptr;
    int32_t base = 0;  // the Device's first channel
    int control = 0;   // index of the bound control among the Device's top-level controls
};

// The effect entry of one position control: `shape` indexes the effect library, -1 when
// the control has no entry.
struct EffectView {
    int shape = -1;
    show::EffectSettings settings;
    bool operator==(const EffectView&) const = default;
};

class CueValues {
  public:
    virtual ~CueValues() = default;

    // The stored value of an absolute channel; 0 outside the frame.
    virtual uint8_t value(int32_t channel) const = 0;
    // One gesture's writes, all at once.
    virtual void write(const std::vector<ChannelWrite>& writes) = 0;

    virtual EffectView effect(const BoundDevice& device) const = 0;
    // shape -1 removes the entry.
    virtual void setEffect(const BoundDevice& device, int shape) = 0;
    virtual void setEffectSettings(const BoundDevice& device,
                                   const show::EffectSettings& settings) = 0;
    // The effect library's names, in its order.
    virtual std::vector<std::string> effectNames() const = 0;
};

}  // namespace j4::ui::cue_widgets
