/*
 * Classifies a fixture channel for import. When the channel has a preset, the preset alone
 * decides: a trailing "Fine" marks the fine byte and is stripped for the key, the preset's first
 * word picks the group from a prefix table, and colour-mixing presets become Mixing. Without a
 * preset, the group (defaulting to "Nothing"), the byte number and the colour give the role.
 */
#include "show/fixture_import/channel_role.h"

#include <array>
#include <string_view>

namespace j4::show::fixture_import {

namespace {

using Kind = ChannelRole::Kind;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The group a channel preset belongs to, by its first word.
std::string presetGroup(std::string_view preset) {
    struct Prefix {
        std::string_view prefix;
        const char* group;
    };
    // The first matching prefix wins, and an unmatched preset falls to "Effect".
    static constexpr std::array<Prefix, 14> PREFIXES{{
        {"Intensity", "Intensity"},
        {"PositionPan", "Pan"},
        {"PositionXAxis", "Pan"},
        {"PositionTilt", "Tilt"},
        {"PositionYAxis", "Tilt"},
        {"Color", "Colour"},
        {"Gobo", "Gobo"},
        {"Shutter", "Shutter"},
        {"Strobe", "Shutter"},
        {"Pulse", "Shutter"},
        {"Speed", "Speed"},
        {"Beam", "Beam"},
        {"Prism", "Prism"},
        {"NoFunction", "Nothing"},
    }};
    for (const Prefix& p : PREFIXES)
        if (startsWith(preset, p.prefix)) return p.group;
    return "Effect";
}

// Intensity presets that set a colour rather than a brightness: the grand master must
// not turn them towards zero.
bool mixesColour(std::string_view preset) {
    return startsWith(preset, "IntensityHue") || startsWith(preset, "IntensitySaturation") ||
           startsWith(preset, "ColorCTOMixer") || startsWith(preset, "ColorCTCMixer") ||
           startsWith(preset, "ColorRGBMixer");
}

Kind kindOfGroup(std::string_view group) {
    if (group == "Intensity") return Kind::Intensity;
    if (group == "Pan") return Kind::Pan;
    if (group == "Tilt") return Kind::Tilt;
    return Kind::Other;
}

}  // namespace

ChannelRole roleOf(const ChannelDefinition& channel) {
    ChannelRole role;
    if (!channel.preset.empty()) {
        const std::string_view preset = channel.preset;
        constexpr std::string_view FINE = "Fine";
        // The preset must be longer than "Fine", so a preset that is exactly "Fine" is not treated
        // as fine. For example, "IntensityRedFine" gives fine, key "IntensityRed", group
        // "Intensity" and kind Intensity.
        role.fine =
            preset.size() > FINE.size() && preset.substr(preset.size() - FINE.size()) == FINE;
        role.key = std::string(role.fine ? preset.substr(0, preset.size() - FINE.size()) : preset);
        role.group = presetGroup(preset);
        // mixesColour looks at the full preset, so "IntensityHueFine" is in group Intensity yet
        // its kind is Mixing.
        role.kind = mixesColour(preset) ? Kind::Mixing : kindOfGroup(role.group);
        return role;
    }
    role.group = channel.group.empty() ? "Nothing" : channel.group;
    // Byte 1 is the fine byte; group "Intensity" with colour "Red" gives the key "Intensity/Red",
    // the same for coarse and fine.
    role.fine = channel.byte == 1;
    role.key = role.group + "/" + channel.colour;
    role.kind = kindOfGroup(role.group);
    return role;
}

bool hasNamedRanges(const ChannelDefinition& channel) {
    return channel.capabilities.size() >= 2;
}

}  // namespace j4::show::fixture_import
