/*
 * Reads the interface address from the user's settings and keeps the loopback default when the
 * value is missing or empty.
 */
#include "links/sender/network_settings.h"

#include "platform/settings_store.h"

namespace j4::links {

NetworkSettings loadNetworkSettings(const platform::SettingsStore& userSettings) {
    NetworkSettings s;
    if (auto v = userSettings.readString(SETTINGS_KEY, NETWORK_INTERFACE_VALUE); v && !v->empty())
        s.interfaceAddress = *v;
    return s;
}

}  // namespace j4::links
