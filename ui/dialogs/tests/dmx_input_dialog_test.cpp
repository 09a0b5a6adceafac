// The DMX Input Settings dialog driven as a user does: the captions follow the address
// as it is typed, the field is kept within 1..512 while editing, Activate / Deactivate
// All, message 537 for an emptied field, and the settings returned on OK.

#include "ui/dialogs/dmx_input_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/prompt.h"
#include "dialog_test_kit.h"

namespace j4::ui::dialogs {
namespace {

using common::MSG_INPUT_ADDRESS_INVALID;
using namespace test_kit;

class DmxInput : public ::testing::Test {
  protected:
    common::ScriptedPrompt prompt;
};

// Captions are returned in the same index order as inputFunctions().
std::vector<QString> captions(const DmxInputDialog& dialog) {
    std::vector<QString> texts;
    for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i)
        texts.push_back(dialog.channelsCaption(i)->text());
    return texts;
}

// ORs the flag of each ticked box, so bits that no box represents never appear in the result.
int32_t checkedFlags(const DmxInputDialog& dialog) {
    int32_t flags = 0;
    for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i)
        if (dialog.functionBox(i)->isChecked()) flags |= inputFunctions()[i].flag;
    return flags;
}

TEST_F(DmxInput, OpensOnTheAddressAndFlags) {
    DmxInputDialog dialog({1, 0x05}, prompt);
    EXPECT_EQ(dialog.windowTitle(), "DMX Input Settings");
    EXPECT_EQ(dialog.baseField()->text(), "1");
    EXPECT_EQ(checkedFlags(dialog), 0x05);
    EXPECT_EQ(dialog.functionBox(5)->text(), "A&utomation Transport Controls");
    EXPECT_EQ(captions(dialog), (std::vector<QString>{"(Channel 1 - 24)", "(Channel 25)",
                                                      "(Channel 26)", "(Channel 27 - 34)",
                                                      "(Channel 35 - 38)", "(Channel 39 - 47)"}));
    EXPECT_FALSE(savePicture(dialog, "dmx_input").isEmpty());
}

TEST_F(DmxInput, CaptionsFollowTheFieldKeptInRange) {
    struct Case {
        const char* typed;
        const char* field;  // after the edit
        const char* submasters;
        const char* automation;
    };
    // The cases run in sequence on one dialog, each replacing the field's text. The submaster
    // caption starts at the address and the automation caption spans address+38 .. address+46.
    // "999" is rewritten to 512, and "0" to "1". An emptied field stays empty, but the captions
    // use address 1.
    const Case cases[] = {
        {"400", "400", "(Channel 400 - 423)", "(Channel 438 - 446)"},
        {"999", "512", "(Channel 512 - 535)", "(Channel 550 - 558)"},
        {"0", "1", "(Channel 1 - 24)", "(Channel 39 - 47)"},
        {"", "", "(Channel 1 - 24)", "(Channel 39 - 47)"},
        {"7", "7", "(Channel 7 - 30)", "(Channel 45 - 53)"},
    };
    DmxInputDialog dialog({200, 0}, prompt);
    dialog.show();
    for (const Case& c : cases) {
        typeInto(dialog.baseField(), c.typed);
        EXPECT_EQ(dialog.baseField()->text(), c.field) << c.typed;
        EXPECT_EQ(dialog.channelsCaption(0)->text(), c.submasters) << c.typed;
        EXPECT_EQ(dialog.channelsCaption(5)->text(), c.automation) << c.typed;
    }
    // Typing past 512 key by key: "6" stays, "60" stays, "600" becomes 512.
    typeInto(dialog.baseField(), "6");
    QTest::keyClicks(dialog.baseField(), "0");
    EXPECT_EQ(dialog.baseField()->text(), "60");
    QTest::keyClicks(dialog.baseField(), "0");
    EXPECT_EQ(dialog.baseField()->text(), "512");
    EXPECT_TRUE(prompt.askedTextIds().empty());
}

TEST_F(DmxInput, ActivateAndDeactivateAllOnlyTickTheBoxes) {
    DmxInputDialog dialog({1, 0x02}, prompt);
    dialog.show();
    QTest::mouseClick(dialog.activateAllButton(), Qt::LeftButton);
    EXPECT_EQ(checkedFlags(dialog), INPUT_ALL_FUNCTIONS);
    QTest::mouseClick(dialog.deactivateAllButton(), Qt::LeftButton);
    EXPECT_EQ(checkedFlags(dialog), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompt.askedTextIds().empty());
}

TEST_F(DmxInput, EmptyAddressOnOkShows537AndStays) {
    DmxInputDialog dialog({10, 0x01}, prompt);
    dialog.show();
    typeInto(dialog.baseField(), "");
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{MSG_INPUT_ADDRESS_INVALID});
    EXPECT_EQ(dialog.focusWidget(), dialog.baseField());
    // A refused OK leaves settings() at the opening values.
    EXPECT_EQ(dialog.settings(), (DmxInputSettings{10, 0x01}));  // unchanged
    // Corrected, Enter in the field is OK.
    QTest::keyClicks(dialog.baseField(), "33");
    QTest::keyClick(dialog.baseField(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.settings(), (DmxInputSettings{33, 0x01}));
}

TEST_F(DmxInput, OkReturnsAddressAndFlagsKeepingUnknownBits) {
    // 0x100 is no flag of this dialog; it must survive.
    DmxInputDialog dialog({1, 0x100 | 0x05}, prompt);
    dialog.show();
    typeInto(dialog.baseField(), "100");
    // Clicked on their boxes, at the left end of each widget.
    for (int i : {0, 3}) {  // Submasters off, XY-Faders on
        QCheckBox* box = dialog.functionBox(i);
        // The click is placed 8 pixels from the left edge, at half height, instead of QTest's
        // default centre point.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings(), (DmxInputSettings{100, 0x100 | 0x04 | 0x08}));
    EXPECT_TRUE(prompt.askedTextIds().empty());
}

TEST_F(DmxInput, CancelKeepsTheOpeningSettings) {
    DmxInputDialog dialog({5, 0x3F}, prompt);
    dialog.show();
    typeInto(dialog.baseField(), "");
    QTest::mouseClick(dialog.deactivateAllButton(), Qt::LeftButton);
    QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // After Cancel, neither the emptied field nor Deactivate All reaches settings().
    EXPECT_EQ(dialog.settings(), (DmxInputSettings{5, 0x3F}));
    EXPECT_TRUE(prompt.askedTextIds().empty());
}

}  // namespace
}  // namespace j4::ui::dialogs
