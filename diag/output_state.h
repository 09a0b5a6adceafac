#pragma once
// The DMX Output page without its widgets: the 8192-byte frame the page sends (only
// universes 1-4 reachable), the selected universe and channel, and what each gesture
// does to them. The page shows value(); every change keeps the channel in 1..512, the
// universe in 0..3 and the levels in 0..255 whatever the gesture gave.
//
// Thread: the user-interface thread (the page owns it).

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/dmx_dll.h"

namespace j4::diag {

inline constexpr int OUTPUT_UNIVERSES = 4;
inline constexpr int CHANNELS = 512;
inline constexpr int MAX_LEVEL = 255;

// One step of a channel spin from `channel`: +1 or -1, wrapping 512 -> 1 and 1 -> 512.
int steppedChannel(int channel, int direction);

class OutputState {
  public:
    const std::array<uint8_t, DMX_DLL_FRAME_BYTES>& frame() const { return frame_; }
    int universe() const { return universe_; }  // 0-3
    int channel() const { return channel_; }    // 1-512
    // The level of the selected channel.
    int value() const;

    // The value field's text: its number clamped to 0..255 is stored at the selected
    // channel. Returns the stored level.
    int enterValue(std::string_view text);
    // One step of the value's spin: +1 or -1, held in 0..255.
    int stepValue(int direction);
    // The slider gives a level; true when it differed from the stored one (the page
    // then writes it into the value field, which stores it).
    bool sliderDiffers(int level) const { return level != value(); }

    // The channel field's text, clamped to 1..512.
    int enterChannel(std::string_view text);
    // One step of the channel's spin, wrapping 512 -> 1 and 1 -> 512.
    int stepChannel(int direction);
    // 0-3; any other index is held at the nearest.
    void selectUniverse(int universe);

    // Every channel of the selected universe at `level`.
    void setAll(uint8_t level);

  private:
    size_t index() const { return static_cast<size_t>(universe_ * CHANNELS + channel_ - 1); }

    std::array<uint8_t, DMX_DLL_FRAME_BYTES> frame_{};
    int universe_ = 0;
    int channel_ = 1;
};

}  // namespace j4::diag
