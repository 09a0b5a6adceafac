#pragma once
// The panel's icon, drawn in code: four chaser faders at different heights on a dark
// rounded square, under a beat dot. Any size; it scales cleanly from 16 to 256 pixels.
//
// Thread: the window thread (QPixmap).

#include <QPixmap>

namespace j4::panel::dialogs {

[[nodiscard]] QPixmap panelIcon(int size);

}  // namespace j4::panel::dialogs
