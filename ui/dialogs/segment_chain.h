#pragma once
// Playback of an animation as a fixed chain of segments. Each segment plays its frames
// first .. last, `repeats` times over; when it stops the next one starts at its own
// first frame (so a segment that begins where the previous one ended shows that frame
// twice, a short hold). After the last segment the animation stays on its final frame.
//
// Bad segments never crash the player: frames are clamped into the animation, a segment
// whose last frame lies before its first plays its first frame only, and a repeat count
// below 1 plays once. An animation without frames or segments does not run.
//
// Plain C++, no toolkit. The owner (the About dialog's animation, on the user-interface
// thread) calls advance() once per frame time; no locks.

#include <cstddef>
#include <vector>

namespace j4::ui::dialogs {

// `last` may be FINAL_FRAME: the animation's final frame.
inline constexpr int FINAL_FRAME = -1;

struct AnimationSegment {
    int repeats;
    int first;
    int last;
};

class SegmentChain {
  public:
    SegmentChain(std::vector<AnimationSegment> segments, int frameCount);

    // Back to the first frame of the first segment.
    void restart();
    // Moves on by one frame. False once the chain has stopped: the frame stays.
    bool advance();

    int frame() const { return frame_; }
    bool running() const { return running_; }
    int frameCount() const { return frameCount_; }

  private:
    std::vector<AnimationSegment> segments_;  // clamped at construction
    int frameCount_;
    size_t segment_ = 0;
    int pass_ = 0;
    int frame_ = 0;
    bool running_ = false;
};

// The About dialog's animation: a DMX chain of eight lamps; its frames are drawn by
// paintAboutFrame (about_frames.h). The first segment is the long idle loop of a data
// pulse running down the chain; then the lamps come on, flicker, sweep and settle.
inline constexpr int ABOUT_FRAME_COUNT = 20;
inline constexpr int ABOUT_FRAME_MS = 66;  // 15 frames a second
[[nodiscard]] std::vector<AnimationSegment> aboutSegments();

}  // namespace j4::ui::dialogs
