#pragma once
// Opens the property dialog of a control's kind over it, modally: fader, select,
// position or mode. True when OK changed the control.
//
// Thread: the user-interface thread.

#include "common/prompt.h"
#include "show/control.h"

class QWidget;

namespace j4::ui::template_editor {

[[nodiscard]] bool editProperties(show::Control& control, common::Prompt& prompt, QWidget* parent);

}  // namespace j4::ui::template_editor
