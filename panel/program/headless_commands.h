#pragma once
// The headless panel's command lines (Quelvo --headless --commands), for scripts and
// tests in place of the panel's buttons. One command a line on standard input, one
// answer line (or a list closed by "end") on standard output:
//
//   save PAGE ROW COLUMN CUES NAME   stores a Sequence (CUES: numbers joined by ",")
//                                    as the Save dialog does: "saved", or "error TEXT"
//   list                             "sequence PAGE ROW COLUMN CUES NAME" for every
//                                    Sequence in use, then "end"
//
// A line that is not a command answers "error unknown command". Threads: the panel's
// window thread.

#include <string>

#include "panel/engine/panel_engine.h"

namespace j4::panel::program {

// Runs one command line against the engine and the exchange file at `exchangePath`;
// the answer without its line end.
std::string runHeadlessCommand(const std::string& line, PanelEngine& engine,
                               const std::string& exchangePath);

}  // namespace j4::panel::program
