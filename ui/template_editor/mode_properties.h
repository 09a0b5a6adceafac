#pragma once
// The mode dialog's rules without a toolkit: one row per page (its tab text, mode
// channel value and range), the columns an active or a monitoring control lets the
// user edit, the question before deleting pages that hold sub-controls (509), and OK:
// the values converted on the 8-bit scale (510 when one is out of range and not 0
// after correction), pages of deleted rows destroyed with their sub-controls, pages
// rebuilt in row order, a new row becoming a page only when it says something, and at
// least one page left. OK always counts as a change.
//
// Thread: the user-interface thread.

#include <string>
#include <vector>

#include "show/paged_mode_control.h"
#include "ui/template_editor/control_properties.h"

namespace j4::ui::template_editor {

enum class ModeColumn { TabText = 0, ModeValue = 1, RangeLow = 2, RangeHigh = 3 };

struct ModeRow {
    int page = -1;  // the page the row stands for; -1 for a row inserted in the dialog
    std::string tabText;
    std::string modeValue;
    std::string rangeLow;
    std::string rangeHigh;
};

struct ModeForm {
    std::string name;
    bool active = true;
    std::string offset;
    std::vector<ModeRow> rows;
};

ModeForm modeForm(const show::PagedModeControl& mode);
// Active: the mode channel value is typed; monitoring: the range. The tab text always.
bool modeColumnEditable(ModeColumn column, bool active);
// Deleting `rows` (indexes into form.rows) asks message 509 first when one of them
// stands for a page that holds a sub-control.
bool deletionAsks(const ModeForm& form, const std::vector<int>& rows,
                  const show::PagedModeControl& mode);
// The page to show after OK: the one shown before, or the last when it is gone.
int pageShownAfter(int shownBefore, const show::PagedModeControl& mode);
Applied applyMode(const ModeForm& form, show::PagedModeControl& mode);

}  // namespace j4::ui::template_editor
