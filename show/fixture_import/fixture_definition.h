#pragma once
// A fixture definition as read from a QLC+ fixture definition file (".qxf"): maker,
// model, the channels with their groups and capabilities, and the modes that list
// which channel sits on which offset. Plain data, checked by the reader (names unique,
// ranges inside 0..255, sizes bounded) before anything converts it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace j4::show::fixture_import {

// While a capability's range is on its channel, channel `channel` of mode `mode` means
// what channel `with` means (the peer's word is an alias).
struct Alias {
    std::string mode;
    std::string channel;
    std::string with;
};

// A named range of a channel's values.
struct Capability {
    int32_t min = 0;
    int32_t max = 0;
    std::string text;
    std::string preset;
    std::vector<Alias> aliases;
};

struct ChannelDefinition {
    std::string name;
    // The channel's preset ("IntensityRed", "PositionPanFine", ...), empty when the
    // channel names its group instead.
    std::string preset;
    std::string group;   // "Intensity", "Colour", "Pan", ... (empty with a preset)
    int byte = 0;        // 0 coarse, 1 fine
    std::string colour;  // the colour an intensity channel mixes, when the file says
    std::vector<Capability> capabilities;
};

struct ModeSlot {
    int32_t offset = 0;  // the channel's place in the mode, from 0
    std::string channel;
};

struct ModeDefinition {
    std::string name;
    std::vector<ModeSlot> slots;
};

struct FixtureDefinition {
    std::string manufacturer;
    std::string model;
    std::string type;
    std::vector<ChannelDefinition> channels;
    std::vector<ModeDefinition> modes;

    // The channel of that exact name, or null.
    const ChannelDefinition* channel(std::string_view name) const;
};

}  // namespace j4::show::fixture_import
