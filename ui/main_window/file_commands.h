#pragma once
// The main window's show-file commands and their question sequences: New, Open, Save,
// Save As, Exit, and a show path sent by automation. Plain C++ over the prompt service,
// a file chooser and the console's edit path, so every sequence is tested with
// scripted answers.
//
//   New     "close the current show?" (552) → save changes? (505) → clear the show
//   Open    save changes? → choose a file → open it (the show is replaced even when the
//           choice was cancelled or the file failed, as the windows are told)
//   Save    to the show's file, or through Save As when it has none
//   Save As choose a file → save → it becomes the show's file
//   Exit    "exit and close the show?" (551) → save changes? → may the editors close?
//           → clear the show
//   Path    automation: the current show is discarded without a question and the path
//           opened
//
// Safety: a save that fails shows 504 and counts as Cancel, so New, Open and Exit never
// drop a show whose changes could not be saved. While one command waits in one of its
// dialogs, a second file command is refused (the window beeps and brings the first
// forward), and a show path from automation waits until the command is done: a show is
// never swapped under an open dialog. The editors are asked whether they may close
// before anything is cleared.
//
// Thread: the user-interface thread.

#include <functional>
#include <optional>
#include <string>

#include "common/prompt.h"
#include "console/show_document.h"
#include "console/show_session.h"

namespace j4::ui {

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // An existing show file to open, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseShowToOpen() = 0;
    // Where to save the show (overwriting asked for by the chooser), or nothing.
    virtual std::optional<std::string> chooseShowToSave() = 0;
};

// What the windows are told after a command (the title, the whole show replaced).
struct FileCommandEvents {
    std::function<void()> titleChanged;
    std::function<void()> showReplaced;
    // Exit: whether the other windows (the Template Editor) may close; true when none ask.
    std::function<bool()> editorsMayClose;
    // A refused second command: the window beeps and comes forward.
    std::function<void()> refused;
};

enum class FileResult { Done, Cancelled, Failed, Refused, Deferred };

class FileCommands {
  public:
    FileCommands(console::ShowSession& session, console::ShowDocument& document,
                 common::Prompt& prompt, FileChooser& chooser, FileCommandEvents events)
        : session_(session),
          document_(document),
          prompt_(prompt),
          chooser_(chooser),
          events_(std::move(events)) {}

    FileResult newShow();
    FileResult openShow();
    FileResult save();
    FileResult saveAs();
    // Done: the show is cleared and the application may end.
    FileResult exit();
    // A show path from automation; Deferred while a command is in progress (it runs when
    // that command ends).
    FileResult openPath(const std::string& path);

    bool busy() const { return busy_; }
    // The window title: the show's file name (or "Untitled Show") + " - Corvanta J4".
    std::string title() const;

  private:
    class Busy;
    // Save changes? Yes saves (Cancel when that fails), No goes on, Cancel stops.
    bool offerToSave();
    bool saveTo(const std::string& path);
    // A second command while one waits in a dialog: the window beeps, nothing runs.
    bool refusedWhileBusy();
    bool openFile(const std::string& path);
    void runDeferredPath();

    console::ShowSession& session_;
    console::ShowDocument& document_;
    common::Prompt& prompt_;
    FileChooser& chooser_;
    FileCommandEvents events_;
    bool busy_ = false;
    std::optional<std::string> deferredPath_;
};

}  // namespace j4::ui
