// J4Diag [DEVICE_INDEX]: tests one interface without the console. DEVICE_INDEX is the
// slot 0-7 (default 0; anything else means 0).

#include <QApplication>

#include "common/program_usage.h"
#include "diag/diag_dialog.h"
#include "diag/diag_icon.h"
#include "diag/diag_startup.h"
#include "diag/number_entry.h"
#include "links/binding/driver_functions.h"
#include "ui/framework/message_box_prompt.h"

namespace {
// Printed for a help request before any Qt object is created.
constexpr const char* USAGE =
    "usage: J4Diag [DEVICE_INDEX]\n"
    "Tests one DMX interface without the console: DMX output, DMX input and SMPTE\n"
    "timecode. DEVICE_INDEX is the interface's slot 0-7 (default 0; any other value\n"
    "means 0). The driver library runs the simulated interface when the machine setting\n"
    "Simulation is 1 or J4_DRIVER_SIMULATION=1 is set.\n";
}  // namespace

int main(int argc, char** argv) {
    using namespace j4;
    if (common::asksForHelp(argc, argv)) return common::printUsage(USAGE, true);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(diag::diagIcon());
    // Only the first argument is read, and any further arguments are ignored.
    const int slot = diag::deviceIndexFromArgument(argc > 1 ? argv[1] : nullptr);
    diag::DiagDriver driver;
    ui::MessageBoxPrompt prompt;
    // The exit status is 1 when the driver could not start, after the user has answered the
    // message.
    if (!diag::startDiagnostic(driver, links::DRIVER_LIBRARY, slot, prompt)) return 1;
    {
        // The scope ends the dialog here, so its destructor unregisters the frame signal and
        // clears the listeners before finish().
        diag::DiagDialog dialog(driver);
        dialog.exec();
    }
    // The driver's destructor would also call finish, and a second call does nothing.
    driver.finish();
    return 0;
}
