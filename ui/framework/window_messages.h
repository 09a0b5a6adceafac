#pragma once
// The messages the console's windows exchange: posted to the main window, or broadcast
// to every registered window through the WindowRegistry. The numbers are the protocol
// between the windows and stay as they are.

namespace j4::ui {

enum WindowMessage : int {
    UM_MENU_STATE = 1324,            // menu, item: a window asks the state of a shared item
    UM_OPEN_CUE_EDITOR = 1424,       // Cue number: open or retarget the Cue Editor
    UM_OPEN_TEMPLATE_EDITOR = 1425,  // folder, Template: open the Template Editor
    UM_OPEN_SHOW_PATH = 1474,        // path: automation asks the main window to open a show
    UM_DEVICES_ADDED = 1524,
    UM_DEVICES_DELETED = 1525,
    UM_DEVICE_MOVED = 1526,
    UM_DEVICE_RENAMED = 1527,
    UM_CUES_CHANGED = 1528,  // the set of Cues, their numbers or names changed
    UM_CUE_DELETED = 1529,   // the Cue List deleted a Cue
    UM_LIVE_REFRESH = 1530,  // Cue names may have changed: redraw live controls and lists
    UM_TEMPLATE_ADDED = 1531,
    UM_TEMPLATE_DELETED = 1532,
    UM_TEMPLATE_RENAMED = 1533,
    UM_FOLDER_ADDED = 1534,
    UM_FOLDER_DELETED = 1535,
    UM_FOLDER_RENAMED = 1536,
    UM_EDIT_CUE = 1537,          // Cue number: a window asks for the Cue Editor
    UM_EDIT_TEMPLATE = 1538,     // folder, Template: a window asks for the Template Editor
    UM_RENDER_RESET = 1539,      // the drawing surface was made anew: redraw everything
    UM_TITLE_CHANGED = 1540,     // the show's file name changed: re-title
    UM_SHOW_REPLACED = 1541,     // the whole show was replaced
    UM_VISUALIZER_VALUE = 1542,  // channel index, value: a level came from the visualizer
};

}  // namespace j4::ui
