#pragma once
// Where a window was: the 44-byte placement record kept in the user settings under
// "WindowPos", one binary value per window ("MainWindow", "DeviceWindow", ...). Its
// layout is fixed: length (44), flags, show state, the minimised and maximised
// positions, and the normal rectangle (left, top, right, bottom), every field a
// little-endian 32-bit integer. A record that is short, long, of another length field
// or with an empty or absurd rectangle is refused and the window takes its default
// place, so a damaged settings file never puts a window off screen or at zero size.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace j4::ui {

enum class ShowState : int32_t { Normal = 1, Minimised = 2, Maximised = 3 };

struct WindowPlacement {
    ShowState state = ShowState::Normal;
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // the normal (restored) rectangle

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr size_t PLACEMENT_RECORD_BYTES = 44;

std::vector<uint8_t> encodePlacement(const WindowPlacement& placement);
std::optional<WindowPlacement> decodePlacement(const std::vector<uint8_t>& record);

// The stored placement of `window` ("MainWindow", ...), if there is a sound one.
std::optional<WindowPlacement> loadPlacement(const platform::SettingsStore& user,
                                             const std::string& window);
bool savePlacement(platform::SettingsStore& user, const std::string& window,
                   const WindowPlacement& placement);

}  // namespace j4::ui
