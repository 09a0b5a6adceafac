#pragma once
// Turns one mode of a fixture definition into the controls of a Template (the table
// in docs/fixture-import.md says which channel becomes which control):
//   - intensity and colour-mixing channels: faders, the intensities under the grand
//     master; a fine channel with its coarse one: one 16-bit fader;
//   - pan and tilt (with their fine channels): a position control with two or four
//     channels, one per pan/tilt pair;
//   - channels whose capabilities are named ranges: selects, one item per capability
//     at the low end of its range;
//   - a channel whose capabilities give another channel of the mode a different
//     meaning: an active paged mode control with a page per capability, when every
//     channel involved is a plain one-channel control; otherwise a select;
//   - anything else: a plain fader.
// The controls come in the order of their first channel, laid out on a grid
// (control_grid.h).
//
// The mode is refused (with a reason) when it names a channel the fixture does not
// define, when a channel number is not a number, repeats or lies past 511, or when it
// uses no channel. A pure function; any thread.

#include <optional>
#include <string>
#include <vector>

#include "show/control.h"
#include "show/fixture_import/fixture_definition.h"
#include "show/fixture_import/import_refusal.h"

namespace j4::show::fixture_import {

struct ModeConversion {
    ControlList controls;
    std::optional<Refusal> refusal;  // set: the mode is not imported
    // Mode-switching channels imported as selects, and why.
    std::vector<std::string> notes;
};

[[nodiscard]] ModeConversion convertMode(const FixtureDefinition& fixture,
                                         const ModeDefinition& mode);

}  // namespace j4::show::fixture_import
