/*
 * Runs each show-file command as a sequence of prompts and chooser calls over the session and
 * document, returning a FileResult. Each command holds a Busy guard while it runs, so a second
 * command arriving meanwhile is refused through refusedWhileBusy, and a path from openPath is kept
 * in deferredPath_ and opened by the guard's destructor. offerToSave and saveTo turn a failed save
 * into a stop, so New, Open and Exit go on only when changes were saved, declined or absent.
 */
#include "ui/main_window/file_commands.h"

#include "common/string_table.h"

namespace j4::ui {

using common::PromptAnswer;
using common::PromptButtons;
using common::PromptIcon;

// Marks a command in progress for its whole run; a show path that came meanwhile is
// opened once the command is over.
class FileCommands::Busy {
  public:
    explicit Busy(FileCommands& owner) : owner_(owner) { owner_.busy_ = true; }
    // busy_ must be cleared before the stored path runs; otherwise openPath would see the command
    // still busy and defer the path again.
    ~Busy() {
        owner_.busy_ = false;
        owner_.runDeferredPath();
    }

  private:
    FileCommands& owner_;
};

namespace {
void call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

std::string FileCommands::title() const {
    // The suffix is appended only when the string table has one.
    const char* suffix = common::stringText(common::STR_TITLE_MAIN);
    return document_.title() + (suffix ? suffix : "");
}

bool FileCommands::refusedWhileBusy() {
    if (!busy_) return false;
    call(events_.refused);
    return true;
}

bool FileCommands::saveTo(const std::string& path) {
    const console::SaveResult saved = session_.saveShow(path);
    if (!saved.ok()) prompt_.ask(common::MSG_SHOW_SAVE_FAILED);
    return saved.ok();
}

bool FileCommands::offerToSave() {
    // The performance panel's unsaved changes count as the show's.
    document_.noteOutsideChanges();
    // Nothing changed: callers go on without a question.
    if (!document_.changed()) return true;
    const PromptAnswer answer = prompt_.ask(common::MSG_SAVE_CHANGES, common::STR_APP_CAPTION,
                                            PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return false;
    // Any answer other than Yes or Cancel goes on without saving.
    if (answer != PromptAnswer::Yes) return true;
    std::string path = document_.path();
    if (path.empty()) {
        const auto chosen = chooser_.chooseShowToSave();
        // Cancelling the chooser stops the command like Cancel.
        if (!chosen) return false;
        path = *chosen;
    }
    return saveTo(path);  // a failed save counts as Cancel: the show stays
}

bool FileCommands::openFile(const std::string& path) {
    const show::ShowReadResult result = session_.openShow(path);
    if (!result.ok()) prompt_.ask(result.message);
    return result.ok();
}

FileResult FileCommands::newShow() {
    if (refusedWhileBusy()) return FileResult::Refused;
    // The guard is taken after the refusal check, so a refused command never touches busy_.
    Busy busy(*this);
    if (prompt_.ask(common::MSG_CLOSE_SHOW, common::STR_APP_CAPTION, PromptButtons::YesNo,
                    PromptIcon::Question) != PromptAnswer::Yes)
        return FileResult::Cancelled;
    if (!offerToSave()) return FileResult::Cancelled;
    session_.newShow();
    call(events_.titleChanged);
    call(events_.showReplaced);
    return FileResult::Done;
}

FileResult FileCommands::openShow() {
    if (refusedWhileBusy()) return FileResult::Refused;
    Busy busy(*this);
    FileResult result = FileResult::Cancelled;
    if (offerToSave()) {
        if (const auto path = chooser_.chooseShowToOpen())
            result = openFile(*path) ? FileResult::Done : FileResult::Failed;
        // Sent whenever offerToSave agreed, even when the chooser was cancelled or the file failed
        // to open.
        call(events_.showReplaced);
    }
    call(events_.titleChanged);
    return result;
}

FileResult FileCommands::save() {
    if (refusedWhileBusy()) return FileResult::Refused;
    const std::string path = document_.path();
    // Hands off before taking its own guard: saveAs checks busy_ and takes the guard itself, so a
    // guard held here would make it refuse.
    if (path.empty()) return saveAs();
    Busy busy(*this);
    const bool saved = saveTo(path);
    call(events_.titleChanged);
    return saved ? FileResult::Done : FileResult::Failed;
}

FileResult FileCommands::saveAs() {
    if (refusedWhileBusy()) return FileResult::Refused;
    Busy busy(*this);
    FileResult result = FileResult::Cancelled;
    if (const auto path = chooser_.chooseShowToSave())
        result = saveTo(*path) ? FileResult::Done : FileResult::Failed;
    call(events_.titleChanged);
    return result;
}

FileResult FileCommands::exit() {
    if (refusedWhileBusy()) return FileResult::Refused;
    Busy busy(*this);
    if (prompt_.ask(common::MSG_EXIT_APPLICATION, common::STR_APP_CAPTION, PromptButtons::YesNo,
                    PromptIcon::Question) != PromptAnswer::Yes)
        return FileResult::Cancelled;
    if (!offerToSave()) return FileResult::Cancelled;
    // The editors are asked first: one that refuses keeps the console open with its show.
    if (events_.editorsMayClose && !events_.editorsMayClose()) return FileResult::Cancelled;
    // Exit only clears the show; ending the application is left to the caller on Done.
    session_.newShow();
    return FileResult::Done;
}

FileResult FileCommands::openPath(const std::string& path) {
    if (busy_) {
        deferredPath_ = path;  // the latest request wins
        return FileResult::Deferred;
    }
    Busy busy(*this);
    const bool opened = openFile(path);
    call(events_.showReplaced);
    call(events_.titleChanged);
    return opened ? FileResult::Done : FileResult::Failed;
}

void FileCommands::runDeferredPath() {
    if (!deferredPath_) return;
    // Copied and cleared first: openPath's own guard calls runDeferredPath again on the way out,
    // and with the slot empty that stops unless a newer path arrived.
    const std::string path = *deferredPath_;
    deferredPath_.reset();
    (void)openPath(path);
}

}  // namespace j4::ui
