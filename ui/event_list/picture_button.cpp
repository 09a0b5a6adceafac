/*
 * Tracks a picture button's state and pointer, so that a click needs both press and release inside
 * the button while it is not disabled, and picks the look or animation frame to draw.
 */
#include "ui/event_list/picture_button.h"

namespace j4::ui::event_list {

void PictureButton::setState(ButtonState state, int64_t now) {
    // Returning here keeps a running animation from restarting when Active is set again.
    if (state == state_) return;
    state_ = state;
    if (state == ButtonState::Active) player_.start(now);
    // A press on a button that became disabled under the pointer makes no click.
    if (state == ButtonState::Disabled) down_ = false;
}

void PictureButton::press(bool inside) {
    inside_ = inside;
    // A press on a disabled button is never armed, so its later release cannot click.
    down_ = inside && state_ != ButtonState::Disabled;
}

bool PictureButton::release(bool inside) {
    inside_ = inside;
    const bool click = down_ && inside && state_ != ButtonState::Disabled;
    down_ = false;
    return click;
}

ButtonPicture PictureButton::picture(int64_t now) const {
    switch (state_) {
        case ButtonState::Disabled:
            return {ButtonPicture::Disabled};
        case ButtonState::Active:
            return {ButtonPicture::ActiveFrame, player_.frame(now)};
        case ButtonState::Enabled:
            break;
    }
    // Pressed shows only while the button is held and the pointer is still over it; dragging out
    // shows Normal.
    if (down_ && inside_) return {ButtonPicture::Pressed};
    return {inside_ ? ButtonPicture::Hover : ButtonPicture::Normal};
}

}  // namespace j4::ui::event_list
