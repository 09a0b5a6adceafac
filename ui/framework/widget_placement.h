#pragma once
// A top-level window's place kept between runs: restored from, and stored to, its
// placement record in the user settings (window_placement.h). A window whose record is
// missing or refused keeps the place and size its caller gives it.
//
// Thread: the user-interface thread.

#include <string>

#include "platform/settings_store.h"

class QWidget;

namespace j4::ui {

// Puts `window` at its stored place (maximised when it was); false when there is no
// sound record, and the window is left as it is.
bool restorePlacement(QWidget& window, const platform::SettingsStore& user,
                      const std::string& name);
// Stores the window's normal (restored) rectangle and whether it is maximised; a
// minimised window comes back restored.
bool storePlacement(const QWidget& window, platform::SettingsStore& user, const std::string& name);

}  // namespace j4::ui
