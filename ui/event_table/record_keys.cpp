/*
 * Maps typed characters to the virtual-key codes that key the Cue assignments, and stores the
 * assignments in user settings as pairs of 32-bit integers. The dialog's text fields are read and
 * filled in FIELDS order. recordedFields decides what a key press records: an assigned Cue comes
 * first, otherwise, with useChar on, the character itself becomes a comment.
 */
#include "ui/event_table/record_keys.h"

#include <array>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/settings_names.h"
#include "common/utf16.h"
#include "ui/dialogs/number_field.h"

namespace j4::ui::event_table {

namespace {

// Virtual-key codes of the punctuation keys of a US keyboard.
constexpr int32_t VK_SPACE = 0x20;
constexpr int32_t VK_OEM_1 = 0xBA;  // ; :
constexpr int32_t VK_OEM_PLUS = 0xBB;
constexpr int32_t VK_OEM_COMMA = 0xBC;
constexpr int32_t VK_OEM_MINUS = 0xBD;
constexpr int32_t VK_OEM_PERIOD = 0xBE;
constexpr int32_t VK_OEM_2 = 0xBF;  // / ?
constexpr int32_t VK_OEM_3 = 0xC0;  // ` ~
constexpr int32_t VK_OEM_4 = 0xDB;  // [ {
constexpr int32_t VK_OEM_5 = 0xDC;  // \ |
constexpr int32_t VK_OEM_6 = 0xDD;  // ] }
constexpr int32_t VK_OEM_7 = 0xDE;  // ' "

struct Punctuation {
    char32_t plain;
    char32_t shifted;
    int32_t key;
};
// Each punctuation key with its plain and shifted character; either character maps to the key.
constexpr std::array<Punctuation, 11> PUNCTUATION{{
    {U';', U':', VK_OEM_1},
    {U'=', U'+', VK_OEM_PLUS},
    {U',', U'<', VK_OEM_COMMA},
    {U'-', U'_', VK_OEM_MINUS},
    {U'.', U'>', VK_OEM_PERIOD},
    {U'/', U'?', VK_OEM_2},
    {U'`', U'~', VK_OEM_3},
    {U'[', U'{', VK_OEM_4},
    {U'\\', U'|', VK_OEM_5},
    {U']', U'}', VK_OEM_6},
    {U'\'', U'"', VK_OEM_7},
}};
// The shifted digits of a US keyboard, from 0 to 9.
constexpr std::u32string_view SHIFTED_DIGITS = U")!@#$%^&*(";

// One dialog field per key, in keyboard order; ROW_STARTS gives where each keyboard row begins in
// this list.
constexpr std::array<RecordKeyField, 45> FIELDS{{
    {'1', '1', 1038},          {'2', '2', 1039},           {'3', '3', 1040},
    {'4', '4', 1041},          {'5', '5', 1042},           {'6', '6', 1043},
    {'7', '7', 1044},          {'8', '8', 1045},           {'9', '9', 1046},
    {'0', '0', 1047},          {'-', VK_OEM_MINUS, 1048},  {'=', VK_OEM_PLUS, 1049},
    {'Q', 'Q', 1125},          {'W', 'W', 1003},           {'E', 'E', 1004},
    {'R', 'R', 1005},          {'T', 'T', 1006},           {'Y', 'Y', 1007},
    {'U', 'U', 1008},          {'I', 'I', 1009},           {'O', 'O', 1010},
    {'P', 'P', 1011},          {'[', VK_OEM_4, 1012},      {']', VK_OEM_6, 1013},
    {'A', 'A', 1014},          {'S', 'S', 1015},           {'D', 'D', 1016},
    {'F', 'F', 1017},          {'G', 'G', 1018},           {'H', 'H', 1019},
    {'J', 'J', 1020},          {'K', 'K', 1021},           {'L', 'L', 1022},
    {';', VK_OEM_1, 1023},     {'\'', VK_OEM_7, 1024},     {'Z', 'Z', 1026},
    {'X', 'X', 1027},          {'C', 'C', 1028},           {'V', 'V', 1029},
    {'B', 'B', 1030},          {'N', 'N', 1031},           {'M', 'M', 1032},
    {',', VK_OEM_COMMA, 1033}, {'.', VK_OEM_PERIOD, 1034}, {'/', VK_OEM_2, 1035},
}};
// The rows hold fields 0 to 11, 12 to 23, 24 to 34 and 35 to 44; the last entry equals the field
// count.
constexpr std::array<int, RECORD_KEY_ROWS + 1> ROW_STARTS{0, 12, 24, 35, 45};

// Only codes that virtualKeyOf can produce pass, so decoding keeps only keys a typed character can
// reach.
bool knownKey(int32_t key) {
    if (key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return true;
    for (const Punctuation& p : PUNCTUATION)
        if (p.key == key) return true;
    return false;
}

}  // namespace

// Space, digits and letters give their own codes, with lowercase folded to uppercase. A shifted
// digit gives its digit: '@' sits at index 2, so it gives '2'. Punctuation gives one key for both
// forms; any other character gives 0.
int32_t virtualKeyOf(char32_t c) {
    if (c == U' ') return VK_SPACE;
    if (c >= U'0' && c <= U'9') return static_cast<int32_t>(c);
    if (c >= U'A' && c <= U'Z') return static_cast<int32_t>(c);
    if (c >= U'a' && c <= U'z') return static_cast<int32_t>(c - U'a' + U'A');
    if (const size_t d = SHIFTED_DIGITS.find(c); d != std::u32string_view::npos)
        return static_cast<int32_t>(U'0' + d);
    for (const Punctuation& p : PUNCTUATION)
        if (c == p.plain || c == p.shifted) return p.key;
    return 0;
}

std::vector<uint8_t> encodeAssignments(const RecordKeys& keys) {
    common::ByteWriter w;
    for (const auto& [key, cue] : keys.cues) {
        w.int32(key);
        w.int32(cue);
    }
    return w.take();
}

std::map<int32_t, common::CueNumber> decodeAssignments(std::span<const uint8_t> bytes) {
    std::map<int32_t, common::CueNumber> cues;
    // A size that is not a multiple of 8 yields no assignments at all.
    if (bytes.size() % 8 != 0) return cues;
    common::ByteReader in(bytes);
    // At most MAX_KEY_ASSIGNMENTS pairs are read. Pairs with an unknown key or an invalid Cue are
    // dropped, and for a repeated key the first pair stays, since emplace does not overwrite.
    for (int pair = 0; pair < common::MAX_KEY_ASSIGNMENTS && in.remaining() >= 8; ++pair) {
        const int32_t key = in.int32("key");
        const int32_t cue = in.int32("Cue");
        if (knownKey(key) && common::isCueNumber(cue)) cues.emplace(key, cue);
    }
    return cues;
}

RecordKeys loadRecordKeys(const platform::SettingsStore& settings) {
    // A missing value leaves the default; useChar turns on only for a stored 1.
    RecordKeys keys;
    if (const auto bytes =
            settings.readBinary(common::SETTINGS_KEY_KEY_ASSIGNMENTS, common::SETTING_ASSIGNMENTS))
        keys.cues = decodeAssignments(*bytes);
    if (const auto useChar =
            settings.readNumber(common::SETTINGS_KEY_KEY_ASSIGNMENTS, common::SETTING_USE_CHAR))
        keys.useChar = *useChar == 1;
    return keys;
}

bool saveRecordKeys(platform::SettingsStore& settings, const RecordKeys& keys) {
    const std::string key = common::SETTINGS_KEY_KEY_ASSIGNMENTS;
    // An empty map deletes the stored value. Both writes are tried, and the result is true only
    // when both succeed.
    const bool map = keys.cues.empty() ? settings.deleteValue(key, common::SETTING_ASSIGNMENTS)
                                       : settings.writeBinary(key, common::SETTING_ASSIGNMENTS,
                                                              encodeAssignments(keys));
    const bool option = settings.writeNumber(key, common::SETTING_USE_CHAR, keys.useChar ? 1 : 0);
    return map && option;
}

RecordedFields recordedFields(const RecordKeys& keys, char32_t character) {
    RecordedFields fields;
    // An assigned Cue wins, and then no comment is recorded.
    if (const auto found = keys.cues.find(virtualKeyOf(character)); found != keys.cues.end()) {
        fields.cue = found->second;
        return fields;
    }
    // Control characters never become comments.
    if (keys.useChar && character > 31 && character != 0x7F && character <= 0x10FFFF &&
        !(character >= 0xD800 && character <= 0xDFFF)) {
        std::u16string text;
        // Characters beyond the BMP become a surrogate pair: U+1F600 gives v 0xF600, then 0xD83D
        // and 0xDE00.
        if (character > 0xFFFF) {
            const char32_t v = character - 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(character));
        }
        fields.comment = common::utf16ToUtf8(text);
    }
    return fields;
}

std::span<const RecordKeyField> recordKeyFields() {
    return FIELDS;
}

std::span<const int> recordKeyRowStarts() {
    return ROW_STARTS;
}

RecordKeys assignmentsFromFields(std::span<const std::string> texts, bool useChar) {
    RecordKeys keys;
    keys.useChar = useChar;
    for (size_t i = 0; i < FIELDS.size() && i < texts.size(); ++i) {
        const dialogs::FieldReading r = dialogs::readNumberField(texts[i]);
        // Fields that are not positive numbers are skipped, and values above LAST_CUE are capped
        // to it.
        if (r.kind != dialogs::FieldKind::Number || r.value <= 0) continue;
        keys.cues[FIELDS[i].virtualKey] =
            static_cast<common::CueNumber>(std::min<int64_t>(r.value, common::LAST_CUE));
    }
    return keys;
}

std::vector<std::string> fieldsFromAssignments(const RecordKeys& keys) {
    std::vector<std::string> texts;
    texts.reserve(FIELDS.size());
    // One text per field in FIELDS order, empty where the key has no Cue.
    for (const RecordKeyField& f : FIELDS) {
        const auto found = keys.cues.find(f.virtualKey);
        texts.push_back(found == keys.cues.end() ? std::string() : std::to_string(found->second));
    }
    return texts;
}

}  // namespace j4::ui::event_table
