/*
 * Builds the panel's standard warning request and shows it through the prompt service, ignoring
 * the answer.
 */
#include "panel/dialogs/panel_warning.h"

#include "common/string_table.h"

namespace j4::panel::dialogs {

common::PromptRequest panelRequest(const char* text) {
    common::PromptRequest request;
    request.text = text;
    // Callers can change any of these fields on the returned request before asking it.
    request.captionId = 0;
    request.caption = common::PANEL_CAPTION;
    request.buttons = common::PromptButtons::Ok;
    request.icon = common::PromptIcon::Warning;
    return request;
}

void warn(common::Prompt& prompt, const char* text) {
    // OK alone: the answer changes nothing.
    (void)prompt.ask(panelRequest(text));
}

}  // namespace j4::panel::dialogs
