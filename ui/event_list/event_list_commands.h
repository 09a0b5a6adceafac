#pragma once
// The numbers of the Event List window's own menu commands (the shared File, Tools and
// Window commands are in ui/framework/command_numbers.h; the Edit menu's are the event
// table's).

namespace j4::ui::event_list {

enum EventListCommand : int {
    CMD_PLAY = 40004,
    CMD_STOP = 40005,
    CMD_RECORD = 40006,
    CMD_MODE_INTERNAL = 40039,  // Timecode 40040, Step 40041: CMD_MODE_INTERNAL + mode
    CMD_SET_TIME = 40122,
    CMD_DISABLE_LIST = 40123,  // Event List 1; lists 2..4 follow
};

constexpr int modeCommand(int mode) {
    return CMD_MODE_INTERNAL + mode;
}
constexpr int disableListCommand(int list) {
    return CMD_DISABLE_LIST + list;
}

}  // namespace j4::ui::event_list
