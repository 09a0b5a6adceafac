#pragma once
// Telling the user that the suite cannot be installed here: a message box with the
// caption "Setup" when a display is there and a dialog program can show one (zenity,
// kdialog or xmessage, the first one found); otherwise, and whenever the dialog could not
// be shown, the caption and the text on the terminal (standard error), which is where a
// package manager shows its scripts' output.
//
// Plain functions, any thread; showRefusal() waits until the box is closed.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace j4::installcheck {

inline constexpr const char* REFUSAL_CAPTION = "Setup";
inline constexpr const char* REFUSAL_TEXT =
    "The Corvanta J4 application can only be installed on Linux 3.15 or later with the GNU "
    "C library 2.34 or later!";

struct RefusalOutput {
    // A display to show a box on ($DISPLAY or $WAYLAND_DISPLAY set).
    bool display = false;
    // Runs a dialog program (argument list, program first); true when it ran and ended
    // normally.
    std::function<bool(const std::vector<std::string>&)> runDialog;
    FILE* terminal = stderr;
};

// The output of this process: its environment, the dialog programs on PATH, stderr.
RefusalOutput processRefusalOutput();

// Shows REFUSAL_TEXT, with `details` (what the system lacks) after it.
void showRefusal(const RefusalOutput& output, const std::vector<std::string>& details);

}  // namespace j4::installcheck
