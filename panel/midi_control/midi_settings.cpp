/*
 * Reads, writes and trims the stored MIDI input choice; any stored value that is missing or out of
 * range reads back as its default.
 */
#include "panel/midi_control/midi_settings.h"

#include "common/panel_link_names.h"

namespace j4::panel::midi_control {

namespace {
// A two-character number plus " - " makes five characters.
constexpr size_t LABEL_PREFIX = 5;  // "NN - "
}

MidiSettings readMidiSettings(const platform::SettingsStore& user) {
    MidiSettings s;
    const char* key = common::PANEL_SETTINGS_KEY;
    s.port = user.readString(key, common::SETTING_MIDI_PORT).value_or("");
    const uint32_t map = user.readNumber(key, common::SETTING_MIDI_MAP).value_or(0);
    // Any value from MIDI_MAP_COUNT (3) up falls back to map 0.
    s.map = map < MIDI_MAP_COUNT ? static_cast<MidiMap>(map) : MidiMap::Notes;
    const uint32_t channel = user.readNumber(key, common::SETTING_MIDI_CHANNEL).value_or(0);
    s.channel = channel < MIDI_CHANNEL_COUNT ? static_cast<int>(channel) : 0;
    return s;
}

bool writeMidiSettings(platform::SettingsStore& user, const MidiSettings& s) {
    const char* key = common::PANEL_SETTINGS_KEY;
    bool ok = user.writeString(key, common::SETTING_MIDI_PORT, s.port);
    // The write comes before `&& ok`, so every value is still attempted after an earlier failure.
    ok = user.writeNumber(key, common::SETTING_MIDI_MAP, static_cast<uint32_t>(s.map)) && ok;
    ok =
        user.writeNumber(key, common::SETTING_MIDI_CHANNEL, static_cast<uint32_t>(s.channel)) && ok;
    return ok;
}

std::string deviceName(const std::string& portLabel) {
    // Strictly greater, so a label of exactly five characters also gives "".
    return portLabel.size() > LABEL_PREFIX ? portLabel.substr(LABEL_PREFIX) : std::string();
}

}  // namespace j4::panel::midi_control
