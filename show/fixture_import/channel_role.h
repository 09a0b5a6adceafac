#pragma once
// What a fixture channel is for, as far as the conversion cares: an intensity or a
// colour-mixing channel (a fader), the coarse or fine byte of pan or tilt (a position
// control), or anything else (a select when it has named ranges, a fader otherwise).
// Derived from the channel's preset when it has one, else from its group, byte and
// colour. A pure function; any thread.

#include <string>

#include "show/fixture_import/fixture_definition.h"

namespace j4::show::fixture_import {

struct ChannelRole {
    enum class Kind {
        Intensity,  // dimmers and colour intensities: faders under the grand master
        Mixing,     // colour temperature, hue, saturation: faders without it
        Pan,
        Tilt,
        Other,
    };
    Kind kind = Kind::Other;
    bool fine = false;  // the low byte of a 16-bit value
    // The group the channel belongs to ("Intensity", "Colour", "Gobo", "Beam", ...);
    // a fine channel pairs only with a coarse one of its group.
    std::string group;
    // What pairs a fine channel with its coarse one wherever it sits: the preset without
    // "Fine" ("IntensityRed"), or group and colour ("Intensity/Red").
    std::string key;
};

ChannelRole roleOf(const ChannelDefinition& channel);

// Whether the channel's values are named ranges to pick from (at least two
// capabilities) rather than a continuous value.
bool hasNamedRanges(const ChannelDefinition& channel);

}  // namespace j4::show::fixture_import
