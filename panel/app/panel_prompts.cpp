/*
 * Asks the close question as Yes/No with a question icon; any answer but Yes gives false.
 */
#include "panel/app/panel_prompts.h"

#include "common/panel_link_names.h"
#include "panel/dialogs/panel_warning.h"

namespace j4::panel::app {

bool confirmPanelClose(common::Prompt& prompt) {
    common::PromptRequest r = dialogs::panelRequest(common::PANEL_TEXT_CLOSE_QUESTION);
    r.buttons = common::PromptButtons::YesNo;
    r.icon = common::PromptIcon::Question;
    return prompt.ask(r) == common::PromptAnswer::Yes;
}

}  // namespace j4::panel::app
