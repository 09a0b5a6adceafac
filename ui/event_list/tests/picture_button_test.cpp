// The picture button: which gestures click in which state, which look it shows, and the
// active animation's frames stepped by an injected time.
#include "ui/event_list/picture_button.h"

#include <gtest/gtest.h>

namespace j4::ui::event_list {
namespace {

// Checks PictureButton and FramePlayer against tables of cases, with every time passed in so no
// real clock runs. A click counts only when the press and the release both land inside and the
// button is not Disabled at either moment. The look follows the pointer, the press and the state.
// The active animation's frame is worked out from the start time and the time asked about.
constexpr auto E = ButtonState::Enabled;
constexpr auto A = ButtonState::Active;
constexpr auto D = ButtonState::Disabled;

TEST(PictureButton, AClickIsDownAndUpInsideInAnyStateButDisabled) {
    struct Case {
        ButtonState state;
        bool downInside, upInside;
        std::optional<ButtonState> betweenBecomes;
        bool click;
    };
    const Case cases[] = {
        {E, true, true, {}, true},   {A, true, true, {}, true},   {D, true, true, {}, false},
        {E, true, false, {}, false}, {E, false, true, {}, false}, {E, true, true, D, false},
        {E, true, true, A, true},    {D, true, true, E, false},  // went down while disabled
    };
    for (const Case& c : cases) {
        // A fresh button for each case, so no press left over from an earlier case can turn into a
        // click.
        PictureButton b(PLAY_ANIMATION);
        b.setState(c.state, 0);
        b.press(c.downInside);
        if (c.betweenBecomes) b.setState(*c.betweenBecomes, 0);
        EXPECT_EQ(b.release(c.upInside), c.click)
            << static_cast<int>(c.state) << c.downInside << c.upInside;
        // The first release ends the press, so a second release with no press before it is never a
        // click.
        EXPECT_FALSE(b.release(true)) << "a second release is no click";
    }
}

TEST(PictureButton, LooksFollowThePointer) {
    PictureButton b(RECORD_ANIMATION);
    EXPECT_EQ(b.picture(0).look, ButtonPicture::Normal);
    b.pointerAt(true);
    EXPECT_EQ(b.picture(0).look, ButtonPicture::Hover);
    b.press(true);
    EXPECT_EQ(b.picture(0).look, ButtonPicture::Pressed);
    // The press is kept while the pointer is outside, which is why coming back shows Pressed
    // again.
    b.pointerAt(false);  // dragged off: not pressed, not hovered
    EXPECT_EQ(b.picture(0).look, ButtonPicture::Normal);
    b.pointerAt(true);
    EXPECT_EQ(b.picture(0).look, ButtonPicture::Pressed);
    b.setState(D, 0);
    EXPECT_EQ(b.picture(0).look, ButtonPicture::Disabled);
    b.setState(A, 0);
    EXPECT_EQ(b.picture(0), (ButtonPicture{ButtonPicture::ActiveFrame, 0}));
}

TEST(PictureButton, TheActiveAnimationStepsWithTime) {
    PictureButton play(PLAY_ANIMATION);
    play.setState(A, 1000);
    EXPECT_TRUE(play.animating());
    // From these cases the play animation has 15 frames of 100 ms from its start at 1000. So 1100
    // gives frame 1, 2400 gives frame 14, and 2500 wraps to frame 0. A time before the start, such
    // as 999, gives frame 0.
    const std::pair<int64_t, int> frames[] = {{999, 0},   {1000, 0},  {1099, 0}, {1100, 1},
                                              {2400, 14}, {2499, 14}, {2500, 0}, {2650, 1}};
    for (const auto& [now, frame] : frames) EXPECT_EQ(play.picture(now).frame, frame) << now;
    // Setting Active while already Active keeps the start at 1000. So 2650 still gives (2650 -
    // 1000) / 100 = 16, and 16 mod 15 = 1.
    play.setState(A, 1750);  // already active: runs on
    EXPECT_EQ(play.picture(2650).frame, 1);
    play.setState(E, 3000);
    EXPECT_FALSE(play.animating());
    // The new start is 5000, so 5350 gives 350 / 100 = frame 3.
    play.setState(A, 5000);  // active again: from the first frame
    EXPECT_EQ(play.picture(5050).frame, 0);
    EXPECT_EQ(play.picture(5350).frame, 3);

    PictureButton stop(STOP_ANIMATION);
    stop.setState(A, 0);
    EXPECT_FALSE(stop.animating());
    // STOP_ANIMATION never animates, so it stays on frame 0 at any time.
    EXPECT_EQ(stop.picture(123456).frame, 0);
}

TEST(FramePlayer, TimecodeIndicatorAnimations) {
    struct Case {
        int status, frames, period;
    };
    // Status 9 gets the same 11 frames of 120 ms as status 0.
    for (const Case c : {Case{0, 11, 120}, Case{1, 7, 120}, Case{2, 4, 200}, Case{9, 11, 120}}) {
        FramePlayer player(timecodeAnimation(c.status));
        player.start(500);
        EXPECT_EQ(player.frame(500 + c.period - 1), 0) << c.status;
        EXPECT_EQ(player.frame(500 + c.period), 1) << c.status;
        // After frames × period the frame wraps to 0. The last frame of the second cycle is frames
        // - 1.
        EXPECT_EQ(player.frame(500 + c.period * c.frames), 0) << c.status;
        EXPECT_EQ(player.frame(500 + c.period * (2 * c.frames - 1)), c.frames - 1) << c.status;
    }
}

}  // namespace
}  // namespace j4::ui::event_list
