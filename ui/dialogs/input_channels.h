#pragma once
// The rules of the DMX Input Settings dialog.
//
// An external desk drives the console through 47 input channels counted from the
// input start address a: the 24 submasters on a .. a+23, the preset recall on a+24,
// the grand master on a+25, the X/Y faders of the four Event Lists on a+26 .. a+33, the
// transport on a+34 .. a+37 and the automation transport on a+38 .. a+46. Each group
// has a flag of its own; the dialog shows beside each flag's box the channels it uses,
// "(Channel %d)" for one channel and "(Channel %d - %d)" for a range, and keeps them in
// step with the address field while it is typed in.
//
// While the field is edited it is kept in range at once: a number below 1 is replaced by
// 1, above 512 by 512; an empty field (or text that is no number) stays as it is and the
// captions show the channels for address 1. On OK the field must hold an address from
// 1 to 512, otherwise message 537 and the dialog stays open.
//
// Plain functions and constant tables, no toolkit; any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace j4::ui::dialogs {

inline constexpr int INPUT_BASE_MIN = 1;
inline constexpr int INPUT_BASE_MAX = 512;
inline constexpr int INPUT_FUNCTION_COUNT = 6;
inline constexpr int32_t INPUT_ALL_FUNCTIONS = 0x3F;

// One input function: its flag, the label of its check box (with its mnemonic) and the
// channels it uses as offsets from the start address.
struct InputFunction {
    int32_t flag;
    const char* label;
    int firstOffset;
    int lastOffset;
};

// The six functions in the dialog's order (flags 0x01, 0x02, ... 0x20).
[[nodiscard]] const std::array<InputFunction, INPUT_FUNCTION_COUNT>& inputFunctions();

// "(Channel 26)" or "(Channel 1 - 24)" for a function at start address `base`.
[[nodiscard]] std::string inputChannelsCaption(int base, const InputFunction& function);

// What the field shows and the captions follow after an edit.
struct InputFieldEdit {
    int captionBase = INPUT_BASE_MIN;        // the address the captions are drawn for
    std::optional<std::string> replacement;  // the field's new text when it was out of range

    bool operator==(const InputFieldEdit&) const = default;
};
[[nodiscard]] InputFieldEdit editInputBaseField(std::string_view text);

// The address the field gives on OK, or nothing (message 537).
[[nodiscard]] std::optional<int> inputBaseFromField(std::string_view text);

}  // namespace j4::ui::dialogs
