#pragma once
// The commands of the Cue List's Edit menu and context menu that only it has. Cut, Copy,
// Paste, Delete, Insert and Edit Cue are the console's (ui/framework/command_numbers.h).

#include "ui/framework/command_numbers.h"

namespace j4::ui::cue_list {

enum CueListCommand : int {
    CMD_INSERT_CUE = ui::CMD_INSERT,
    CMD_DUPLICATE_CUE = 40083,
};

}  // namespace j4::ui::cue_list
