#pragma once
// The commands of the Cue Editor's own menu. Insert is the console's shared Insert
// number (ui/framework/command_numbers.h); the rest are the editor's.

#include "ui/framework/command_numbers.h"

namespace j4::ui::cue_editor {

enum CueEditorCommand : int {
    CMD_ADD_REMOVE_DEVICES = 40035,
    CMD_NEXT_CUE = 40036,
    CMD_PREVIOUS_CUE = 40037,
    CMD_GOTO_CUE = 40038,
    CMD_INSERT_CUE = ui::CMD_INSERT,
    CMD_DUPLICATE_CUE = 40083,
};

// Tab left the control area's first or last item: the editor focuses its tree.
inline constexpr int UM_CONTROL_AREA_LEFT = 1124;

}  // namespace j4::ui::cue_editor
