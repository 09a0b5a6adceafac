// The segment chain: the About animation's frames in order, where one segment hands over
// to the next, the stop on the final frame, and bad segments played safely.

#include "ui/dialogs/segment_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace j4::ui::dialogs {
namespace {

// Every frame shown, from the first until the chain stops (at most `limit` frames).
std::vector<int> play(SegmentChain& chain, size_t limit = 100000) {
    std::vector<int> frames;
    if (!chain.running()) return frames;
    frames.push_back(chain.frame());
    while (frames.size() < limit && chain.advance()) frames.push_back(chain.frame());
    return frames;
}

std::vector<int> slice(const std::vector<int>& v, size_t from, size_t count) {
    return {v.begin() + from, v.begin() + from + count};
}

TEST(SegmentChain, TheAboutAnimation) {
    SegmentChain chain(aboutSegments(), ABOUT_FRAME_COUNT);
    const std::vector<int> frames = play(chain);
    // 80 x (0..7), 8..11, 25 x (11, 12), 12..13, 25 x (13, 14), 14..19.
    ASSERT_EQ(frames.size(), 80u * 8 + 4 + 25 * 2 + 2 + 25 * 2 + 6);
    EXPECT_EQ(slice(frames, 0, 10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // The idle loop hands over to the power-up, which ends on the frame the shimmer
    // starts with (shown twice: a short hold).
    EXPECT_EQ(slice(frames, 636, 10), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 11, 12}));
    // The shimmer's last pass, then 12..13, then the chase.
    EXPECT_EQ(slice(frames, 690, 8), (std::vector<int>{11, 12, 11, 12, 12, 13, 13, 14}));
    // The chase's last pass, then the finale to the final frame.
    EXPECT_EQ(slice(frames, frames.size() - 8, 8),
              (std::vector<int>{13, 14, 14, 15, 16, 17, 18, 19}));
    // Stopped on the final frame, and stays there.
    EXPECT_FALSE(chain.running());
    EXPECT_FALSE(chain.advance());
    EXPECT_EQ(chain.frame(), ABOUT_FRAME_COUNT - 1);
    // It starts over when asked.
    chain.restart();
    EXPECT_TRUE(chain.running());
    EXPECT_EQ(chain.frame(), 0);
}

TEST(SegmentChain, BadSegmentsPlaySafely) {
    struct Case {
        const char* what;
        std::vector<AnimationSegment> segments;
        int frameCount;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"no frames", {{1, 0, 3}}, 0, {}},
        {"no segments", {}, 5, {}},
        {"negative frame count", {{1, 0, 3}}, -4, {}},
        {"repeat count 0 plays once", {{0, 1, 2}}, 5, {1, 2}},
        {"last before first plays the first frame", {{2, 3, 1}}, 5, {3, 3}},
        {"frames beyond the end are clamped", {{1, 3, 9}, {1, 7, FINAL_FRAME}}, 5, {3, 4, 4}},
        {"a negative first frame starts at 0", {{1, -5, 1}}, 5, {0, 1}},
        {"FINAL_FRAME as the first frame is frame 0",
         {{1, FINAL_FRAME, FINAL_FRAME}},
         3,
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SegmentChain chain(c.segments, c.frameCount);
        EXPECT_EQ(play(chain, 100), c.frames) << c.what;
        EXPECT_FALSE(chain.running()) << c.what;
        EXPECT_FALSE(chain.advance()) << c.what;
    }
}

}  // namespace
}  // namespace j4::ui::dialogs
