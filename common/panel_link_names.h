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

// The panel's messages about its life cycle (shown with the caption PANEL_CAPTION).
inline constexpr const char* PANEL_TEXT_ERROR_LOADING = "Error loading show file.";
inline constexpr const char* PANEL_TEXT_UNKNOWN_ERROR = "Unknown Internal Error.";
inline constexpr const char* PANEL_TEXT_ALREADY_RUNNING = "Quelvo is already running.";
// Asked (Yes/No) before the panel closes at the user's request.
inline constexpr const char* PANEL_TEXT_CLOSE_QUESTION =
    "Do you really want to close the Quelvo? This will stop all chasers.";

}  // namespace j4::common
