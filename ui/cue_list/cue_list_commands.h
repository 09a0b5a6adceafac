#pragma once
// The commands of the Cue List's Edit menu and context menu. Cut, Copy, Paste, Delete
// and Insert carry the numbers the other editors give the same commands; Edit Cue is
// the console's shared CMD_EDIT_CUE.

#include "ui/framework/command_numbers.h"

namespace j4::ui::cue_list {

enum CueListCommand : int {
    CMD_CUT = 40030,
    CMD_COPY = 40031,
    CMD_PASTE = 40032,
    CMD_DELETE = 40033,
    CMD_INSERT_CUE = 40075,
    CMD_EDIT_CUE = ui::CMD_EDIT_CUE,
    CMD_DUPLICATE_CUE = 40083,
};

}  // namespace j4::ui::cue_list
