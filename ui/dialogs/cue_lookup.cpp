/*
 * Wraps CueStore::exists in a CueExists that holds the store by reference.
 */
#include "ui/dialogs/cue_lookup.h"

namespace j4::ui::dialogs {

CueExists cueExistsIn(const show::CueStore& store) {
    return [&store](common::CueNumber number) { return store.exists(number); };
}

}  // namespace j4::ui::dialogs
