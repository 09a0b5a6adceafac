/*
 * Checks confirmPanelClose for both answers: Yes closes and No does not. In both cases exactly one
 * question goes out, with the program's caption, the close-question text, Yes/No buttons and a
 * question icon.
 */
#include <gtest/gtest.h>

#include "common/panel_link_names.h"
#include "common/prompt.h"
#include "panel/app/panel_prompts.h"

namespace j4::panel::app {
namespace {

TEST(PanelPromptsTest, CloseQuestionAsksYesNoUnderThePanelsCaption) {
    for (const auto& [answer, closes] : {std::pair{common::PromptAnswer::Yes, true},
                                        std::pair{common::PromptAnswer::No, false}}) {
        // A new scripted prompt is made for each answer, so asked() holds only that round's
        // question.
        common::ScriptedPrompt prompt;
        prompt.queueAnswer(answer);
        EXPECT_EQ(confirmPanelClose(prompt), closes);
        ASSERT_EQ(prompt.asked().size(), 1u);
        const common::PromptRequest asked = prompt.asked()[0];
        EXPECT_EQ(asked.caption, "Quelvo");
        EXPECT_EQ(asked.text, common::PANEL_TEXT_CLOSE_QUESTION);
        EXPECT_EQ(asked.buttons, common::PromptButtons::YesNo);
        EXPECT_EQ(asked.icon, common::PromptIcon::Question);
    }
}

}  // namespace
}  // namespace j4::panel::app
