#pragma once
// The panel's message boxes, all with the caption "Quelvo": its messages (a warning
// icon) and the close question. They go through the prompt service, so tests script
// the answers. Window thread only.

#include <string>

#include "common/prompt.h"

namespace j4::panel::app {

void showPanelMessage(common::Prompt& prompt, const std::string& text);
// "Do you really want to close the Quelvo? ..." (Yes/No); true for Yes.
bool confirmPanelClose(common::Prompt& prompt);

}  // namespace j4::panel::app
