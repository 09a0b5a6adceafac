#pragma once
// What the dialog tests share: the OK and Cancel buttons of a dialog, typing into a
// field as a user does, and the pictures left in the build tree for review. The
// program's one application is the shared windows-test environment, registered in
// dialog_test_kit.cpp.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace j4::ui::dialogs::test_kit {

QPushButton* okButton(QDialog& dialog);
QPushButton* cancelButton(QDialog& dialog);

// Selects everything in the field and types `text` over it, key by key (ASCII only; an
// emptied field when `text` is empty).
void typeInto(QLineEdit* field, const QString& text);

// Shows the widget, lets it lay itself out and writes it to
// <build>/ui/dialogs/pictures/<name>.png. Returns the path written (empty on failure).
QString savePicture(QWidget& widget, const QString& name);
// Writes an image into the same folder.
QString saveImage(const QImage& image, const QString& name);

}  // namespace j4::ui::dialogs::test_kit
