/*
 * Makes the text lines of the choice boxes and maps stored values to line indexes. The plug-in and
 * input lists put NONE_LINE first, so an entry's line is its index plus one.
 */
#include "panel/dialogs/choice_lines.h"

#include "panel/midi_control/midi_settings.h"

namespace j4::panel::dialogs {

std::vector<std::string> pluginLines(const std::vector<PluginEntry>& plugins) {
    std::vector<std::string> lines{NONE_LINE};
    for (const PluginEntry& p : plugins) lines.push_back(p.info);
    return lines;
}

int pluginLine(int current, size_t pluginCount) {
    return current >= 0 && static_cast<size_t>(current) < pluginCount ? current + 1 : 0;
}

std::vector<std::string> midiMapLines() {
    return {"0 - Notes", "1 - CC Values", "2 - Program Changes"};
}

std::vector<std::string> midiChannelLines() {
    std::vector<std::string> lines;
    // Channels start at 1, so a line's index is the channel minus one.
    for (int c = 1; c <= midi_control::MIDI_CHANNEL_COUNT; ++c) lines.push_back(std::to_string(c));
    return lines;
}

std::vector<std::string> midiInputLines(const std::vector<std::string>& portLabels) {
    std::vector<std::string> lines{NONE_LINE};
    for (const std::string& label : portLabels) lines.push_back(midi_control::deviceName(label));
    return lines;
}

int midiInputLine(const std::vector<std::string>& lines, const std::string& stored) {
    if (stored.empty()) return 0;
    for (size_t i = lines.size(); i-- > 1;) {
        if (lines[i] == stored) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace j4::panel::dialogs
