/*
 * Draws the mode control as a column of tab rows above the chosen page's items and routes pointer
 * input. A press on a tab row asks the ModeValue to choose that page. A press elsewhere goes to
 * the item under the pointer on the shown page, and that item then gets the drag and tick calls
 * until release. The shown page is read back from the value on each paint and press, so a
 * monitoring control follows the Cue.
 */
#include "ui/cue_widgets/mode_item.h"

#include <QPainter>

#include "ui/cue_widgets/item_paint.h"

namespace j4::ui::cue_widgets {

ModeItem::ModeItem(const QRect& rect, ItemHost& host, ModeValue value, std::vector<Page> pages)
    : ValueItem(rect, host), value_(std::move(value)), pages_(std::move(pages)) {}

const ModeItem::Page* ModeItem::page(int index) const {
    // Null for NONE (-1) or for any index past the pages, so callers skip drawing and hit-testing.
    return index >= 0 && index < static_cast<int>(pages_.size()) ? &pages_[index] : nullptr;
}

int ModeItem::pagesTop() const {
    // Uses the same formula as makeItem's `pagesAt`, so clicks that land below the tabs reach the
    // sub-items placed there.
    return rect().top() + static_cast<int>(value_.tabs().size()) * TAB_HEIGHT + 2;
}

void ModeItem::chooseTab(int index) {
    // Redraws only when choose accepted the tab, that is, an active control with an index in
    // range.
    if (value_.choose(index)) host().redraw();
}

void ModeItem::paint(QPainter& p, bool focused) const {
    const QRect r = rect();
    const int shown = shownPage();
    for (int i = 0; i < static_cast<int>(value_.tabs().size()); ++i) {
        // Each row is one pixel shorter than TAB_HEIGHT, leaving a gap line between tabs.
        const QRect tab(r.left(), r.top() + i * TAB_HEIGHT, r.width(), TAB_HEIGHT - 1);
        p.setPen(QColor(0x0B, 0x12, 0x16));
        p.setBrush(i == shown ? QColor(0x3A, 0x74, 0xB0) : PANEL_COLOUR);
        p.drawRect(tab.adjusted(0, 0, -1, -1));
        drawLabel(p, tab.adjusted(2, 0, -2, 0),
                  QString::fromStdString(value_.tabs()[static_cast<size_t>(i)].text),
                  i == shown ? QColor(Qt::white) : LABEL_COLOUR);
    }
    // Sub-items are painted unfocused; the focus frame surrounds the whole mode item.
    if (const Page* items = page(shown))
        for (const auto& item : *items) item->paint(p, false);
    if (focused) drawFocus(p, r);
}

void ModeItem::press(QPoint at) {
    // Example: top 100 with 3 tabs gives pagesTop 150. A press at y 135 gives row 2 and chooses
    // the third tab. A press at y 148, in the 2-pixel gap, gives row 3 and is rejected by the row
    // check.
    const int row = (at.y() - rect().top()) / TAB_HEIGHT;
    if (at.y() < pagesTop() && row < static_cast<int>(value_.tabs().size())) {
        chooseTab(row);
        return;
    }
    if (const Page* items = page(shownPage()))
        for (const auto& item : *items)
            if (item->rect().contains(at)) {
                // Remembered so that drag, release and tick reach this item even after the pointer
                // leaves its rectangle.
                pressed_ = item.get();
                pressed_->press(at);
                return;
            }
}

void ModeItem::drag(QPoint at) {
    if (pressed_) pressed_->drag(at);
}

void ModeItem::release() {
    if (pressed_) pressed_->release();
    // Cleared so that later drags or ticks without a new press go nowhere.
    pressed_ = nullptr;
}

int ModeItem::tickPeriodMs() const {
    // Borrows the held sub-item's period; 0 when none is held.
    return pressed_ ? pressed_->tickPeriodMs() : 0;
}

void ModeItem::tick() {
    if (pressed_) pressed_->tick();
}

}  // namespace j4::ui::cue_widgets
