#pragma once
// A running console for the Template Editor's tests and pictures (the windows' test
// console: no hardware, the clock stepped by hand, private settings) over a private copy
// of the built-in Template library, which the tests save into; optionally an authoring
// installation. Also a way to answer a modal dialog, and the pictures' folder.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "ui/cue_list/tests/running_console.h"
#include "ui/framework/tests/window_console.h"

namespace j4::ui::template_editor::testing {

// The main window's side of the shared menus, and a window that hears every broadcast.
using cue_list::testing::Broadcast;
using cue_list::testing::BroadcastLog;
using cue_list::testing::RecordedShared;

class EditorConsole {
  public:
    struct Options {
        bool authoring = false;  // LogoPath and CreatorID set: saves carry a logo
    };
    EditorConsole() : EditorConsole(Options{}) {}
    explicit EditorConsole(Options options);

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    console::ConsoleApp& app() { return *running_.app; }
    // The private library's root folder.
    const std::string& library() const { return running_.templateLibrary; }
    // The index of a library folder by name, or -1.
    int folder(const std::string& name);
    // The index of a Template in a folder by its name, or -1.
    int templateIn(int folder, const std::string& name);

  private:
    ui::testing::WindowConsole running_;
    std::string error_;
    bool started_ = false;

  public:
    common::ScriptedPrompt& prompt = running_.prompt;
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
