// The message boxes: buttons, icon, the default that changes nothing, and a real box
// answered by a key press on the offscreen platform.

#include "ui/framework/message_box_prompt.h"

#include <gtest/gtest.h>

#include "ui/framework/tests/test_application.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace j4::ui {
namespace {

using common::PromptAnswer;
using common::PromptButtons;

// Checks each button set: the buttons Qt shows, and the one Enter picks. That default is the
// choice that changes nothing: Cancel when offered, otherwise No, or Ok alone.
TEST(MessageBoxPrompt, ButtonsDefaultsAndAnswers) {
    struct Case {
        PromptButtons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton enter;
    };
    const Case cases[] = {
        {PromptButtons::Ok, QMessageBox::Ok, QMessageBox::Ok},
        {PromptButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {PromptButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {PromptButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel},
        {PromptButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageBoxButtons(c.buttons), c.shown);
        EXPECT_EQ(messageBoxDefault(c.buttons), c.enter);
        // A box closed some other way gives the answer that changes nothing.
        EXPECT_EQ(promptAnswer(c.buttons, -1), common::safeAnswer(c.buttons));
    }
    // A real button code maps straight to its answer.
    EXPECT_EQ(promptAnswer(PromptButtons::YesNoCancel, QMessageBox::Yes), PromptAnswer::Yes);
    EXPECT_EQ(messageBoxIcon(common::PromptIcon::Question), QMessageBox::Question);
}

// Message 505 with Yes/No/Cancel: Enter takes the default (Cancel), Y answers Yes.
TEST(MessageBoxPrompt, ARealBoxAnsweredFromTheKeyboard) {
    testing::TestApplication qt;
    MessageBoxPrompt prompt;
    struct Case {
        Qt::Key key;
        PromptAnswer answer;
    };
    // Enter and Escape both give Cancel; Y picks Yes through its button's mnemonic.
    for (const Case& c :
         {Case{Qt::Key_Return, PromptAnswer::Cancel}, Case{Qt::Key_Y, PromptAnswer::Yes},
          Case{Qt::Key_Escape, PromptAnswer::Cancel}}) {
        QString shownText, shownCaption;
        // The zero timer fires once ask's modal box runs its event loop. It reads the box's text
        // and title and then presses the key that closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            shownCaption = box->windowTitle();
            QTest::keyClick(box, c.key);
        });
        // ask returns only after the key press has closed the box.
        EXPECT_EQ(prompt.ask(common::MSG_SAVE_CHANGES, common::STR_APP_CAPTION,
                             PromptButtons::YesNoCancel, common::PromptIcon::Question),
                  c.answer);
        // The text and caption shown are the string table's texts for the two numbers passed to
        // ask.
        EXPECT_EQ(shownText.toStdString(), common::stringText(common::MSG_SAVE_CHANGES));
        EXPECT_EQ(shownCaption.toStdString(), common::stringText(common::STR_APP_CAPTION));
    }
}

}  // namespace
}  // namespace j4::ui
