#pragma once
// The record keys: while the show records, a character typed into the event table adds
// an Event at the clock time, with the Cue assigned to the character's key, or - when
// no Cue is assigned - Cue 0 and, with the use-character option on, the character as
// its comment.
//
// Keys are named by their virtual-key codes (the letters' and digits' own codes, the
// punctuation keys' codes of a US keyboard); a typed character is traced back to the
// key that makes it, shifted or not, so "a" and "A" are one key.
//
// Stored in the user's settings under "KeyAssignments": "Assignments" as consecutive
// pairs {int32 virtual-key code, int32 Cue number} (at most 100 are read; the value is
// deleted when the map is empty) and "UseChar" (1 = on). The two are read apart, so
// the option survives an empty map; a missing option reads as on. The stored pairs
// come from a file anyone may edit: a value whose length is not a whole number of
// pairs is ignored, and pairs with an unknown key or a Cue outside 1..1 000 000 are
// skipped.
//
// Plain C++, no toolkit; the user-interface thread.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/cue_number.h"
#include "platform/settings_store.h"

namespace j4::ui::event_table {

struct RecordKeys {
    std::map<int32_t, common::CueNumber> cues;  // virtual-key code -> Cue number
    bool useChar = true;

    bool operator==(const RecordKeys&) const = default;
};

// The virtual-key code of the key that types `character`, or 0 when it is not one of
// the record keys' keys (letters, digits, space and the punctuation keys).
[[nodiscard]] int32_t virtualKeyOf(char32_t character);

[[nodiscard]] std::vector<uint8_t> encodeAssignments(const RecordKeys& keys);
[[nodiscard]] std::map<int32_t, common::CueNumber> decodeAssignments(
    std::span<const uint8_t> bytes);

[[nodiscard]] RecordKeys loadRecordKeys(const platform::SettingsStore& settings);
// False when a value could not be written.
[[nodiscard]] bool saveRecordKeys(platform::SettingsStore& settings, const RecordKeys& keys);

// The Event a typed character records: its Cue and comment.
struct RecordedFields {
    common::CueNumber cue = common::NONE_CUE;
    std::string comment;  // UTF-8

    bool operator==(const RecordedFields&) const = default;
};
[[nodiscard]] RecordedFields recordedFields(const RecordKeys& keys, char32_t character);

// The keys of the Record Key Assignments dialog, in its four rows as on the keyboard:
// the printed character, the key's virtual-key code and the dialog's field id.
struct RecordKeyField {
    char label;
    int32_t virtualKey;
    int fieldId;
};
[[nodiscard]] std::span<const RecordKeyField> recordKeyFields();
inline constexpr int RECORD_KEY_ROWS = 4;
// The first field of each row in recordKeyFields(), and the end.
[[nodiscard]] std::span<const int> recordKeyRowStarts();

// The dialog's OK: every field holding a number above 0 assigns it (above 1 000 000
// gives 1 000 000) to its key; other fields assign nothing. `texts` follow
// recordKeyFields(); missing texts count as empty.
[[nodiscard]] RecordKeys assignmentsFromFields(std::span<const std::string> texts, bool useChar);
// The field texts the dialog opens with: the assigned number, or empty.
[[nodiscard]] std::vector<std::string> fieldsFromAssignments(const RecordKeys& keys);

}  // namespace j4::ui::event_table
