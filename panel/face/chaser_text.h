#pragma once
// The texts and the indicator of a chaser panel that follow from the chaser's display
// state: the step time in seconds and in beats per minute, and the frame the step
// indicator shows.
//
// Toolkit-free; used on the window thread only. Any speed is accepted: one that is not
// a positive number shows as 0 beats per minute instead of dividing by zero.

#include <string>

namespace j4::panel::face {

// "%1.2fsec" of speed x 0.02 (a speed is a step time in 20 ms ticks).
std::string speedSecondsText(double speed);
// "%1.0fbpm" of 60 / (speed x 0.02).
std::string speedBpmText(double speed);

// The step indicator: frame 1 at the refresh after a step, one frame more at every
// further refresh (50 ms) up to the last frame, where it stays. A chaser that never
// steps stays on the last frame.
class IndicatorFrames {
  public:
    static constexpr int FIRST = 1;
    static constexpr int LAST = 10;

    // One refresh; `stepped`: the chaser stepped since the last one. Returns the frame.
    int refresh(bool stepped);
    int frame() const { return frame_; }

  private:
    int frame_ = LAST;
};

}  // namespace j4::panel::face
