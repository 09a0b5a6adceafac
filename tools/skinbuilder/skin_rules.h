#pragma once
// checkSkin: the rules every skin the builder writes must keep, so the panel can draw
// it and hit-test it without surprises:
// - every element is filled: no null picture, no empty shape, fonts with a family and
//   a size, non-empty text rectangles;
// - all pictures of one element (a button's looks, a meter's 21 steps, an indicator's
//   10 frames) share origin and size, so swapping them uncovers nothing;
// - every element and every text rectangle lies inside the window's shape, and the
//   controls of a crossfader or chaser panel inside that panel's plate (the panel
//   redraws its plate under them);
// - controls never overlap one another (buttons, toggles, meters, lamps, labels'
//   text, the 48 sequence slots, the 24 page toggles, the panels' plates), in the
//   Active and in the InActive sets, and each Active element sits where its InActive
//   twin does.
//
// Threads: any thread. Failure: the problems, one text each; empty when the skin keeps
// every rule.

#include <string>
#include <vector>

#include "panel/skin/skin.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] std::vector<std::string> checkSkin(const panel::skin::Skin& skin);

}  // namespace j4::tools::skinbuilder
