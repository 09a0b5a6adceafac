/*
 * Shows the refusal message. processRefusalOutput() reads this process's display variables and
 * supplies a runner that spawns a program and waits for it. showRefusal() appends each detail to
 * REFUSAL_TEXT as a "- " line. When there is a display, it tries zenity, kdialog and then
 * xmessage. It falls back to the terminal stream when no program shows the box.
 */
#include "installcheck/refusal.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace j4::installcheck {

namespace {

// The dialog programs tried in this order, each with its way of taking caption and text.
std::vector<std::string> dialogCommand(const std::string& program, const std::string& text) {
    if (program == "zenity")
        return {program, "--error", "--title", REFUSAL_CAPTION, "--text", text};
    if (program == "kdialog") return {program, "--title", REFUSAL_CAPTION, "--error", text};
    // Any other program gets the xmessage form, with a single OK button.
    return {program, "-center", "-title", REFUSAL_CAPTION, "-buttons", "OK:0", text};
}

bool runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    // Waiting is retried when a signal interrupts it; any other failure counts as not shown.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // zenity and kdialog end with 1 when the box is closed without OK: still shown.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing colon give one last empty entry, which is skipped.
    while (start <= folders.size()) {
        const size_t end = folders.find(':', start);
        const std::string folder =
            folders.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

RefusalOutput processRefusalOutput() {
    RefusalOutput output;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    output.display = (x && *x) || (wayland && *wayland);
    output.runDialog = runProgram;
    return output;
}

void showRefusal(const RefusalOutput& output, const std::vector<std::string>& details) {
    std::string text = REFUSAL_TEXT;
    for (const auto& d : details) text += "\n- " + d;
    if (output.display && output.runDialog) {
        for (const char* program : {"zenity", "kdialog", "xmessage"}) {
            if (!onPath(program)) continue;
            // The first program that runs and ends with 0 or 1 ends the search; after a failure
            // the next program is tried, and then the terminal.
            if (output.runDialog(dialogCommand(program, text))) return;
        }
    }
    if (output.terminal) {
        std::fprintf(output.terminal, "%s: %s\n", REFUSAL_CAPTION, text.c_str());
        std::fflush(output.terminal);
    }
}

}  // namespace j4::installcheck
