/*
 * Turns the mode dialog's text rows into a paged mode control's pages. modeForm builds one row per
 * existing page, remembering its page index. applyMode first converts every row with convertRow
 * and refuses the whole form if any value is invalid, before touching the control. It then takes
 * all pages out, reuses a page for the first row naming it, keeps new rows only when they hold
 * something, and installs the rebuilt list.
 */
#include "ui/template_editor/mode_properties.h"

#include <algorithm>

#include "common/string_table.h"

namespace j4::ui::template_editor {

namespace {

// uint8_t is enough because convertDmxValue on the 8-bit scale only yields 0..255.
struct RowValues {
    uint8_t modeValue = 0, rangeLow = 0, rangeHigh = 0;
};

// Step 2 of OK: false when a value is out of range and does not come out as 0.
bool convertRow(const ModeRow& row, bool active, RowValues& out) {
    if (active) {
        const DmxValue v = convertDmxValue(row.modeValue, DmxScale::Bits8);
        // A corrected value is accepted only when it came out as 0. "-5" becomes 0 with an error
        // and passes; "300" becomes 255 with an error and is refused.
        if (v.error && v.value != 0) return false;
        out.modeValue = static_cast<uint8_t>(v.value);
        return true;
    }
    const DmxValue low = convertDmxValue(row.rangeLow, DmxScale::Bits8);
    // The high value is read only when the low one was clean: a negative low leaves
    // both at 0 without a message.
    const DmxValue high = low.error ? DmxValue{} : convertDmxValue(row.rangeHigh, DmxScale::Bits8);
    // The row is refused when either value was corrected and the pair is not all zero.
    if ((low.error || high.error) && (low.value != 0 || high.value != 0)) return false;
    out.rangeLow = static_cast<uint8_t>(low.value);
    out.rangeHigh = static_cast<uint8_t>(high.value);
    return true;
}

}  // namespace

ModeForm modeForm(const show::PagedModeControl& mode) {
    ModeForm f;
    f.name = mode.name();
    f.active = mode.active();
    f.offset = numberText(mode.channelOffset());
    const auto& pages = mode.pages();
    // The page index stored in each row lets applyMode and deletionAsks find the page after rows
    // are reordered, inserted or deleted.
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        f.rows.push_back({i, pages[i].tabText, numberText(pages[i].modeValue),
                          numberText(pages[i].rangeLow), numberText(pages[i].rangeHigh)});
    return f;
}

bool modeColumnEditable(ModeColumn column, bool active) {
    switch (column) {
        case ModeColumn::TabText:
            return true;
        case ModeColumn::ModeValue:
            return active;
        case ModeColumn::RangeLow:
        case ModeColumn::RangeHigh:
            return !active;
    }
    return false;
}

bool deletionAsks(const ModeForm& form, const std::vector<int>& rows,
                  const show::PagedModeControl& mode) {
    const auto& pages = mode.pages();
    for (int r : rows) {
        // Indexes outside the form and rows inserted in the dialog (page -1) never ask.
        if (r < 0 || r >= static_cast<int>(form.rows.size())) continue;
        const int page = form.rows[r].page;
        if (page >= 0 && page < static_cast<int>(pages.size()) && !pages[page].controls.empty())
            return true;
    }
    return false;
}

int pageShownAfter(int shownBefore, const show::PagedModeControl& mode) {
    const int last = static_cast<int>(mode.pages().size()) - 1;
    // With no pages, last is -1 and the result is 0.
    return std::clamp(shownBefore, 0, std::max(last, 0));
}

Applied applyMode(const ModeForm& form, show::PagedModeControl& mode) {
    // Every row is converted before the control is changed, so a refusal leaves the control
    // exactly as it was.
    std::vector<RowValues> values(form.rows.size());
    for (size_t i = 0; i < form.rows.size(); ++i)
        if (!convertRow(form.rows[i], form.active, values[i]))
            return {common::MSG_MODE_VALUE_INVALID, false};

    mode.setActive(form.active);
    (void)mode.setChannelOffset(parseOffset(form.offset));
    mode.setName(form.name);

    // Pages whose rows are gone are destroyed with their sub-controls when `old` goes.
    auto old = mode.takePages();
    std::vector<bool> taken(old.size(), false);
    std::vector<show::ModePage> pages;
    for (size_t i = 0; i < form.rows.size(); ++i) {
        const ModeRow& row = form.rows[i];
        const RowValues& v = values[i];
        show::ModePage page;
        // The taken flags let only the first row naming a page reuse it. A later row with the same
        // index is handled like an inserted one.
        const bool existing = row.page >= 0 && row.page < static_cast<int>(old.size()) &&
                              !taken[static_cast<size_t>(row.page)];
        if (existing) {
            taken[static_cast<size_t>(row.page)] = true;
            page = std::move(old[static_cast<size_t>(row.page)]);
        } else {
            const bool says =
                !row.tabText.empty() ||
                (form.active ? v.modeValue != 0 : (v.rangeLow != 0 || v.rangeHigh != 0));
            if (!says) continue;
        }
        page.tabText = row.tabText;
        // The column the current mode does not use is stored as 0.
        page.modeValue = form.active ? v.modeValue : 0;
        page.rangeLow = form.active ? 0 : v.rangeLow;
        page.rangeHigh = form.active ? 0 : v.rangeHigh;
        pages.push_back(std::move(page));
    }
    // A default page keeps at least one page when every row was deleted or empty.
    if (pages.empty()) pages.emplace_back();
    mode.setPages(std::move(pages));
    return {0, true};
}

}  // namespace j4::ui::template_editor
