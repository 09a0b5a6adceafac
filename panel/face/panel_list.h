#pragma once
// The window's eleven panels in the order its dispatch uses: [0] General,
// [1] Grandmaster, [2] Random, [3] Sequences, [4] Pages, [5], [6] the crossfader panels
// of crossfaders 0 and 1, [7..10] the chaser panels of chasers 0..3.
//
// Window thread; made once per window, after its context has a skin.

#include <array>
#include <memory>

#include "panel/face/panel.h"

namespace j4::panel::face {

inline constexpr int PANEL_COUNT = 11;
inline constexpr int GENERAL_PANEL = 0;
inline constexpr int GRANDMASTER_PANEL = 1;
inline constexpr int RANDOM_PANEL = 2;
inline constexpr int SEQUENCES_PANEL = 3;
inline constexpr int PAGES_PANEL = 4;
constexpr int crossfaderPanel(int q) {
    return 5 + q;
}
constexpr int chaserPanel(int i) {
    return 7 + i;
}

using PanelList = std::array<std::unique_ptr<Panel>, PANEL_COUNT>;

PanelList makePanels(PanelContext& context);

}  // namespace j4::panel::face
