/*
 * Reads the OLA output's server address, port and universe map from the user's settings on top of
 * the OlaSettings defaults. A value that is absent keeps its default; a value that does not parse
 * adds a line to problems and also keeps its default. The timeout and retry pacing are not read
 * here.
 */
#include "links/ola/ola_settings.h"

#include <arpa/inet.h>

#include "common/settings_names.h"
#include "platform/settings_store.h"

namespace j4::links {

LoadedOlaSettings loadOlaSettings(const platform::SettingsStore& userSettings) {
    LoadedOlaSettings loaded;
    OlaSettings& s = loaded.settings;
    const std::string key = common::SETTINGS_KEY_OLA;
    const auto problem = [&](const char* value, const std::string& why) {
        loaded.problems.push_back(std::string("OLA ") + value + ": " + why);
    };
    // An empty string keeps the default address without reporting a problem.
    if (auto text = userSettings.readString(key, common::SETTING_OLA_SERVER);
        text && !text->empty()) {
        in_addr a{};
        // The zero address is refused as well as text that does not parse.
        if (::inet_pton(AF_INET, text->c_str(), &a) == 1 && a.s_addr != 0)
            s.server = a.s_addr;
        else
            problem(common::SETTING_OLA_SERVER, "\"" + *text + "\" is not an IPv4 address");
    }
    if (auto port = userSettings.readNumber(key, common::SETTING_OLA_PORT)) {
        if (*port >= 1 && *port <= 65535)
            s.port = static_cast<uint16_t>(*port);
        else
            problem(common::SETTING_OLA_PORT, std::to_string(*port) + " is not a port");
    }
    if (auto text = userSettings.readString(key, common::SETTING_UNIVERSES)) {
        // OLA universes may be anything from 0 to OLA_HIGHEST_UNIVERSE, the whole uint32 range.
        ParsedUniverseMap parsed = parseUniverseMap(*text, 0, OLA_HIGHEST_UNIVERSE);
        if (parsed.map)
            s.universes = *parsed.map;
        else
            problem(common::SETTING_UNIVERSES, parsed.error);
    }
    return loaded;
}

}  // namespace j4::links
