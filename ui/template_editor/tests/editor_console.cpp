/*
 * Sets up a running console for the Template Editor's tests. The constructor replaces the private
 * template folder with a fresh copy of the built-in library, then writes or deletes the logo path
 * and creator ID in the machine settings, and only then starts the console on its show file. A
 * failure at any step stops the constructor with a message in error_ and leaves started_ false.
 * The index lookups go through the running app's template store, and savePicture writes a grab of
 * a shown widget as a PNG.
 */
#include "ui/template_editor/tests/editor_console.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <filesystem>

#include "common/settings_names.h"
#include "platform/settings_store.h"
#include "testing/private_folders.h"
#include "ui/framework/tests/test_application.h"

namespace j4::ui::template_editor::testing {

namespace fs = std::filesystem;

namespace {
// One application for the whole test program.
const auto* const application = ui::testing::addApplicationEnvironment();
}  // namespace

QString savePicture(QWidget& widget, const QString& name) {
    widget.show();
    // Lets the pending show and layout events run, so the grab below sees the laid-out widget.
    QApplication::processEvents();
    const QString folder = QStringLiteral(J4_TEMPLATE_PICTURES_DIR);
    // mkpath also succeeds when the folder already exists; only a failure to create it gives the
    // empty result.
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + '/' + name + QStringLiteral(".png");
    return widget.grab().toImage().save(path) ? path : QString();
}

EditorConsole::EditorConsole(Options options) {
    const std::string root = j4::testing::usePrivateFolders();
    running_.templateLibrary = root + "/templates";
    std::error_code ec;
    // Clearing first keeps templates saved by an earlier run out of the copy. copy then reuses ec
    // and clears it on success, so only a failed copy is reported.
    fs::remove_all(running_.templateLibrary, ec);
    fs::copy(J4_TEMPLATE_LIBRARY_DIR, running_.templateLibrary, fs::copy_options::recursive, ec);
    if (ec) {
        error_ = "the library could not be copied: " + ec.message();
        return;
    }
    // The same settings folder the running console reads; the tests of one program share
    // it, so an installation that is not an authoring one clears what another test set.
    platform::SettingsStore machine(platform::SettingsScope::Machine, root + "/settings");
    // A console that is not an authoring one removes both values, since another test in the same
    // program may have written them to the shared folder.
    if (!options.authoring) {
        machine.deleteValue(common::SETTINGS_KEY, common::SETTING_LOGO_PATH);
        machine.deleteValue(common::SETTINGS_KEY, common::SETTING_CREATOR_ID);
    } else {
        const std::string logo = root + "/logo.png";
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(QColor(200, 40, 40));
        // The settings are written only after the logo file exists, so a failed write leaves them
        // as they were.
        if (!image.save(QString::fromStdString(logo), "PNG")) {
            error_ = "the logo could not be written";
            return;
        }
        machine.writeString(common::SETTINGS_KEY, common::SETTING_LOGO_PATH, logo);
        machine.writeNumber(common::SETTINGS_KEY, common::SETTING_CREATOR_ID, 4242);
    }
    // Any failure to start is written into error_, which the tests print next to started().
    started_ = running_.start("template-editor-show.j4", &error_);
}

int EditorConsole::folder(const std::string& name) {
    return app().templates().folderIndex(name);
}

int EditorConsole::templateIn(int folder, const std::string& name) {
    const show::TemplateFolder* f = app().templates().folder(folder);
    if (!f) return -1;
    // A linear scan in which the first Template with the name wins; an unknown folder index
    // returns -1 above.
    for (int i = 0; i < f->count(); ++i)
        if (f->at(i)->name() == name) return i;
    return -1;
}

}  // namespace j4::ui::template_editor::testing
