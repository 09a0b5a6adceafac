/*
 * Holds the table of the six input functions with their flags, labels and channel offsets, and
 * formats a function's caption for a start address. It reads the address field in two ways:
 * editInputBaseField clamps it while the user types, and inputBaseFromField applies the strict
 * check on OK.
 */
#include "ui/dialogs/input_channels.h"

#include <cstdio>

#include "ui/dialogs/number_field.h"

namespace j4::ui::dialogs {

const std::array<InputFunction, INPUT_FUNCTION_COUNT>& inputFunctions() {
    // The table is static, so the returned reference stays valid; the dialog indexes it in the
    // same order as its boxes and captions.
    static const std::array<InputFunction, INPUT_FUNCTION_COUNT> functions = {{
        {0x01, "&Submasters", 0, 23},
        {0x02, "Load &Presets", 24, 24},
        {0x04, "&Grandmaster", 25, 25},
        {0x08, "&XY-Faders", 26, 33},
        {0x10, "&Transport Controls", 34, 37},
        {0x20, "A&utomation Transport Controls", 38, 46},
    }};
    return functions;
}

std::string inputChannelsCaption(int base, const InputFunction& function) {
    const int first = base + function.firstOffset;
    const int last = base + function.lastOffset;
    char text[48];
    if (first == last)
        std::snprintf(text, sizeof text, "(Channel %d)", first);
    else
        std::snprintf(text, sizeof text, "(Channel %d - %d)", first, last);
    return text;
}

InputFieldEdit editInputBaseField(std::string_view text) {
    const FieldReading reading = readNumberField(text);
    if (reading.kind != FieldKind::Number) return {INPUT_BASE_MIN, std::nullopt};
    // Readings below 1, such as "0" or "00", are rewritten to "1". A saturated reading fails the
    // next test and is rewritten to "512".
    if (reading.value < INPUT_BASE_MIN) return {INPUT_BASE_MIN, std::to_string(INPUT_BASE_MIN)};
    if (reading.value > INPUT_BASE_MAX) return {INPUT_BASE_MAX, std::to_string(INPUT_BASE_MAX)};
    return {static_cast<int>(reading.value), std::nullopt};
}

std::optional<int> inputBaseFromField(std::string_view text) {
    const FieldReading reading = readNumberField(text);
    if (reading.kind != FieldKind::Number || reading.value < INPUT_BASE_MIN ||
        reading.value > INPUT_BASE_MAX)
        return std::nullopt;
    return static_cast<int>(reading.value);
}

}  // namespace j4::ui::dialogs
