#include "ui/dialogs/number_field.h"

namespace j4::ui::dialogs {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

FieldReading readNumberField(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return {FieldKind::Empty, 0};
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return {FieldKind::Text, 0};
        // Saturate instead of overflowing: the digits that follow cannot bring the
        // value back into any range a dialog accepts.
        value =
            value > (FIELD_NUMBER_CAP - (c - '0')) / 10 ? FIELD_NUMBER_CAP : value * 10 + (c - '0');
    }
    return {FieldKind::Number, value};
}

}  // namespace j4::ui::dialogs
