#pragma once
// The Template Editor's pictures by tool: the tool strip's icons and the insertion
// cursors. Tools are numbered as the layout area stores them: 0 pointer, 1 position,
// 2 fader, 3 select, 4 mode.
//
// Plain data; any thread.

#include <optional>

#include <QPoint>

#include "ui/artwork/picture.h"

namespace j4::ui::artwork {

// The point of an insertion cursor that is the pointer's position: the centre of its
// cross.
inline constexpr QPoint TEMPLATE_CURSOR_HOT_SPOT{7, 7};

// The icon of a tool; none outside 0..4.
[[nodiscard]] std::optional<Picture> templateToolIcon(int tool);
// The insertion cursor of a tool; none for the pointer (it keeps the arrow) and
// outside 0..4.
[[nodiscard]] std::optional<Picture> templateToolCursor(int tool);

}  // namespace j4::ui::artwork
