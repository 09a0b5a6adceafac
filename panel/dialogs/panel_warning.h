#pragma once
// The panel's warnings: a literal text with the caption "Quelvo", the warning icon and OK
// alone, through the prompt service (a message box in the program, a script in tests).
//
// Thread: the window thread (as every prompt).

#include "common/prompt.h"

namespace j4::panel::dialogs {

// A question or message of the panel: `text` with the caption "Quelvo", OK alone and
// the warning icon until the caller says otherwise.
common::PromptRequest panelRequest(const char* text);

void warn(common::Prompt& prompt, const char* text);

}  // namespace j4::panel::dialogs
