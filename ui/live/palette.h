#pragma once
// The live controls' colours (ARGB). A control that is the parent's focus target draws
// its background in the focus colour and turns its white and light-blue texts dark so
// they stay readable on it.

#include <cstdint>

namespace j4::ui::live {

inline constexpr uint32_t BACKGROUND_ARGB = 0xFF233746;
inline constexpr uint32_t FOCUSED_BACKGROUND_ARGB = 0xFF729BB8;
inline constexpr uint32_t WHITE_ARGB = 0xFFFFFFFF;
inline constexpr uint32_t BLACK_ARGB = 0xFF000000;
inline constexpr uint32_t LIGHT_BLUE_ARGB = 0xFFB0EDFF;
inline constexpr uint32_t GREEN_ARGB = 0xFF80D086;

constexpr uint32_t backgroundArgb(bool focused) {
    return focused ? FOCUSED_BACKGROUND_ARGB : BACKGROUND_ARGB;
}
// Labels ("GM", the submaster number, "X", "Y").
constexpr uint32_t labelArgb(bool focused) {
    return focused ? BLACK_ARGB : WHITE_ARGB;
}
// A fader's percent text.
constexpr uint32_t percentArgb(bool focused) {
    return focused ? BLACK_ARGB : LIGHT_BLUE_ARGB;
}
// The bump button's Cue number: white on the latched picture, black otherwise.
constexpr uint32_t bumpTextArgb(bool latched) {
    return latched ? WHITE_ARGB : BLACK_ARGB;
}
// The Cue-name line under the bump button.
inline constexpr uint32_t CUE_NAME_ARGB = WHITE_ARGB;
// The XY pad's status lines: the current Event List's line stands out.
constexpr uint32_t statusArgb(bool currentList, bool focused) {
    if (currentList) return focused ? WHITE_ARGB : LIGHT_BLUE_ARGB;
    return focused ? BLACK_ARGB : GREEN_ARGB;
}

}  // namespace j4::ui::live
