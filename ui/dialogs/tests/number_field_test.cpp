// Reading a number field: empty, number and other text kept apart; blanks ignored; long
// numbers saturate instead of wrapping into range.

#include "ui/dialogs/number_field.h"

#include <gtest/gtest.h>

namespace j4::ui::dialogs {
namespace {

TEST(NumberField, Readings) {
    struct Case {
        const char* text;
        FieldReading expected;
    };
    const Case cases[] = {
        {"", {FieldKind::Empty, 0}},
        {"  \t ", {FieldKind::Empty, 0}},
        {"0", {FieldKind::Number, 0}},
        {"007", {FieldKind::Number, 7}},
        {" 12\t", {FieldKind::Number, 12}},
        {"1000000", {FieldKind::Number, 1'000'000}},
        {"9999999999", {FieldKind::Number, FIELD_NUMBER_CAP}},
        // 2^64 + 1 would wrap to 1 in unsigned 64-bit arithmetic.
        {"18446744073709551617", {FieldKind::Number, FIELD_NUMBER_CAP}},
        {"99999999999999999999999999", {FieldKind::Number, FIELD_NUMBER_CAP}},
        {"12a", {FieldKind::Text, 0}},
        {"-1", {FieldKind::Text, 0}},
        {"+1", {FieldKind::Text, 0}},
        {"1 2", {FieldKind::Text, 0}},
        {"1.5", {FieldKind::Text, 0}},
        {"\xd9\xa1", {FieldKind::Text, 0}},  // an Arabic-Indic digit one
    };
    for (const Case& c : cases) EXPECT_EQ(readNumberField(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace j4::ui::dialogs
