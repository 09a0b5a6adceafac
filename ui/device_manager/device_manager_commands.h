#pragma once
// The Device Manager's own menu commands: the library tree's context menu and the
// channel map's. The shared File, Tools and Window commands are in
// ui/framework/command_numbers.h.

namespace j4::ui::device_manager {

enum DeviceManagerCommand : int {
    CMD_RENAME_DEVICE = 40015,
    CMD_NEW_TEMPLATE = 40017,
    CMD_EDIT_TEMPLATE = 40018,
    CMD_RENAME_ENTRY = 40019,
    CMD_NEW_FOLDER = 40078,
    CMD_DELETE_ENTRY = 40079,
    CMD_DELETE_DEVICES = 40080,
};

}  // namespace j4::ui::device_manager
