#pragma once
// One command icon drawn on its own, for a window that needs only its own icon (a
// window's title-bar icon) and not the whole Artwork cache, which draws every picture
// of the console and takes milliseconds. The image is the one Artwork holds.
//
// Thread: the user-interface thread, after the QGuiApplication exists. No lock.

#include <QImage>

#include "ui/artwork/picture.h"

namespace j4::ui::artwork {

// The icon (Family::CommandIcon, DisableIcon, or one of the Device Manager's 16 x 16
// pictures) at its size, premultiplied ARGB; a null image for any other picture.
[[nodiscard]] QImage commandIconImage(Picture id);

}  // namespace j4::ui::artwork
