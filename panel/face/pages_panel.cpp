/*
 * Runs the Pages panel: the page toggles come first, then the left and right step buttons, and
 * every press sets the sequence bank's current page under the engine lock. readEngine copies the
 * current page so button() can show the selected toggle without the lock.
 */
#include "panel/face/pages_panel.h"

#include <algorithm>

#include "panel/engine/sequence.h"
#include "panel/face/panel_context.h"

namespace j4::panel::face {

namespace {
// Controls 0..23 are the page toggles.
constexpr int LEFT = skin::PAGE_COUNT;
constexpr int RIGHT = skin::PAGE_COUNT + 1;
constexpr int COUNT = skin::PAGE_COUNT + 2;
}  // namespace

PagesPanel::PagesPanel(PanelContext& context) : ButtonPanel(context, COUNT) {}

const skin::SkinButton& PagesPanel::button(int i) const {
    const skin::Skin& s = context().skin();
    if (i == LEFT) return s.general.pagesLeft;
    if (i == RIGHT) return s.general.pagesRight;
    return buttonOf(s.pages.page[static_cast<size_t>(i)], i == page_);
}

int PagesPanel::controlForKey(int key, Modifiers modifiers) const {
    if (key != Qt::Key_Tab) return -1;
    // Only Tab is mapped: Shift+Tab steps left, plain Tab steps right.
    return modifiers.shift ? LEFT : RIGHT;
}

bool PagesPanel::press(int i, Modifiers, bool) {
    auto access = context().engine().lock();
    SequenceBank& bank = access.sequences();
    const int page = bank.currentPage();
    // Steps are clamped, so Left on page 0 and Right on the last page set the same page again; a
    // toggle sets its own index.
    if (i == LEFT)
        bank.setCurrentPage(std::max(0, page - 1));
    else if (i == RIGHT)
        bank.setCurrentPage(std::min(SEQUENCE_PAGES - 1, page + 1));
    else
        bank.setCurrentPage(i);
    return false;
}

void PagesPanel::readEngine() {
    page_ = context().engine().lock().sequences().currentPage();
}

}  // namespace j4::panel::face
