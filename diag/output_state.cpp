/*
 * Applies each Output page gesture to the frame and selection; every level read or written goes
 * through index(), universe * 512 + channel - 1, so it always belongs to the selected universe and
 * channel.
 */
#include "diag/output_state.h"

#include <algorithm>

#include "diag/number_entry.h"

namespace j4::diag {

// Any negative direction is one step down, anything else one step up. Channel 1 down: (0 + 511) %
// 512 + 1 = 512; channel 512 up: (511 + 1) % 512 + 1 = 1.
int steppedChannel(int channel, int direction) {
    return (channel - 1 + (direction < 0 ? CHANNELS - 1 : 1)) % CHANNELS + 1;
}

int OutputState::value() const {
    return frame_[index()];
}

int OutputState::enterValue(std::string_view text) {
    frame_[index()] = static_cast<uint8_t>(clampedEntry(text, 0, MAX_LEVEL));
    return value();
}

int OutputState::stepValue(int direction) {
    // The clamp holds 255 + 1 at 255 and 0 - 1 at 0.
    frame_[index()] = static_cast<uint8_t>(std::clamp(value() + direction, 0, MAX_LEVEL));
    return value();
}

int OutputState::enterChannel(std::string_view text) {
    channel_ = clampedEntry(text, 1, CHANNELS);
    return channel_;
}

int OutputState::stepChannel(int direction) {
    channel_ = steppedChannel(channel_, direction);
    return channel_;
}

void OutputState::selectUniverse(int universe) {
    universe_ = std::clamp(universe, 0, OUTPUT_UNIVERSES - 1);
}

void OutputState::setAll(uint8_t level) {
    // Only the selected universe's 512 bytes change; the other universes keep their levels.
    std::fill_n(frame_.begin() + universe_ * CHANNELS, CHANNELS, level);
}

}  // namespace j4::diag
