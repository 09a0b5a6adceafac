#pragma once
// Builds a window's tool strip: flat 16 x 16 buttons from a list of (icon, command)
// pairs, a pair of two zeros standing for a separator; each button's tooltip is the
// string-table text with the command's number, and a click calls `onCommand` with it.
// Returns the strip's height, which the window places its content below.

#include <QIcon>
#include <functional>
#include <vector>

class QToolBar;

namespace j4::ui {

struct ToolbarItem {
    int icon = 0;     // picture number of the command's icon; 0 with command 0: separator
    int command = 0;  // command number
};

int buildToolbar(QToolBar& toolbar, const std::vector<ToolbarItem>& items,
                 const std::function<QIcon(int icon)>& iconFor,
                 const std::function<void(int command)>& onCommand);

}  // namespace j4::ui
