/*
 * Shared helpers for the dialog tests. They find a dialog's OK and Cancel buttons, type into line
 * edits through real key events, and save widgets or images as PNG files under a build folder.
 * savePicture shows the widget and processes events before grabbing it, so the picture reflects a
 * laid-out, painted widget.
 */
#include "dialog_test_kit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "ui/framework/tests/test_application.h"

namespace j4::ui::dialogs::test_kit {

namespace {

// One application for the whole test program (the shared windows-test environment).
const auto* const application = ui::testing::addApplicationEnvironment();

// Searches every button box in the dialog and returns the first that has the requested standard
// button, or null if none has it.
QPushButton* standardButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* button = box->button(which)) return button;
    return nullptr;
}

}  // namespace

QPushButton* okButton(QDialog& dialog) {
    return standardButton(dialog, QDialogButtonBox::Ok);
}
QPushButton* cancelButton(QDialog& dialog) {
    return standardButton(dialog, QDialogButtonBox::Cancel);
}

void typeInto(QLineEdit* field, const QString& text) {
    // Focus and a full selection make the keys replace the old text, as a user's would.
    field->setFocus();
    field->selectAll();
    // Typing an empty string sends no keys, so Delete is pressed to clear the selected text
    // instead.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

QString saveImage(const QImage& image, const QString& name) {
    // The folder comes from a build-time macro, so pictures end up where the build puts them.
    const QString folder = QStringLiteral(J4_DIALOG_PICTURES_DIR);
    // If the folder cannot be created, the result is empty instead of an attempt to save into a
    // missing path.
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + '/' + name + QStringLiteral(".png");
    return image.save(path) ? path : QString();
}

QString savePicture(QWidget& widget, const QString& name) {
    widget.show();
    // Lets pending layout and paint events run before the widget is grabbed.
    QApplication::processEvents();
    return saveImage(widget.grab().toImage(), name);
}

}  // namespace j4::ui::dialogs::test_kit
