#pragma once
// The Cue lookup the dialogs take, answered by the show's CueStore. The store must
// outlive the returned function (the main window's dialogs live shorter than the show).
//
// Thread: the user-interface thread; each call takes the store's lock shared.

#include "show/cue_store.h"
#include "ui/dialogs/cue_fields.h"

namespace j4::ui::dialogs {

[[nodiscard]] CueExists cueExistsIn(const show::CueStore& store);

}  // namespace j4::ui::dialogs
