// The Enter Cue Number dialog driven as a user does: the proposed number is selected,
// a number outside 1..1000000 or in use shows message 530 and keeps the dialog open,
// name and description come back as typed.

#include "ui/dialogs/snapshot_number_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <set>

#include "common/prompt.h"
#include "dialog_test_kit.h"

namespace j4::ui::dialogs {
namespace {

using common::CueNumber;
using common::MSG_CUE_NUMBER_INVALID;
using namespace test_kit;

// Cues 1, 2 and 4 exist, so the proposed 3 and the later 5 are free and 2 is refused as in use.
class SnapshotNumber : public ::testing::Test {
  protected:
    std::set<CueNumber> cues{1, 2, 4};
    // The lambda captures this, so each call reads the fixture's set as it is at that moment.
    CueExists exists = [this](CueNumber n) { return cues.count(n) > 0; };
    // Records the message ids the dialog shows, checked afterwards through askedTextIds().
    common::ScriptedPrompt prompt;
};

TEST_F(SnapshotNumber, OpensWithTheProposedNumberSelectedAndEmptyTexts) {
    SnapshotNumberDialog dialog(3, exists, prompt);
    EXPECT_EQ(dialog.windowTitle(), "Enter Cue Number");
    EXPECT_EQ(dialog.numberField()->text(), "3");
    EXPECT_EQ(dialog.numberField()->selectedText(), "3");
    EXPECT_TRUE(dialog.nameField()->text().isEmpty());
    EXPECT_TRUE(dialog.descriptionField()->text().isEmpty());
    EXPECT_FALSE(savePicture(dialog, "snapshot_number").isEmpty());
}

// Each case gets its own prompt so askedTextIds holds only that case's messages. A refused number
// must show exactly one MSG_CUE_NUMBER_INVALID and leave the focus and the selection on the number
// field.
TEST_F(SnapshotNumber, NumberRulesOnOk) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // 1000000 is the highest accepted number and 1000001 the first refused above it; "" and "0"
    // fall below 1.
    const Case cases[] = {
        {"3", true},        {"1000000", true},  {"", false}, {"0", false}, {"2", false},  // in use
        {"1000001", false}, {"9999999", false},
    };
    for (const Case& c : cases) {
        common::ScriptedPrompt asked;
        SnapshotNumberDialog dialog(3, exists, asked);
        dialog.show();
        typeInto(dialog.numberField(), c.typed);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.typed;
        if (c.accepted) {
            // The expected number comes from QString::toInt of the typed text; for example,
            // "1000000" gives 1000000.
            EXPECT_EQ(dialog.entry().number, QString(c.typed).toInt()) << c.typed;
            EXPECT_TRUE(asked.askedTextIds().empty()) << c.typed;
        } else {
            EXPECT_EQ(asked.askedTextIds(), std::vector<int>{MSG_CUE_NUMBER_INVALID}) << c.typed;
            EXPECT_EQ(dialog.focusWidget(), dialog.numberField()) << c.typed;
            EXPECT_EQ(dialog.numberField()->selectedText(), c.typed);
        }
    }
}

TEST_F(SnapshotNumber, NameAndDescriptionAsTyped) {
    SnapshotNumberDialog dialog(3, exists, prompt);
    dialog.show();
    // This number sets up a refusal on the first OK; the name and description typed after it must
    // survive that refusal.
    typeInto(dialog.numberField(), "2");  // in use: refused, the texts stay
    typeInto(dialog.nameField(), "Opening");
    // The description carries a non-ASCII dash that must come back unchanged in entry().
    dialog.descriptionField()->insert(QString::fromUtf8("Warm wash \u2013 stage left, 50 %"));
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.nameField()->text(), "Opening");
    typeInto(dialog.numberField(), "5");
    // Return in the number field accepts like OK, now with the free number 5.
    QTest::keyClick(dialog.numberField(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.entry(), (NewCueEntry{5, "Opening", "Warm wash \u2013 stage left, 50 %"}));
    // The shared prompt saw only the one refusal, from the first OK.
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{MSG_CUE_NUMBER_INVALID});
}

TEST_F(SnapshotNumber, RunAnswersTheEntryOrNothing) {
    for (const bool ok : {true, false}) {
        SnapshotNumberDialog dialog(3, exists, prompt);
        // run() blocks inside exec(), so the click is queued on a zero-delay timer that fires
        // within the dialog's own event loop.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(ok ? okButton(dialog) : cancelButton(dialog), Qt::LeftButton);
        });
        // OK with the untouched proposal answers 3 with empty texts; Cancel answers nothing.
        EXPECT_EQ(dialog.run(),
                  ok ? std::optional<NewCueEntry>(NewCueEntry{3, "", ""}) : std::nullopt);
    }
    EXPECT_TRUE(prompt.askedTextIds().empty());
}

}  // namespace
}  // namespace j4::ui::dialogs
