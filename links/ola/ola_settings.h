#pragma once
// What the OLA output takes from the user's settings (key SETTINGS_KEY_OLA): the olad to
// send to (its IPv4 address and RPC port, default 127.0.0.1:9010) and the OLA universe
// of each console universe (default console universe u -> OLA universe u), plus the
// pacing of its reconnection.
//
// Threads: the UI thread, before the output starts.
// Failure: a value that does not parse is reported in `problems` and its default used;
// the stored value stays as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "links/sender/universe_map.h"

namespace j4::platform {
class SettingsStore;
}

namespace j4::links {

inline constexpr uint16_t OLA_DEFAULT_PORT = 9010;
inline constexpr long OLA_HIGHEST_UNIVERSE = 0xFFFFFFFFL;

struct OlaSettings {
    uint32_t server = 0x0100007f;  // 127.0.0.1, network byte order
    uint16_t port = OLA_DEFAULT_PORT;
    UniverseMap universes = consecutiveUniverses(1);
    // How long a connection attempt may take before it counts as failed.
    int connectTimeoutMs = 2000;
    // The pause after a failed attempt doubles from the first to the longest.
    int firstRetryMs = 500;
    int longestRetryMs = 8000;
};

struct LoadedOlaSettings {
    OlaSettings settings;
    std::vector<std::string> problems;
};

LoadedOlaSettings loadOlaSettings(const platform::SettingsStore& userSettings);

}  // namespace j4::links
