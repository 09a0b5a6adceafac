#include "dialog_test_kit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <memory>

namespace j4::ui::dialogs::test_kit {

namespace {

// The application lives from the first test to the end of the last one and is gone
// before static destructors run: Qt's own globals must outlive it.
class AppEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { ensureApp(); }
    void TearDown() override { app.reset(); }
    std::unique_ptr<QApplication> app;
};

AppEnvironment* const environment =
    static_cast<AppEnvironment*>(::testing::AddGlobalTestEnvironment(new AppEnvironment));

}  // namespace

void ensureApp() {
    static int argc = 1;
    static char name[] = "ui_dialogs_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) environment->app = std::make_unique<QApplication>(argc, argv);
}

namespace {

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
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

QString saveImage(const QImage& image, const QString& name) {
    const QString folder = QStringLiteral(J4_DIALOG_PICTURES_DIR);
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + '/' + name + QStringLiteral(".png");
    return image.save(path) ? path : QString();
}

QString savePicture(QWidget& widget, const QString& name) {
    widget.show();
    QApplication::processEvents();
    return saveImage(widget.grab().toImage(), name);
}

}  // namespace j4::ui::dialogs::test_kit
