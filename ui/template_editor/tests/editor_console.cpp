#include "ui/template_editor/tests/editor_console.h"

#include <filesystem>
#include <fstream>

#include "common/settings_names.h"
#include "console/tests/console_show.h"
#include "platform/settings_store.h"
#include "testing/private_folders.h"
#include "ui/framework/tests/test_application.h"

#include <QDir>
#include <QWidget>

namespace j4::ui::template_editor::testing {

namespace fs = std::filesystem;

namespace {
// One application for the whole test program.
const auto* const application = ui::testing::addApplicationEnvironment();
}  // namespace

QString savePicture(QWidget& widget, const QString& name) {
    widget.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(J4_TEMPLATE_PICTURES_DIR);
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + '/' + name + QStringLiteral(".png");
    return widget.grab().toImage().save(path) ? path : QString();
}

EditorConsole::EditorConsole(Options options) {
    const std::string root = j4::testing::usePrivateFolders();
    library_ = root + "/templates";
    std::error_code ec;
    fs::remove_all(library_, ec);
    fs::copy(J4_TEMPLATE_LIBRARY_DIR, library_, fs::copy_options::recursive, ec);
    if (ec) {
        error_ = "the library could not be copied: " + ec.message();
        return;
    }
    const std::string show = root + "/template-editor-show.j4";
    if (!console::writeConsoleShow(show, console::makeConsoleShow(), &error_)) return;

    const std::string settings = root + "/settings";
    platform::SettingsStore machine(platform::SettingsScope::Machine, settings);
    machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH, library_);
    machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, J4_EFFECT_LIBRARY_DIR);
    if (options.authoring) {
        const std::string logo = root + "/logo.png";
        std::ofstream(logo, std::ios::binary) << "\x89PNG-not-really";
        machine.writeString(common::SETTINGS_KEY, common::SETTING_LOGO_PATH, logo);
        machine.writeNumber(common::SETTINGS_KEY, common::SETTING_CREATOR_ID, 4242);
    }
    console::ConsoleOptions o;
    o.prompt = &prompt;
    o.automation = &automation_;
    o.settingsRoot = settings;
    o.driver.library = "/nonexistent/libCorvantaJ4Drv.so";  // no hardware
    o.driver.manualSoftwareClock = true;
    prompt.queueAnswer(common::PromptAnswer::Ok);  // go on without hardware
    app_ = std::make_unique<console::ConsoleApp>(o);
    started_ = app_->start(show);
    if (!started_) error_ = "the console did not start";
}

EditorConsole::~EditorConsole() {
    if (app_) app_->shutdown();
}

int EditorConsole::folder(const std::string& name) {
    return app_->templates().folderIndex(name);
}

int EditorConsole::templateIn(int folder, const std::string& name) {
    const show::TemplateFolder* f = app_->templates().folder(folder);
    if (!f) return -1;
    for (int i = 0; i < f->count(); ++i)
        if (f->at(i)->name() == name) return i;
    return -1;
}

}  // namespace j4::ui::template_editor::testing
