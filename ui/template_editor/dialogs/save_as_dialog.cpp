/*
 * Offers the store's folders sorted by name and asks for a new template name; on OK the choice is
 * kept only once confirmSaveAsName accepts it, and run hands it back.
 */
#include "ui/template_editor/dialogs/save_as_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::template_editor {

SaveAsDialog::SaveAsDialog(const show::TemplateStore& store, int folder, common::Prompt& prompt,
                           QWidget* parent)
    : QDialog(parent),
      store_(store),
      prompt_(prompt),
      folders_(new QComboBox(this)),
      name_(new QLineEdit(this)) {
    // `order` holds the folder indexes 0 to folderCount-1, sorted case-insensitively by name; each
    // combo item keeps its store index as data, so folders "B", "a" give items "a" (1) then "B"
    // (0).
    std::vector<int> order(static_cast<size_t>(store.folderCount()));
    for (int i = 0; i < store.folderCount(); ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&store](int a, int b) {
        return QString::fromStdString(store.folder(a)->name())
                   .compare(QString::fromStdString(store.folder(b)->name()), Qt::CaseInsensitive) <
               0;
    });
    for (int i : order) {
        folders_->addItem(QString::fromStdString(store.folder(i)->name()), i);
        // Selects the item just added when it is the requested folder; if no index matches, the
        // combo keeps its first item current.
        if (i == folder) folders_->setCurrentIndex(folders_->count() - 1);
    }
    name_->setMaxLength(MAX_TEMPLATE_NAME);
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QString(36, 'n')));

    auto* form = new QFormLayout;
    form->addRow(tr("Select Template Folder:"), folders_);
    form->addRow(tr("Enter a name for new template:"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(dialogs::makeOkCancel(this));
    dialogs::finishDialog(this, tr("Save As"));
    name_->setFocus();
}

// Empty when cancelled; otherwise the choice that accept stored.
std::optional<SaveAsChoice> SaveAsDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return choice_;
}

void SaveAsDialog::accept() {
    // With no folders the combo has no current item and OK does nothing.
    if (folders_->currentIndex() < 0) return;
    SaveAsChoice choice{folders_->currentData().toInt(), dialogs::fieldText(name_), nullptr};
    // A refused name keeps the dialog open with the name selected for retyping.
    if (!confirmSaveAsName(store_, choice, prompt_)) {
        name_->setFocus(Qt::OtherFocusReason);
        name_->selectAll();
        return;
    }
    choice_ = choice;
    QDialog::accept();
}

}  // namespace j4::ui::template_editor
