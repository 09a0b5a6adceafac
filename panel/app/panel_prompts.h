#pragma once
// The panel's close question, with the caption "Quelvo", through the prompt service so
// tests script the answer. Window thread only.

#include "common/prompt.h"

namespace j4::panel::app {

// "Do you really want to close the Quelvo? ..." (Yes/No); true for Yes.
bool confirmPanelClose(common::Prompt& prompt);

}  // namespace j4::panel::app
