#pragma once
// A Template's controls as text, one line per control, for the import tool's listing
// and the tests: kind, channel offsets, name and the kind's settings, e.g.
//   position 0,1,2,3 Pan/Tilt
//   fader16 7/8 gm Dimmer 0..65535
//   select 4 Colour wheel: 0 Open| 10 Red|
//   mode 1 active Function
//     page 100 100..199 Macro mode
//       select 2 Macros: 0 Warm| 128 Cold|
// "gm" marks a fader under the grand master. A pure function; any thread.

#include <string>

#include "show/control.h"

namespace j4::show::fixture_import {

std::string controlsText(const ControlList& controls);

}  // namespace j4::show::fixture_import
