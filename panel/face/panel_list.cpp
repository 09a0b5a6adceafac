/*
 * Builds the window's panel array, making each panel on the one shared context. Each panel goes at
 * the index the list header's constants give, so the window's dispatch by index reaches the
 * intended panel.
 */
#include "panel/face/panel_list.h"

#include "panel/face/chaser_panel.h"
#include "panel/face/crossfader_panel.h"
#include "panel/face/general_panel.h"
#include "panel/face/grandmaster_panel.h"
#include "panel/face/pages_panel.h"
#include "panel/face/random_panel.h"
#include "panel/face/sequences_panel.h"

namespace j4::panel::face {

// The context must already have a skin. Panels keep a reference to it, so it must outlive the
// list.
PanelList makePanels(PanelContext& context) {
    PanelList list;
    list[GENERAL_PANEL] = std::make_unique<GeneralPanel>(context);
    list[GRANDMASTER_PANEL] = std::make_unique<GrandmasterPanel>(context);
    list[RANDOM_PANEL] = std::make_unique<RandomPanel>(context);
    list[SEQUENCES_PANEL] = std::make_unique<SequencesPanel>(context);
    list[PAGES_PANEL] = std::make_unique<PagesPanel>(context);
    // crossfaderPanel(q) is 5 + q and chaserPanel(i) is 7 + i. Each loop fills consecutive slots
    // from its base, and each panel is told which crossfader or chaser it shows.
    for (int q = 0; q < CROSSFADER_COUNT; ++q)
        list[crossfaderPanel(q)] = std::make_unique<CrossfaderPanel>(context, q);
    for (int i = 0; i < CHASER_COUNT; ++i)
        list[chaserPanel(i)] = std::make_unique<ChaserPanel>(context, i);
    return list;
}

}  // namespace j4::panel::face
