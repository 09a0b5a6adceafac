/*
 * Fills the select dialog from selectForm, two editable columns per item, and on OK builds a
 * SelectForm from the fields and every list row for applySelect. A refusal shows its message and
 * keeps the dialog open with focus in the list; otherwise changed_ records whether the control
 * changed.
 */
#include "ui/template_editor/dialogs/select_properties_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/string_table.h"
#include "ui/dialogs/dialog_kit.h"
#include "ui/template_editor/control_properties.h"
#include "ui/template_editor/dialogs/editable_list.h"
#include "ui/template_editor/dialogs/list_dialog_kit.h"

namespace j4::ui::template_editor {

SelectPropertiesDialog::SelectPropertiesDialog(show::SelectControl& select, common::Prompt& prompt,
                                               QWidget* parent)
    : QDialog(parent),
      select_(select),
      prompt_(prompt),
      name_(new QLineEdit(this)),
      offset_(dialogs::makeNumberField(4, this)),
      list_(new EditableList(
          {{QString::fromLatin1(common::stringText(common::STR_SELECT_COLUMN_VALUE)), 120},
           {QString::fromLatin1(common::stringText(common::STR_SELECT_COLUMN_DESCRIPTION)), 380}},
          {}, this)) {
    const SelectForm f = selectForm(select);
    name_->setText(QString::fromStdString(f.name));
    offset_->setText(QString::fromStdString(f.offset));
    // Items become rows in the same order, value first, then description.
    for (const SelectRow& row : f.rows) list_->appendRow({row.value, row.description});
    list_->setMinimumSize(520, 220);

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), name_);
    form->addRow(tr("&DMX Channel Offset from Base Address:"), offset_);
    layOutListDialog(this, tr("Properties Select"), form, list_);
}

void SelectPropertiesDialog::accept() {
    SelectForm f;
    f.name = dialogs::fieldText(name_);
    f.offset = dialogs::fieldText(offset_);
    // Every row goes into the form as typed, empty ones included, in the list's order.
    for (int r = 0; r < list_->rowCount(); ++r)
        f.rows.push_back({list_->text(r, 0), list_->text(r, 1)});
    const Applied applied = applySelect(f, select_);
    // Returns with the dialog still open; changed_ keeps its earlier value.
    if (applied.refusal) return refuseList(prompt_, applied.refusal, list_);
    changed_ = applied.changed;
    QDialog::accept();
}

}  // namespace j4::ui::template_editor
