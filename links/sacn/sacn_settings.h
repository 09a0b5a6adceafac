#pragma once
// What the sACN output takes from the user's settings (key SETTINGS_KEY_SACN): the sACN
// universe of each console universe (default 1..16), the priority (default 100), the
// source name, the CID that identifies this installation to receivers, and the
// receivers to send to by unicast (none: multicast to each universe's group on the
// chosen interface).
//
// The CID is made the first time the settings are read (random, as a version 4 UUID) and
// stored, so the installation keeps one identity from run to run.
//
// Threads: the UI thread, before the output starts.
// Failure: a value that does not parse is reported in `problems` and its default used;
// a stored value is never overwritten (a CID of the wrong size stays as it is and this
// run uses a CID of its own).

#include <string>
#include <vector>

#include "links/sacn/sacn_packets.h"
#include "links/sender/universe_map.h"

namespace j4::platform {
class SettingsStore;
}

namespace j4::links {

inline constexpr const char* DEFAULT_SOURCE_NAME = "Corvanta J4";
// Unicast receivers at most (each gets every universe: one batch a receiver a tick).
inline constexpr size_t MAX_SACN_RECEIVERS = 8;

struct SacnSettings {
    UniverseMap universes = consecutiveUniverses(1);
    uint8_t priority = SACN_DEFAULT_PRIORITY;
    std::string sourceName = DEFAULT_SOURCE_NAME;
    Cid cid{};
    std::vector<uint32_t> receivers;  // IPv4, network byte order; empty: multicast
};

struct LoadedSacnSettings {
    SacnSettings settings;
    std::vector<std::string> problems;
};

// Reads the settings, making and storing the CID when there is none.
LoadedSacnSettings loadSacnSettings(platform::SettingsStore& userSettings);

// A list of IPv4 unicast addresses separated by commas and/or spaces; refused whole
// (with the reason) for a malformed address, a multicast or broadcast one, or more than
// MAX_SACN_RECEIVERS.
std::optional<std::vector<uint32_t>> parseReceivers(const std::string& text, std::string* error);

// 16 random bytes marked as a version 4 UUID.
Cid makeCid();

}  // namespace j4::links
