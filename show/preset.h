#pragma once
// What a show stores for the submasters besides their Cues: the presets (a Cue number
// for each of the 24 submasters) and the settings of the DMX input.

#include <array>
#include <cstdint>

#include "common/cue_number.h"
#include "common/layers.h"

namespace j4::show {

// The Cue of each submaster; 0 leaves a submaster on the none Cue.
using Preset = std::array<common::CueNumber, common::SUBMASTER_COUNT>;

// Which groups of the DMX input are active (0x01 submasters ... 0x20 automation
// transport) and its first channel; kept with the show.
struct DmxInputSettings {
    int32_t base = 1;
    int32_t flags = 1;
    bool operator==(const DmxInputSettings&) const = default;
};

}  // namespace j4::show
