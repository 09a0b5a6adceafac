#pragma once
// The panel program with its window. The start, in order:
//
//   splash window → single instance, the console's socket, the panel data (PanelProgram;
//   "Error loading show file.") → the engine thread ("Unknown Internal Error.") → the
//   start-up skin ("Error loading skin file.", then "Unknown Internal Error.") → the
//   window, shown; the splash goes → MIDI control on the stored port.
//
// Then the Qt event loop runs: the console's messages arrive on the panel's socket and
// are handled between events (a message the panel posts to itself waits for the next
// turn of the loop, so dialogs end before the next step); SIGINT and SIGTERM close the
// panel without the close question, as the console's close request does; the user's
// close asks it. At the end the MIDI port closes and the engine shuts down (the
// submasters switched off, the plug-in unloaded).
//
// `signalFd`: a signalfd for SIGINT and SIGTERM (blocked in every thread), or -1.
// Returns the program's exit status: 0 after a normal end, 1 when the start failed, 3
// when another instance runs (that one was asked to come to the front).

namespace j4::panel::app {

int runWindowedPanel(int argc, char** argv, int signalFd);

}  // namespace j4::panel::app
