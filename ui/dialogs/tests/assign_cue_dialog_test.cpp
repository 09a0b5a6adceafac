// The Assign Cue dialogs driven as a user does: type, press OK or Enter; a refused
// number shows message 531 and keeps the dialog open on the refused field.

#include "ui/dialogs/assign_cue_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <set>
#include <vector>

#include "common/prompt.h"
#include "dialog_test_kit.h"
#include "ui/dialogs/xy_assign_cue_dialog.h"

namespace j4::ui::dialogs {
namespace {

using common::CueNumber;
using common::MSG_CUE_NOT_FOUND;
using namespace test_kit;

// A show with Cues 1, 2, 4 and 12 that records every lookup.
struct Show {
    // The lambda returned by exists() captures this, so the Show must outlive every dialog that
    // holds the lookup.
    std::set<CueNumber> cues{1, 2, 4, 12};
    // Every lookup is recorded in order, which lets tests check both which numbers were asked
    // about and how often.
    std::vector<CueNumber> lookups;
    CueExists exists() {
        return [this](CueNumber n) {
            lookups.push_back(n);
            return cues.count(n) > 0;
        };
    }
};

class AssignCueDialogs : public ::testing::Test {
  protected:
    Show show;
    common::ScriptedPrompt prompt;
};

TEST_F(AssignCueDialogs, OpensOnTheCurrentCueSelected) {
    // The second argument, 12, is the Cue that appears in the field and is selected on opening.
    AssignCueDialog dialog(5, 12, show.exists(), prompt);
    EXPECT_EQ(dialog.windowTitle(), "Assign Cue");
    EXPECT_EQ(dialog.cueField()->text(), "12");
    EXPECT_EQ(dialog.cueField()->selectedText(), "12");
    EXPECT_FALSE(savePicture(dialog, "assign_cue").isEmpty());
}

TEST_F(AssignCueDialogs, OkAcceptsNoneOrAnExistingCueElseMessage531) {
    struct Case {
        const char* typed;
        bool accepted;
        CueNumber cue;
    };
    // Empty and "0" are accepted as Cue 0. "3" is refused because the show has no Cue 3. The two
    // large numbers are refused as out of range.
    const Case cases[] = {
        {"", true, 0},  // an empty field removes the Cue
        {"0", true, 0},  {"4", true, 4},        {"12", true, 12},
        {"3", false, 0}, {"1000001", false, 0}, {"9999999", false, 0},
    };
    for (const Case& c : cases) {
        // A fresh prompt for each case keeps askedTextIds limited to that case's single OK press.
        common::ScriptedPrompt asked;
        AssignCueDialog dialog(5, 12, show.exists(), asked);
        dialog.show();
        typeInto(dialog.cueField(), c.typed);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
            EXPECT_EQ(dialog.cue(), c.cue) << c.typed;
            EXPECT_TRUE(asked.askedTextIds().empty()) << c.typed;
        } else {
            // A refusal produces exactly one message, 531.
            EXPECT_EQ(asked.askedTextIds(), std::vector<int>{MSG_CUE_NOT_FOUND}) << c.typed;
            // Still the typed text, selected and focused, so the next keys replace it.
            EXPECT_EQ(dialog.cueField()->text(), c.typed);
            EXPECT_EQ(dialog.cueField()->selectedText(), c.typed);
            EXPECT_EQ(dialog.focusWidget(), dialog.cueField());
        }
    }
}

TEST_F(AssignCueDialogs, ARefusedNumberCorrectedThenEnter) {
    AssignCueDialog dialog(1, 0, show.exists(), prompt);
    dialog.show();
    typeInto(dialog.cueField(), "3");
    QTest::keyClick(dialog.cueField(), Qt::Key_Return);
    ASSERT_TRUE(dialog.isVisible());
    // The refused text is selected: typing replaces it.
    QTest::keyClicks(dialog.cueField(), "2");
    QTest::keyClick(dialog.cueField(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.cue(), 2);
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{MSG_CUE_NOT_FOUND});
    // Each OK attempt asks the show once, so the refused 3 and the accepted 2 appear in order.
    EXPECT_EQ(show.lookups, (std::vector<CueNumber>{3, 2}));
}

TEST_F(AssignCueDialogs, CancelAsksNothing) {
    AssignCueDialog dialog(1, 4, show.exists(), prompt);
    dialog.show();
    typeInto(dialog.cueField(), "3");
    QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.askedTextIds().empty());
    // Cancel must close without checking the field: no lookup and no message.
    EXPECT_TRUE(show.lookups.empty());
}

TEST_F(AssignCueDialogs, RunAnswersTheCueOrNothing) {
    for (const bool ok : {true, false}) {
        AssignCueDialog dialog(1, 0, show.exists(), prompt);
        // The zero-delay timer runs the typing and the click only once exec() inside run() has
        // started its event loop. Called directly here instead, run() would block with nothing
        // pressing a button.
        QTimer::singleShot(0, &dialog, [&] {
            typeInto(dialog.cueField(), "4");
            QTest::mouseClick(ok ? okButton(dialog) : cancelButton(dialog), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.run(), ok ? std::optional<CueNumber>(4) : std::nullopt);
    }
}

TEST_F(AssignCueDialogs, XyOpensOnBothCurrentCues) {
    XyAssignCueDialog dialog({1, 2}, show.exists(), prompt);
    EXPECT_EQ(dialog.windowTitle(), "Assign Cue to XY Crossfaders");
    EXPECT_EQ(dialog.xField()->text(), "1");
    EXPECT_EQ(dialog.yField()->text(), "2");
    EXPECT_FALSE(savePicture(dialog, "assign_cue_xy").isEmpty());
}

TEST_F(AssignCueDialogs, XyChecksXFirstAndStaysOnTheRefusedField) {
    enum Focus { NONE, X, Y };
    struct Case {
        const char* x;
        const char* y;
        bool accepted;
        XyCues cues;
        Focus focus;
        std::vector<CueNumber> lookups;
    };
    // X is checked first, so a refused X produces one lookup and one message. Empty and "0" are
    // accepted as Cue 0 without asking the show.
    const Case cases[] = {
        {"4", "12", true, {4, 12}, NONE, {4, 12}},
        {"", "0", true, {0, 0}, NONE, {}},
        {"3", "5", false, {}, X, {3}},  // one message, for X
        {"4", "5", false, {}, Y, {4, 5}},
    };
    for (const Case& c : cases) {
        // A fresh Show for each case keeps its lookups to just that case, so the exact list can be
        // compared.
        Show local;
        common::ScriptedPrompt asked;
        XyAssignCueDialog dialog({1, 2}, local.exists(), asked);
        dialog.show();
        typeInto(dialog.xField(), c.x);
        typeInto(dialog.yField(), c.y);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.x << "/" << c.y;
        EXPECT_EQ(local.lookups, c.lookups) << c.x << "/" << c.y;
        if (c.accepted) {
            EXPECT_EQ(dialog.cues(), c.cues) << c.x << "/" << c.y;
            EXPECT_TRUE(asked.askedTextIds().empty());
        } else {
            EXPECT_EQ(asked.askedTextIds(), std::vector<int>{MSG_CUE_NOT_FOUND});
            QLineEdit* refused = c.focus == X ? dialog.xField() : dialog.yField();
            EXPECT_EQ(dialog.focusWidget(), refused) << c.x << "/" << c.y;
            // The refused field's whole text is selected, so typing replaces it.
            EXPECT_EQ(refused->selectedText(), refused->text());
        }
    }
}

}  // namespace
}  // namespace j4::ui::dialogs
