/*
 * Builds the sACN output's settings from the user's settings store, plus two helpers. makeCid
 * makes a random version 4 UUID. parseReceivers turns a list of text addresses into unicast IPv4
 * addresses, or refuses the whole list. loadSacnSettings reads each value under the sACN key. When
 * a value is absent it keeps the default; when a value is bad it keeps the default and adds a line
 * to problems. The CID is read from the store, or made and written back when none is stored.
 */
#include "links/sacn/sacn_settings.h"

#include <arpa/inet.h>
#include <sys/random.h>

#include <random>

#include "common/settings_names.h"
#include "platform/settings_store.h"

namespace j4::links {

Cid makeCid() {
    Cid cid{};
    // If getrandom fails or returns fewer than 16 bytes, all 16 bytes are redrawn from
    // std::random_device.
    if (::getrandom(cid.data(), cid.size(), 0) != static_cast<ssize_t>(cid.size())) {
        std::random_device device;
        for (uint8_t& b : cid) b = static_cast<uint8_t>(device());
    }
    // The high nibble of byte 6 is set to 4. For example, 0x9c becomes 0x4c.
    cid[6] = static_cast<uint8_t>((cid[6] & 0x0F) | 0x40);  // version 4
    cid[8] = static_cast<uint8_t>((cid[8] & 0x3F) | 0x80);  // the UUID variant
    return cid;
}

std::optional<std::vector<uint32_t>> parseReceivers(const std::string& text, std::string* error) {
    std::vector<uint32_t> receivers;
    const bool parsed = forEachListEntry(text, [&](std::string_view view) {
        const std::string entry(view);
        in_addr a{};
        if (::inet_pton(AF_INET, entry.c_str(), &a) != 1) {
            *error = "\"" + entry + "\" is not an IPv4 address";
            return false;
        }
        // Converted to host order so the octet tests below can read the address as a number.
        const uint32_t host = ntohl(a.s_addr);
        // Only unicast: a broadcast or a multicast address would reach more than the
        // receiver the user named.
        if (host == 0 || host == 0xFFFFFFFFu || (host >> 28) == 0xE || (host & 0xFF) == 0xFF) {
            *error = entry + " is not the address of one receiver";
            return false;
        }
        // Checked before the push, so a ninth address refuses the whole list.
        if (receivers.size() == MAX_SACN_RECEIVERS) {
            *error = "more than " + std::to_string(MAX_SACN_RECEIVERS) + " receivers";
            return false;
        }
        // Kept in network byte order, as SacnSettings::receivers holds it.
        receivers.push_back(a.s_addr);
        return true;
    });
    if (!parsed) return std::nullopt;
    return receivers;
}

LoadedSacnSettings loadSacnSettings(platform::SettingsStore& userSettings) {
    LoadedSacnSettings loaded;
    SacnSettings& s = loaded.settings;
    const std::string key = common::SETTINGS_KEY_SACN;
    const auto problem = [&](const char* value, const std::string& why) {
        loaded.problems.push_back(std::string("sACN ") + value + ": " + why);
    };
    if (auto text = userSettings.readString(key, common::SETTING_UNIVERSES)) {
        ParsedUniverseMap parsed =
            parseUniverseMap(*text, SACN_LOWEST_UNIVERSE, SACN_HIGHEST_UNIVERSE);
        if (parsed.map)
            s.universes = *parsed.map;
        else
            problem(common::SETTING_UNIVERSES, parsed.error);
    }
    if (auto priority = userSettings.readNumber(key, common::SETTING_PRIORITY)) {
        if (*priority <= SACN_MAX_PRIORITY)
            s.priority = static_cast<uint8_t>(*priority);
        else
            problem(common::SETTING_PRIORITY, std::to_string(*priority) + " is above 200");
    }
    // An empty stored name keeps the default name.
    if (auto name = userSettings.readString(key, common::SETTING_SOURCE_NAME);
        name && !name->empty())
        s.sourceName = std::string(sourceNamePrefix(*name));
    if (auto text = userSettings.readString(key, common::SETTING_RECEIVERS)) {
        std::string error;
        if (auto receivers = parseReceivers(*text, &error))
            s.receivers = std::move(*receivers);
        else
            problem(common::SETTING_RECEIVERS, error);
    }
    const auto stored = userSettings.readBinary(key, common::SETTING_SACN_CID);
    // Only a value of exactly 16 bytes is taken as the CID.
    if (stored && stored->size() == CID_BYTES) {
        std::copy(stored->begin(), stored->end(), s.cid.begin());
    } else {
        s.cid = makeCid();
        // A stored CID of the wrong size is left untouched. Only a missing CID is written. If the
        // write fails, this run still uses the new CID.
        if (stored)
            problem(common::SETTING_SACN_CID, "holds " + std::to_string(stored->size()) +
                                                  " bytes, not 16; this run uses a CID of its own");
        else if (!userSettings.writeBinary(key, common::SETTING_SACN_CID,
                                           std::vector<uint8_t>(s.cid.begin(), s.cid.end())))
            problem(common::SETTING_SACN_CID, "cannot be stored; this run uses a CID of its own");
    }
    return loaded;
}

}  // namespace j4::links
