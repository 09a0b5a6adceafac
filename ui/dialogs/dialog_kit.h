#pragma once
// What the console's small dialogs share: the number field, the OK / Cancel row, the
// refusal of a field (a numbered message through the prompt service, then the user is
// put back on the field with its text selected, so typing replaces it) and the layout
// that keeps a dialog at the size its contents need.
//
// Thread: the user-interface thread only.

#include <QString>
#include <string>

#include "common/prompt.h"

class QDialog;
class QDialogButtonBox;
class QLayout;
class QLineEdit;
class QWidget;

namespace j4::ui::dialogs {

// Digits only, at most `maxDigits` of them; wide enough for that many.
[[nodiscard]] QLineEdit* makeNumberField(int maxDigits, QWidget* parent);

// OK (the default button, also taken by Enter in a field) and Cancel, wired to the
// dialog's accept() and reject().
[[nodiscard]] QDialogButtonBox* makeOkCancel(QDialog* dialog);

// Shows message `messageId` (warning, OK) and puts the focus back on `field`.
void refuseField(common::Prompt& prompt, int messageId, QLineEdit* field);

// The field's text for the plain-C++ rules (UTF-8).
[[nodiscard]] std::string fieldText(const QLineEdit* field);

// A fixed-size dialog without the context-help button.
void finishDialog(QDialog* dialog, const QString& title);

// The layout of a dialog that asks for fields: the explanation on top, the fields, then
// OK and Cancel. The explanation keeps its lines unless they are wider than about 60
// characters or than the fields; then it wraps to the wider of the two.
void layOutFieldDialog(QDialog* dialog, const QString& title, const QString& explanation,
                       QLayout* fields);

}  // namespace j4::ui::dialogs
