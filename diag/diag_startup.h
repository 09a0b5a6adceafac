#pragma once
// The diagnostic program's start: the driver library is loaded and the slot the command
// line names initialised; when that fails, the user is told why ("No J4 hardware
// detected.", "Incorrect J4 driver version detected." or "J4 hardware is already in
// use.", caption "Fatal Error") and the program ends.
//
// Thread: the user-interface thread.

#include <string>

#include "common/prompt.h"
#include "diag/diag_driver.h"

namespace j4::diag {

// True when the pages may run; otherwise the message has been shown (and answered).
bool startDiagnostic(DiagDriver& driver, const std::string& library, int slot,
                     common::Prompt& prompt);

}  // namespace j4::diag
