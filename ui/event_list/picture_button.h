#pragma once
// The behaviour of a picture button (the transport strip's Play, Stop and Record): four
// looks (normal, hover, pressed, disabled) and, in its active state, an animation. Its
// owner sets the state: enabled, active (animating when the animation has more than one
// frame) or disabled. A click — the button going down and coming up inside it — in any
// state but disabled notifies the owner.
//
// Plain C++; the widget paints what picture() says and forwards the pointer. Thread: the
// user-interface thread.

#include <cstdint>

#include "ui/event_list/frame_animation.h"
#include "ui/event_list/transport_rules.h"

namespace j4::ui::event_list {

// What the button shows: one of its looks, or a frame of its active animation.
struct ButtonPicture {
    enum Look { Normal, Hover, Pressed, Disabled, ActiveFrame } look = Normal;
    int frame = 0;  // with ActiveFrame
    bool operator==(const ButtonPicture&) const = default;
};

class PictureButton {
  public:
    explicit PictureButton(FrameAnimation active) : player_(active) {}

    // Entering the active state starts the animation from its first frame; setting the
    // state it already has changes nothing (the animation runs on).
    void setState(ButtonState state, int64_t now);
    ButtonState state() const { return state_; }
    bool animating() const { return state_ == ButtonState::Active && player_.animation().moving(); }

    // The pointer: moved (inside or not), the left button went down or came up. release()
    // says whether that made a click.
    void pointerAt(bool inside) { inside_ = inside; }
    void press(bool inside);
    [[nodiscard]] bool release(bool inside);

    [[nodiscard]] ButtonPicture picture(int64_t now) const;

  private:
    FramePlayer player_;
    ButtonState state_ = ButtonState::Enabled;
    bool inside_ = false;
    bool down_ = false;
};

}  // namespace j4::ui::event_list
