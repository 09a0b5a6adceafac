#pragma once
// What the console and the performance panel agree on: where the console publishes the
// exchange file (user settings), the panel's files in the user's runtime folder, and
// the numbers of the messages that travel over the panel's socket.

#include <cstdint>

namespace j4::common {

// The panel's settings key and the value that names the current exchange file.
inline constexpr const char* PANEL_SETTINGS_KEY = "Software\\Corvanta\\Quelvo";
inline constexpr const char* SETTING_EXCHANGE_FILE = "J4 Temp-File";

// In the user's private runtime folder (platform/private_runtime.h).
inline constexpr const char* PANEL_SOCKET_NAME = "quelvo.sock";
inline constexpr const char* PANEL_INSTANCE_LOCK_NAME = "quelvo.lock";
inline constexpr const char* EXCHANGE_FILE_PREFIX = "quelvo-exchange-";

// Messages to the panel. The console sends RELOAD (a new exchange file is ready) and
// CLOSE (the console is closing); the panel posts the other two to itself on its way
// out: CLOSE ends its dialogs and posts CLOSE_AGAIN, which ends them again and posts
// DESTROY, which ends the program.
inline constexpr uint32_t PANEL_MSG_RELOAD = 1224;
inline constexpr uint32_t PANEL_MSG_CLOSE = 1225;
inline constexpr uint32_t PANEL_MSG_CLOSE_AGAIN = 1226;
inline constexpr uint32_t PANEL_MSG_DESTROY = 1227;
// Sent by a second start of the panel to the running one: come to the front (restored
// when minimised). The second start then ends.
inline constexpr uint32_t PANEL_MSG_SHOW = 1228;

// The panel's messages about its life cycle (shown with the caption PANEL_CAPTION).
inline constexpr const char* PANEL_TEXT_ERROR_LOADING = "Error loading show file.";
inline constexpr const char* PANEL_TEXT_UNKNOWN_ERROR = "Unknown Internal Error.";
inline constexpr const char* PANEL_TEXT_ALREADY_RUNNING = "Quelvo is already running.";
// Asked (Yes/No) before the panel closes at the user's request.
inline constexpr const char* PANEL_TEXT_CLOSE_QUESTION =
    "Do you really want to close the Quelvo? This will stop all chasers.";

// The panel's user settings (under PANEL_SETTINGS_KEY): the MIDI input it listens to.
inline constexpr const char* SETTING_MIDI_PORT = "MIDI Port";        // device name; "" = none
inline constexpr const char* SETTING_MIDI_MAP = "MIDI Map";          // 0, 1 or 2
inline constexpr const char* SETTING_MIDI_CHANNEL = "MIDI Channel";  // 0..15

// The panel's dialogs' messages (warning icon, caption PANEL_CAPTION).
inline constexpr const char* PANEL_TEXT_NOTHING_TO_SAVE =
    "None of the checkboxes are set. Please select at least one value to save to the "
    "sequence.";
inline constexpr const char* PANEL_TEXT_BAD_PICTURE =
    "Error reading image file. Make sure that the path is valid and that the bitmap is a "
    "supported bitmap format.";
inline constexpr const char* PANEL_TEXT_SAVE_FAILED = "Error saving sequence to file.";
inline constexpr const char* PANEL_TEXT_SUBMASTERS_NOT_SAVED =
    "Error saving the submaster cues to file.";
inline constexpr const char* PANEL_TEXT_NO_PLUGINS = "No BPM Plug-in modules were detected.";
inline constexpr const char* PANEL_TEXT_PLUGIN_NOT_LOADED =
    "The selected BPM Plug-in could not be loaded.";
inline constexpr const char* PANEL_TEXT_NO_MIDI_PORTS =
    "No MIDI Input ports detected.  Ports must be properly installed prior to running "
    "Quelvo.";
inline constexpr const char* PANEL_TEXT_MIDI_NOT_OPENED =
    "The specified MIDI Input could not be opened.  It may be in use by another "
    "application.";

// A skin that does not load: at start (then PANEL_TEXT_UNKNOWN_ERROR) or when chosen.
inline constexpr const char* PANEL_TEXT_ERROR_LOADING_SKIN = "Error loading skin file.";

// Values of PANEL_SETTINGS_KEY. Machine scope (written by the installation): the skin
// folder, the file pattern of skins in it, the skin to fall back to, the address of more
// skins, the manual's file (relative to the program's folder). User scope: the file name
// of the skin in use.
inline constexpr const char* SETTING_SKIN_PATH = "Skin Path";
inline constexpr const char* SETTING_SKIN_EXTENSION = "Skin Extension";
inline constexpr const char* SETTING_DEFAULT_SKIN = "Default Skin";
inline constexpr const char* SETTING_SKIN_ONLINE_LOCATION = "Skin Online Location";
inline constexpr const char* SETTING_MANUAL_FILE = "Manual Filename";
inline constexpr const char* SETTING_CURRENT_SKIN = "Current Skin";
// Without those machine settings: the skins the suite ships, and the one to fall back to.
inline constexpr const char* DEFAULT_SKIN_PATTERN = "*.qsk";
inline constexpr const char* DEFAULT_SKIN_FILE = "Graphite.qsk";

}  // namespace j4::common
