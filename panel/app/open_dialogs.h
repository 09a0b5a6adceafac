#pragma once
// Ending the panel's open dialogs when the console asks the panel to close: every
// visible dialog (message boxes included) ends as if cancelled, and an open popup menu
// closes. A dialog flow that sees its dialog cancelled opens nothing more, so two passes
// (close, then close again) leave no dialog behind. Window thread only.

namespace j4::panel::app {

// Returns how many dialogs and menus were ended.
int endOpenDialogs();

}  // namespace j4::panel::app
