#pragma once
// The texts of the panel's labels: "%1.1f%%" of a percentage, "%d" of a number (the
// submasters' cue numbers).
//
// Plain functions, no toolkit, no lock.

#include <cstdint>
#include <string>

namespace j4::panel::face {

std::string percentText(double percent);
std::string numberText(int32_t n);

}  // namespace j4::panel::face
