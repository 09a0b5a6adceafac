/*
 * Derives each tab's frame and part positions from its index alone, maps a header click to a tab
 * or its check box, and decides what a tab click should do.
 */
#include "ui/event_list/header_layout.h"

namespace j4::ui::event_list {

Box tabFrame(int tab, bool selected) {
    const int left = TAB_WIDTH * tab;
    if (!selected) return {left, TAB_TOP, left + TAB_WIDTH, HEADER_HEIGHT};
    // The selected tab grows 2 pixels left, right and upward; its bottom stays on the header's
    // bottom edge.
    return {left - 2, TAB_TOP - 2, left + TAB_WIDTH + 2, HEADER_HEIGHT};
}

TabParts tabParts(int tab) {
    const int x = TAB_WIDTH * tab, y = TAB_TOP;
    return {x + 10, y + 5,  Box{x + 11, y + 21, x + 27, y + 37},
            x + 28, y + 21, Box{x + 83, y + 8, x + 99, y + 24}};
}

HeaderHit hitHeader(int x, int y) {
    if (x < 0 || y < 0 || y >= HEADER_HEIGHT || x >= TAB_WIDTH * TAB_COUNT) return {};
    // For example, x = 230 gives tab 2, since 230 / 105 = 2.
    const int tab = x / TAB_WIDTH;
    // The check box is tested before the tab fallback, so a click on it never counts as a tab
    // click.
    if (tabParts(tab).checkBox.contains(x, y)) return {HeaderHit::CheckBox, tab};
    return {HeaderHit::Tab, tab};
}

TabSelection selectTab(int clicked, int selected, common::ClockState state) {
    if (clicked < 0 || clicked >= TAB_COUNT || clicked == selected) return {};
    return {true, state == common::ClockState::Recording};
}

}  // namespace j4::ui::event_list
