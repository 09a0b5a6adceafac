/*
 * Formats label texts: a percentage with one decimal and a percent sign, a number in decimal.
 */
#include "panel/face/label_text.h"

#include <cstdio>

namespace j4::panel::face {

std::string percentText(double percent) {
    char text[48];
    std::snprintf(text, sizeof text, "%1.1f%%", percent);
    return text;
}

std::string numberText(int32_t n) {
    return std::to_string(n);
}

}  // namespace j4::panel::face
