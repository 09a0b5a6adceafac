#pragma once
// A top-level window's stored place, applied and kept: the bridge between a QWidget's
// geometry and the placement records of window_placement.h. A window that has no sound
// record keeps the size it was given; one stored maximised comes back maximised, one
// stored minimised comes back restored.
//
// Thread: the user-interface thread.

#include <string>

#include "platform/settings_store.h"

class QWidget;

namespace j4::ui {

// Places `window` where the record `name` ("CueList", ...) says; false (the window
// untouched) when there is no sound record.
bool restoreWindowPlace(QWidget& window, const platform::SettingsStore& user,
                        const std::string& name);
// Stores the window's normal rectangle and whether it is maximised under `name`.
bool storeWindowPlace(const QWidget& window, platform::SettingsStore& user,
                      const std::string& name);

}  // namespace j4::ui
