#pragma once
// The numbers of the console's menu commands. The windows' menus, tool strips and
// accelerators carry them, and a window hands the shared ones (show files, Snapshot,
// the Window and Tools menus) to the main window unchanged, so every window means the
// same thing by a number.

namespace j4::ui {

enum Command : int {
    CMD_NEW_SHOW = 40020,
    CMD_OPEN_SHOW = 40021,
    CMD_CLOSE_WINDOW = 40022,  // a child window's own Close
    // The editors' Edit menus give these the same numbers.
    CMD_CUT = 40030,
    CMD_COPY = 40031,
    CMD_PASTE = 40032,
    CMD_DELETE = 40033,
    CMD_INSERT = 40075,  // Insert Cue in the Cue List, Insert Event in the event table
    CMD_SAVE = 40023,
    CMD_SAVE_AS = 40024,
    CMD_EXIT = 40026,
    CMD_EDIT_CUE = 40047,
    CMD_EVENT_LIST = 40044,
    CMD_DEVICE_MANAGER = 40045,
    CMD_CUE_LIST = 40046,
    CMD_ASSIGN_CUE = 40065,
    CMD_FLASH = 40118,
    CMD_LATCH = 40119,
    CMD_SOLO = 40120,
    CMD_ABOUT = 40121,
    CMD_DMX_INPUT = 40127,
    CMD_MAIN = 40128,
    CMD_CUE_EDITOR = 40129,
    CMD_TEMPLATE_EDITOR = 40130,
    CMD_SNAPSHOT = 40132,
    CMD_CLEAR_ALL = 40133,
    CMD_CLEAR_SUBMASTERS = 40134,
    CMD_CLEAR_XY = 40135,
    CMD_MANUAL = 40138,
    CMD_VISUALIZER_LINK = 40139,
    CMD_VJ_LINK = 40140,
    CMD_PANEL = 40141,
    CMD_ARTNET_OUTPUT = 40142,
    CMD_SACN_OUTPUT = 40143,
    CMD_OLA_OUTPUT = 40144,
};

// Load Preset n and Save Preset n (n = 1..24): the first twelve and the second twelve
// have separate ranges of numbers.
constexpr int loadPresetCommand(int n) {
    return n <= 8 ? 40048 + n : 40083 + (n - 8);
}
constexpr int savePresetCommand(int n) {
    return n <= 8 ? 40056 + n : 40099 + (n - 8);
}

}  // namespace j4::ui
