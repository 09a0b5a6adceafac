#pragma once
// The animations of the transport strip as plain data, and the player that picks an
// animation's frame from the time: Play's 15 frames and Record's 14 at 100 ms, Stop's
// single frame, and the timecode indicator's 11 frames at 120 ms (no timecode), 7 at
// 120 ms (receiving) and 4 at 200 ms (lost, running free).
//
// Time comes from an AnimationClock, so tests step it by hand and the frames follow
// exactly. Thread: the user-interface thread; no locks.

#include <cstdint>

namespace j4::ui::event_list {

struct FrameAnimation {
    int frames = 1;
    int periodMs = 0;  // how long each frame shows; 0 for a still picture
    bool moving() const { return frames > 1 && periodMs > 0; }
};

inline constexpr FrameAnimation PLAY_ANIMATION{15, 100};
inline constexpr FrameAnimation STOP_ANIMATION{1, 0};
inline constexpr FrameAnimation RECORD_ANIMATION{14, 100};
// Status 0 none, 1 receiving, 2 lost; any other value gives the first.
[[nodiscard]] FrameAnimation timecodeAnimation(int status);

// Milliseconds from an arbitrary start, never going back.
class AnimationClock {
  public:
    virtual ~AnimationClock() = default;
    virtual int64_t nowMs() const = 0;
};

// The process's monotonic clock.
class SteadyAnimationClock final : public AnimationClock {
  public:
    int64_t nowMs() const override;
};

// A clock moved by hand (tests, pictures).
class ManualAnimationClock final : public AnimationClock {
  public:
    int64_t nowMs() const override { return now_; }
    void advance(int64_t ms) { now_ += ms > 0 ? ms : 0; }

  private:
    int64_t now_ = 0;
};

// Plays an animation from the moment it was started: frame 0 then, then one frame per
// period, round and round.
class FramePlayer {
  public:
    explicit FramePlayer(FrameAnimation animation) : animation_(animation) {}
    void start(int64_t now) { start_ = now; }
    // The frame at `now`; 0 before the start and for a still picture.
    [[nodiscard]] int frame(int64_t now) const;
    const FrameAnimation& animation() const { return animation_; }

  private:
    FrameAnimation animation_;
    int64_t start_ = 0;
};

}  // namespace j4::ui::event_list
