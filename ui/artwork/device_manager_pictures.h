#pragma once
// One of the Device Manager's pictures (Family::DeviceManager) drawn on its own, as
// commandIconImage draws a command icon: the window needs four small pictures, not the
// whole Artwork cache.
//
// Thread: the user-interface thread, after the QGuiApplication exists. No lock.

#include <QImage>

#include "ui/artwork/picture.h"

namespace j4::ui::artwork {

// The picture at its size, premultiplied ARGB; a null image for a picture of another
// family.
[[nodiscard]] QImage deviceManagerImage(Picture id);

}  // namespace j4::ui::artwork
