/*
 * Shows the key legend and turns the first function key pressed into a Sequence place, closing the
 * dialog as accepted. Other keys go to QDialog's default handling, which lets Escape cancel.
 */
#include "panel/dialogs/sequence_key_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_kit.h"

namespace j4::panel::dialogs {

SequenceKeyDialog::SequenceKeyDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    for (const char* line :
         {"F1 - F12: Sequence 1-12", "Shift + F1 - F12: Sequence 13-24",
          "Ctrl + F1 - F12: Sequence 25-36", "Alt + F1 - F12: Sequence 37-48", "Esc: Cancel"}) {
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    }
    // Nothing inside takes the focus, so every key reaches the dialog itself.
    setFocusPolicy(Qt::StrongFocus);
    ui::dialogs::finishDialog(this, title);
}

void SequenceKeyDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        const Qt::KeyboardModifiers m = event->modifiers();
        // Qt's F1..F12 key codes are consecutive, so F3 gives 3; the modifier flags are passed as
        // they are and sequencePlaceForKey picks the row.
        place_ = sequencePlaceForKey(
            key - Qt::Key_F1 + 1, {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                                   m.testFlag(Qt::AltModifier)});
        accept();
        return;
    }
    // Escape cancels; Enter must not close it without a place.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

}  // namespace j4::panel::dialogs
