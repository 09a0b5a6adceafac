/*
 * Maps a timecode status to its indicator animation, reads the monotonic clock in milliseconds,
 * and turns the time elapsed since a player's start into a looping frame index.
 */
#include "ui/event_list/frame_animation.h"

#include <chrono>

namespace j4::ui::event_list {

FrameAnimation timecodeAnimation(int status) {
    switch (status) {
        case 1:
            return {7, 120};
        case 2:
            return {4, 200};
        default:
            return {11, 120};
    }
}

int64_t SteadyAnimationClock::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int FramePlayer::frame(int64_t now) const {
    if (!animation_.moving() || now <= start_) return 0;
    // For example, Play started at 1000 and read at 1250 gives 250 / 100 = 2, so frame 2 of 15.
    return static_cast<int>(((now - start_) / animation_.periodMs) % animation_.frames);
}

}  // namespace j4::ui::event_list
