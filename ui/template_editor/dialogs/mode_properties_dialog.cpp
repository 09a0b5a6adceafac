/*
 * Fills the mode dialog from modeForm, one list row per page with the page number kept as the
 * row's tag, and reads everything back through typedForm for both the delete check and OK. The
 * Active box decides through modeColumnEditable which of the four columns can be edited. accept
 * passes the typed form to applyMode and either shows the refusal message and keeps the dialog
 * open in the list, or records whether the mode changed.
 */
#include "ui/template_editor/dialogs/mode_properties_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "common/string_table.h"
#include "ui/dialogs/dialog_kit.h"
#include "ui/framework/string_text.h"
#include "ui/template_editor/dialogs/editable_list.h"
#include "ui/template_editor/dialogs/list_dialog_kit.h"
#include "ui/template_editor/mode_properties.h"

namespace j4::ui::template_editor {

namespace {}  // namespace

ModePropertiesDialog::ModePropertiesDialog(show::PagedModeControl& mode, common::Prompt& prompt,
                                           QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      prompt_(prompt),
      name_(new QLineEdit(this)),
      active_(new QCheckBox(
          tr("&Active Mode (Mode Control actively sets channel instead of just monitoring it)."),
          this)),
      offset_(dialogs::makeNumberField(4, this)) {
    list_ = new EditableList(
        {{tableText(common::STR_MODE_COLUMN_TAB_TEXT), 200},
         {tableText(common::STR_MODE_COLUMN_CHANNEL_VALUE), 160},
         {tableText(common::STR_MODE_COLUMN_RANGE_LOW), 100},
         {tableText(common::STR_MODE_COLUMN_RANGE_HIGH), 100}},
        {[this](const std::vector<int>& rows) {
             // Deletion goes ahead when deletionAsks finds nothing to ask about; otherwise only a
             // Yes lets the rows go. The form is read as typed, so rows not yet applied count too.
             if (!deletionAsks(typedForm(), rows, mode_)) return true;
             return prompt_.ask(common::MSG_DELETE_MODE_PAGE, common::STR_APP_CAPTION,
                                common::PromptButtons::YesNo,
                                common::PromptIcon::Question) == common::PromptAnswer::Yes;
         },
         {}},
        this);
    const ModeForm f = modeForm(mode);
    name_->setText(QString::fromStdString(f.name));
    active_->setChecked(f.active);
    offset_->setText(QString::fromStdString(f.offset));
    // appendRow returns the new row's index, which setRowTag uses at once so typedForm can give
    // each row back its page; rows added later from the list's menu keep tag -1.
    for (const ModeRow& row : f.rows)
        list_->setRowTag(
            list_->appendRow({row.tabText, row.modeValue, row.rangeLow, row.rangeHigh}), row.page);
    list_->setMinimumSize(580, 200);
    showActive(f.active);
    connect(active_, &QCheckBox::toggled, this, [this](bool on) { showActive(on); });

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), name_);
    form->addRow(active_);
    form->addRow(tr("&DMX Channel Offset from Base Address:"), offset_);
    layOutListDialog(this, tr("Properties Mode"), form, list_);
}

void ModePropertiesDialog::showActive(bool active) {
    // Column index c is cast to ModeColumn, so the enum's first four values must follow the column
    // order set up in the constructor.
    for (int c = 0; c < 4; ++c)
        list_->setColumnEditable(c, modeColumnEditable(static_cast<ModeColumn>(c), active));
}

ModeForm ModePropertiesDialog::typedForm() const {
    ModeForm f;
    f.name = dialogs::fieldText(name_);
    f.active = active_->isChecked();
    f.offset = dialogs::fieldText(offset_);
    // The list's row order becomes the rows' order in the form handed to applyMode; cells are read
    // in the constructor's column order.
    for (int r = 0; r < list_->rowCount(); ++r)
        f.rows.push_back({list_->rowTag(r), list_->text(r, 0), list_->text(r, 1), list_->text(r, 2),
                          list_->text(r, 3)});
    return f;
}

void ModePropertiesDialog::accept() {
    const Applied applied = applyMode(typedForm(), mode_);
    // Returns with the dialog still open; changed_ keeps its earlier value.
    if (applied.refusal) return refuseList(prompt_, applied.refusal, list_);
    changed_ = applied.changed;
    QDialog::accept();
}

}  // namespace j4::ui::template_editor
