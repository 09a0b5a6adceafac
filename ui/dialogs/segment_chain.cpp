/*
 * SegmentChain steps through a list of frame ranges, each played a set number of times. The
 * constructor fits every segment to the frame count, and restart() sets the position to the first
 * frame of the first segment. Each advance() then moves one frame, starts another pass, or goes on
 * to the next segment until the last pass of the last segment ends.
 */
#include "ui/dialogs/segment_chain.h"

#include <algorithm>

namespace j4::ui::dialogs {

SegmentChain::SegmentChain(std::vector<AnimationSegment> segments, int frameCount)
    : segments_(std::move(segments)), frameCount_(std::max(frameCount, 0)) {
    if (frameCount_ == 0) segments_.clear();
    const int finalFrame = frameCount_ - 1;
    for (AnimationSegment& s : segments_) {
        s.repeats = std::max(s.repeats, 1);
        s.first = std::clamp(s.first, 0, finalFrame);
        // FINAL_FRAME is resolved to the last frame of whatever count is given; for example, with
        // 16 frames, {1, 14, FINAL_FRAME} plays frames 14 and 15 once.
        s.last = s.last == FINAL_FRAME ? finalFrame : std::clamp(s.last, 0, finalFrame);
        s.last = std::max(s.last, s.first);
    }
    restart();
}

void SegmentChain::restart() {
    segment_ = 0;
    pass_ = 0;
    running_ = !segments_.empty();
    frame_ = running_ ? segments_.front().first : 0;
}

bool SegmentChain::advance() {
    if (!running_) return false;
    const AnimationSegment& s = segments_[segment_];
    if (frame_ < s.last) {
        ++frame_;
    } else if (pass_ + 1 < s.repeats) {
        ++pass_;
        frame_ = s.first;
    } else if (segment_ + 1 < segments_.size()) {
        ++segment_;
        pass_ = 0;
        frame_ = segments_[segment_].first;
    } else {
        running_ = false;
    }
    return running_;
}

std::vector<AnimationSegment> aboutSegments() {
    return {{80, 0, 7}, {1, 8, 11}, {25, 11, 12}, {1, 12, 13}, {25, 13, 14}, {1, 14, FINAL_FRAME}};
}

}  // namespace j4::ui::dialogs
