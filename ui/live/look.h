#pragma once
// Which picture variant a painter draws for a part of a live control.

namespace j4::ui::live {

enum class Look {
    Normal,
    Hover,    // the pointer is over it, no button held
    Pressed,  // held down or being dragged
};

}  // namespace j4::ui::live
