/*
 * Builds the pieces the small dialogs share: a right-aligned, digits-only line edit sized from its
 * font, and an OK / Cancel box wired to accept and reject. It also provides a refusal that warns
 * through the prompt and then refocuses the field, plus a vertical layout that fixes the dialog's
 * size and picks the explanation's width.
 */
#include "ui/dialogs/dialog_kit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace j4::ui::dialogs {

QLineEdit* makeNumberField(int maxDigits, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(maxDigits);
    // The pattern also matches an empty string, so an emptied field reaches the dialogs' rules as
    // Empty.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for every digit plus the frame, whatever the font.
    const int digits = field->fontMetrics().horizontalAdvance(QString(maxDigits + 2, '0'));
    field->setFixedWidth(digits + 12);
    return field;
}

QDialogButtonBox* makeOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void refuseField(common::Prompt& prompt, int messageId, QLineEdit* field) {
    // Refusals are answered by OK alone; the answer changes nothing.
    (void)prompt.ask(messageId, common::STR_APP_CAPTION, common::PromptButtons::Ok,
                     common::PromptIcon::Warning);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

std::string fieldText(const QLineEdit* field) {
    return field->text().toStdString();
}

void finishDialog(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog must already have a layout here; layOutFieldDialog creates one before calling.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void layOutFieldDialog(QDialog* dialog, const QString& title, const QString& explanation,
                       QLayout* fields) {
    auto* text = new QLabel(explanation, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(makeOkCancel(dialog));
    finishDialog(dialog, title);

    const QFontMetrics metrics = text->fontMetrics();
    const int narrowest = metrics.horizontalAdvance(QString(40, 'n'));
    const int widest = metrics.horizontalAdvance(QString(60, 'n'));
    const int natural = text->sizeHint().width();
    // The width is at least 40 'n' widths and at least the fields' width, and the natural width
    // counts only up to 60 'n' widths. For example, with a 7 px 'n', narrowest is 280 and widest
    // 420. A 500 px explanation then gets 420 and wraps, while a 300 px one keeps 300 on its own
    // lines.
    const int width = std::max({narrowest, std::min(natural, widest), fields->sizeHint().width()});
    text->setWordWrap(natural > width);
    text->setFixedWidth(width);
}

}  // namespace j4::ui::dialogs
