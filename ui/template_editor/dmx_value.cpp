#include "ui/template_editor/dmx_value.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace j4::ui::template_editor {

namespace {

// The leading number of the text as the C library reads it (leading blanks skipped,
// nothing readable gives 0), limited to what an int64 holds.
long long leadingInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

DmxValue convertDmxValue(std::string_view text, DmxScale scale) {
    const std::string t(text);
    const int32_t full = fullScale(scale);
    double v = 0.0;
    const size_t percent = t.find('%');
    if (percent != std::string::npos) {
        const double number = std::strtod(t.substr(0, percent).c_str(), nullptr);
        v = std::isfinite(number) ? std::round(number * 0.01 * full) : 0.0;
    } else {
        v = static_cast<double>(leadingInteger(t));
    }
    if (v > full) return {full, true};
    if (v < 0) return {0, true};
    return {static_cast<int32_t>(v), false};
}

int32_t parseOffset(std::string_view text) {
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        if (v > MAX_OFFSET) return MAX_OFFSET;
    }
    return static_cast<int32_t>(v);
}

std::string numberText(int32_t value) {
    return std::to_string(value);
}

}  // namespace j4::ui::template_editor
