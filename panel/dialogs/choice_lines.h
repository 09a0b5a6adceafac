#pragma once
// The lines of the panel's choice lists and which line stands for the current choice:
// the beat plug-in ("None", then every plug-in's name in list order) and MIDI Setup
// (maps, channels "1".."16", and "None" followed by every input's device name).
//
// No toolkit, no state; any thread.

#include <string>
#include <vector>

#include "panel/engine/beat_plugins.h"

namespace j4::panel::dialogs {

inline constexpr const char* NONE_LINE = "None";

[[nodiscard]] std::vector<std::string> pluginLines(const std::vector<PluginEntry>& plugins);
// The line of plug-in `current` (-1 or beyond the list: "None", line 0).
[[nodiscard]] int pluginLine(int current, size_t pluginCount);

[[nodiscard]] std::vector<std::string> midiMapLines();
[[nodiscard]] std::vector<std::string> midiChannelLines();
// "None" and the device names of the port labels.
[[nodiscard]] std::vector<std::string> midiInputLines(const std::vector<std::string>& portLabels);
// The last line (after "None") equal to the stored device name; 0 ("None") when none is
// or no name is stored.
[[nodiscard]] int midiInputLine(const std::vector<std::string>& lines, const std::string& stored);

}  // namespace j4::panel::dialogs
