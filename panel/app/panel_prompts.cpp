#include "panel/app/panel_prompts.h"

#include "common/panel_link_names.h"

namespace j4::panel::app {

namespace {
common::PromptRequest panelRequest(const std::string& text) {
    common::PromptRequest r;
    r.text = text;
    r.captionId = 0;
    r.caption = common::PANEL_CAPTION;
    return r;
}
}  // namespace

void showPanelMessage(common::Prompt& prompt, const std::string& text) {
    prompt.ask(panelRequest(text));
}

bool confirmPanelClose(common::Prompt& prompt) {
    common::PromptRequest r = panelRequest(common::PANEL_TEXT_CLOSE_QUESTION);
    r.buttons = common::PromptButtons::YesNo;
    r.icon = common::PromptIcon::Question;
    return prompt.ask(r) == common::PromptAnswer::Yes;
}

}  // namespace j4::panel::app
