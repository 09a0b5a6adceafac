#pragma once
// The menu commands the event table carries out: its Edit menu and context menu, and
// the Event List window's Assign Record Keys and Timecode Settings. Cut, Copy, Paste and
// Delete are the console's (ui/framework/command_numbers.h).

#include "ui/framework/command_numbers.h"

namespace j4::ui::event_table {

enum TableCommand : int {
    CMD_SPLIT_FADE = 40014,
    CMD_SET_NEXT_MARKER = 40042,
    CMD_ASSIGN_RECORD_KEYS = 40043,
    CMD_INSERT_EVENT = ui::CMD_INSERT,
    CMD_LOOP = 40081,
    CMD_SET_CURRENT_MARKER = 40082,
    CMD_TIMECODE_SETTINGS = 40117,
    CMD_STOP_FLAG = 40137,
};

}  // namespace j4::ui::event_table
