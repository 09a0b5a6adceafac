#pragma once
// A running console for the Template Editor's tests and pictures: no hardware, the
// software clock stepped by hand, private settings, and a private copy of the built-in
// Template library (the tests save into it), optionally as an authoring installation.
// Also the other ends the window talks to: the main window's shared commands and a
// window that records every broadcast; and a way to answer a modal dialog.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/prompt.h"
#include "console/console_app.h"
#include "console/tests/fake_automation.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"

namespace j4::ui::template_editor::testing {

struct RecordedShared final : SharedCommands {
    void runShared(int command) override { run.push_back(command); }
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
    std::vector<int> run;
};

struct Broadcast {
    int message;
    intptr_t wparam, lparam;
    bool operator==(const Broadcast&) const = default;
};

struct BroadcastLog final : RegisteredWindow {
    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override {
        heard.push_back({message, wparam, lparam});
    }
    std::vector<Broadcast> heard;
};

class EditorConsole {
  public:
    struct Options {
        bool authoring = false;  // LogoPath and CreatorID set: saves carry a logo
    };
    EditorConsole() : EditorConsole(Options{}) {}
    explicit EditorConsole(Options options);
    ~EditorConsole();

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    console::ConsoleApp& app() { return *app_; }
    // The private library's root folder.
    const std::string& library() const { return library_; }
    // The index of a library folder by name, or -1.
    int folder(const std::string& name);
    // The index of a Template in a folder by its name, or -1.
    int templateIn(int folder, const std::string& name);

    common::ScriptedPrompt prompt;

  private:
    console::testing::FakeAutomation automation_;
    std::unique_ptr<console::ConsoleApp> app_;
    std::string library_;
    std::string error_;
    bool started_ = false;
};

// Runs `handle` on the dialog of type D once it is the active modal widget (checked
// each time the event loop turns), then `command`, which opens it and returns when it
// closed. `handle` accepts or rejects; a dialog that stays open gets `handle` again.
template <typename D>
void answeringDialog(const std::function<void()>& command, std::function<void(D&)> handle) {
    auto step = std::make_shared<std::function<void()>>();
    *step = [step, handle] {
        auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(0, *step);
            return;
        }
        handle(*dialog);
        if (dialog->isVisible()) QTimer::singleShot(0, *step);
    };
    QTimer::singleShot(0, *step);
    command();
    *step = [] {};
}

// Shows the widget, lets it lay itself out and writes it to
// <build>/ui/template_editor/pictures/<name>.png; the path written, or empty.
QString savePicture(QWidget& widget, const QString& name);

}  // namespace j4::ui::template_editor::testing
