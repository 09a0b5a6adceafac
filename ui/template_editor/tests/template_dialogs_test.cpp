// The property dialogs driven as a user does, on the offscreen platform: the select
// dialog's percentages and refusal (508), the fader dialog's channel count and settled
// values and its refusal of an inverted range, the mode dialog's conversions (510) and
// its question before deleting pages with sub-controls (509), the position dialog's
// enabled fields, and a picture of each.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "common/string_table.h"
#include "show/fader_control.h"
#include "ui/template_editor/dialogs/editable_list.h"
#include "ui/template_editor/dialogs/fader_properties_dialog.h"
#include "ui/template_editor/dialogs/mode_properties_dialog.h"
#include "ui/template_editor/dialogs/position_properties_dialog.h"
#include "ui/template_editor/dialogs/save_as_dialog.h"
#include "ui/template_editor/dialogs/select_properties_dialog.h"
#include "ui/template_editor/tests/editor_console.h"

namespace j4::ui::template_editor {
namespace {

using common::PromptAnswer;

// Selecting all first makes the typed keys replace the field's text rather than add to it.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

TEST(TemplateDialogs, SelectTakesPercentagesAndRefusesValuesAbove255) {
    common::ScriptedPrompt prompt;
    show::SelectControl select;
    select.setName("Gobo");
    select.setItems({{0, "Open"}, {16, "Dots"}});
    SelectPropertiesDialog dialog(select, prompt, nullptr);
    EXPECT_EQ(dialog.list()->rowCount(), 2);
    EXPECT_EQ(dialog.list()->text(1, 0), "16");
    dialog.list()->appendRow({"50%", "Half"});
    dialog.list()->appendRow({"", ""});
    // The picture is taken before accept, which closes the dialog. The blank row added above is
    // dropped, and 50% of 255 comes out as 128.
    EXPECT_FALSE(testing::savePicture(dialog, "properties_select").isEmpty());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.changed());
    const std::vector<show::SelectItem> expected{{0, "Open"}, {16, "Dots"}, {128, "Half"}};
    EXPECT_EQ(select.items(), expected);

    SelectPropertiesDialog refused(select, prompt, nullptr);
    // The dialog is shown first so that isVisible after a refused accept tells whether it stayed
    // open.
    refused.show();
    refused.list()->appendRow({"300", "Too far"});
    refused.accept();
    EXPECT_TRUE(refused.isVisible()) << "the dialog stays open";
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{common::MSG_SELECT_VALUE_INVALID});
    // The refused row is not applied: the items are still those stored by the first dialog.
    EXPECT_EQ(select.items(), expected);
    refused.reject();
}

TEST(TemplateDialogs, FaderChannelCountResetsTheRangeAndValuesSettle) {
    common::ScriptedPrompt prompt;
    show::FaderControl fader;
    fader.setName("Dimmer");
    FaderPropertiesDialog dialog(fader, prompt, nullptr);
    dialog.show();
    // The name field opens with its text selected, and the high offset field is off while the
    // fader has one channel.
    EXPECT_EQ(dialog.nameField()->selectedText(), "Dimmer");
    EXPECT_FALSE(dialog.highOffsetField()->isEnabled());
    // Switching to two channels resets the range to 0 to 65535, enables the high offset and
    // disables the single offset.
    dialog.twoChannelsButton()->click();
    EXPECT_TRUE(dialog.twoChannelsButton()->isChecked());
    EXPECT_EQ(dialog.maximumField()->text(), "65535");
    EXPECT_EQ(dialog.minimumField()->text(), "0");
    EXPECT_TRUE(dialog.highOffsetField()->isEnabled());
    EXPECT_FALSE(dialog.offsetField()->isEnabled());

    // The field settles its text when focus leaves it: 50% of 65535 is 32767.5, shown as 32768.
    typeInto(dialog.maximumField(), "50%");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);  // the Maximum field is left
    QApplication::sendEvent(dialog.maximumField(), &leave);
    EXPECT_EQ(dialog.maximumField()->text(), "32768");
    EXPECT_FALSE(testing::savePicture(dialog, "properties_fader").isEmpty());

    // A minimum above the maximum is refused and the fader keeps its range.
    typeInto(dialog.minimumField(), "40000");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, FADER_RANGE_INVERTED_TEXT);
    // The maximum is still 255, so the refused accept applied nothing to the range.
    EXPECT_EQ(fader.maximum(), 255);

    typeInto(dialog.minimumField(), "1000");
    typeInto(dialog.lowOffsetField(), "7");
    typeInto(dialog.highOffsetField(), "6");
    // With a minimum of 1000 below the maximum of 32768, the accept closes the dialog and stores
    // the range and both offsets.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.changed());
    EXPECT_TRUE(fader.twoChannels());
    EXPECT_EQ(fader.minimum(), 1000);
    EXPECT_EQ(fader.maximum(), 32768);
    EXPECT_EQ(fader.channelOffset(), 7);
    EXPECT_EQ(fader.highChannelOffset(), 6);
}

// The first page carries a fader, so deleting it asks; the second page has none.
show::PagedModeControl twoPages() {
    show::PagedModeControl mode;
    mode.setName("Wheel mode");
    mode.setActive(false);
    std::vector<show::ModePage> pages(2);
    pages[0].tabText = "Colour wheel";
    pages[0].rangeHigh = 127;
    pages[0].controls.push_back(std::make_unique<show::FaderControl>());
    pages[1].tabText = "Gobo wheel";
    pages[1].rangeLow = 128;
    pages[1].rangeHigh = 255;
    mode.setPages(std::move(pages));
    return mode;
}

TEST(TemplateDialogs, ModeConvertsRangesAndAsksBeforeDeletingPagesWithControls) {
    common::ScriptedPrompt prompt;
    show::PagedModeControl mode = twoPages();
    ModePropertiesDialog dialog(mode, prompt, nullptr);
    dialog.show();
    // While monitoring, the Range Low column 2 is editable and the Mode Value column 1 is not;
    // checking Active swaps them. The box is clicked back before the picture.
    EXPECT_FALSE(dialog.activeBox()->isChecked());
    EXPECT_FALSE(dialog.list()->columnEditable(1));
    EXPECT_TRUE(dialog.list()->columnEditable(2));
    dialog.activeBox()->click();
    EXPECT_TRUE(dialog.list()->columnEditable(1));
    EXPECT_FALSE(dialog.list()->columnEditable(3));
    dialog.activeBox()->click();
    EXPECT_FALSE(testing::savePicture(dialog, "properties_mode").isEmpty());

    // Deleting the page with a fader asks 509; No keeps the rows.
    dialog.list()->selectRow(0);
    prompt.queueAnswer(PromptAnswer::No);
    dialog.list()->deleteSelectedRows();
    EXPECT_EQ(dialog.list()->rowCount(), 2);
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{common::MSG_DELETE_MODE_PAGE});
    // Row 1, Gobo wheel, has no sub-control, so it is removed without a second question, leaving
    // only Colour wheel.
    dialog.list()->selectRow(1);
    dialog.list()->deleteSelectedRows();  // no sub-controls: no question
    EXPECT_EQ(dialog.list()->rowCount(), 1);
    EXPECT_EQ(prompt.asked().size(), 1u);

    // Range Low 300 is refused with 510; -3 and 10 become 0 and 0 without a message.
    dialog.list()->item(0, 2)->setText("300");
    // The refused accept keeps the dialog open and adds 510 as the second question asked.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.askedTextIds().back(), common::MSG_MODE_VALUE_INVALID);
    dialog.list()->item(0, 2)->setText("-3");
    dialog.list()->item(0, 3)->setText("10");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(prompt.asked().size(), 2u);
    // The remaining page is Colour wheel, which keeps its fader.
    ASSERT_EQ(mode.pages().size(), 1u);
    EXPECT_EQ(mode.pages()[0].rangeLow, 0);
    EXPECT_EQ(mode.pages()[0].rangeHigh, 0);
    EXPECT_EQ(mode.pages()[0].controls.size(), 1u);
}

TEST(TemplateDialogs, PositionEnablesTheOffsetsOfItsChannelCount) {
    show::PositionControl position;
    position.setName("Pan/Tilt");
    PositionPropertiesDialog dialog(position, nullptr);
    dialog.show();
    // With two channels only the first offsets are enabled; four channels turn field 0 off and
    // fields 2 to 5 on.
    EXPECT_TRUE(dialog.offsetField(0)->isEnabled());
    EXPECT_FALSE(dialog.offsetField(3)->isEnabled());
    dialog.fourChannelsButton()->click();
    EXPECT_FALSE(dialog.offsetField(0)->isEnabled());
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(dialog.offsetField(i)->isEnabled()) << i;
    EXPECT_FALSE(testing::savePicture(dialog, "properties_position").isEmpty());
    typeInto(dialog.offsetField(3), "1");
    typeInto(dialog.offsetField(4), "2");
    typeInto(dialog.offsetField(5), "3");
    dialog.accept();
    EXPECT_TRUE(dialog.changed());
    EXPECT_TRUE(position.fourChannels());
    // Field 5 is the tilt fine offset, so the 3 typed there lands in tiltFineOffset.
    EXPECT_EQ(position.tiltFineOffset(), 3);
}

TEST(TemplateDialogs, EditableListMovesTheEditWithTheKeysAndKeepsWhatWasTyped) {
    QDialog dialog;
    std::vector<int> inserted;
    std::vector<std::vector<int>> asked;
    bool allow = false;
    // The first callback is given the rows about to be deleted and returns whether to go ahead;
    // the second is told the index of each row the list appends. Parenting the list to the dialog
    // makes the dialog own it.
    auto* list = new EditableList({{"Value", 120}, {"Description", 300}},
                                  {[&](const std::vector<int>& rows) {
                                       asked.push_back(rows);
                                       return allow;
                                   },
                                   [&](int row) { inserted.push_back(row); }},
                                  &dialog);
    list->resize(440, 200);
    list->appendRow({"0", "Open"});
    list->appendRow({"16", "Dots"});
    dialog.show();

    list->selectRow(0);
    list->editSelectedRow();
    QLineEdit* field = list->editedField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->selectedText(), "0") << "the text starts selected";
    // Typing replaces the selected 0, and Return commits it and moves the edit down one row in the
    // same column.
    QTest::keyClicks(field, "8");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(list->text(0, 0), "8");
    EXPECT_EQ(list->editedCell().row(), 1);
    field = list->editedField();
    ASSERT_NE(field, nullptr);
    // Return on the last row appends row 2, reports it to the insert callback and edits it.
    QTest::keyClick(field, Qt::Key_Return);  // past the last row: a new one
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(inserted, std::vector<int>{2});
    EXPECT_EQ(list->editedCell().row(), 2);
    // Shift+Return goes up a row; Ctrl+End jumps to the last row's last column and Ctrl+Home to
    // the first cell.
    QTest::keyClick(list->editedField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(list->editedCell().row(), 1);
    QTest::keyClick(list->editedField(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list->editedCell().row(), 2);
    EXPECT_EQ(list->editedCell().column(), 1);
    QTest::keyClick(list->editedField(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(list->editedCell().row(), 0);
    EXPECT_EQ(list->editedCell().column(), 0);

    // Deleting asks the dialog, with the rows in ascending order.
    list->clearSelection();
    // Row 2 is selected before row 0, yet the callback sees the rows in ascending order.
    list->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 1), true);
    list->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    list->deleteSelectedRows();
    EXPECT_EQ(asked, (std::vector<std::vector<int>>{{0, 2}}));
    EXPECT_EQ(list->rowCount(), 3) << "refused";
    allow = true;
    // Once deletion is allowed, rows 0 and 2 go and the old row 1, Dots, is all that remains.
    list->deleteSelectedRows();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->text(0, 1), "Dots");

    // Escape in a cell cancels the whole dialog.
    list->selectRow(0);
    list->editSelectedRow();
    ASSERT_NE(list->editedField(), nullptr);
    // Escape does not only cancel the cell edit: it rejects and hides the whole dialog.
    QTest::keyClick(list->editedField(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(TemplateDialogs, SaveAsListsTheFoldersSortedAndStartsOnTheEditorsFolder) {
    testing::EditorConsole console;
    ASSERT_TRUE(console.started()) << console.error();
    const show::TemplateStore& store = console.app().templates();
    // The dialog is given the LED folder's index as the editor's folder, along with the console's
    // scripted prompt.
    SaveAsDialog dialog(store, console.folder("LED"), console.prompt, nullptr);
    QStringList names;
    for (int i = 0; i < dialog.folderBox()->count(); ++i) names << dialog.folderBox()->itemText(i);
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    // The folder box lists the library's folders in case-insensitive order.
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(dialog.folderBox()->currentText(), "LED");
    EXPECT_TRUE(dialog.nameField()->text().isEmpty());
    // The name starts empty and is limited to MAX_TEMPLATE_NAME characters.
    EXPECT_EQ(dialog.nameField()->maxLength(), MAX_TEMPLATE_NAME);
    dialog.nameField()->setText("Wash");
    EXPECT_FALSE(testing::savePicture(dialog, "template_save_as").isEmpty());
}

}  // namespace
}  // namespace j4::ui::template_editor
