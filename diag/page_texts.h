#pragma once
// The texts the DMX Input and SMPTE pages show, built from what the driver reports.
// Plain functions, any thread.

#include <cstdint>
#include <span>
#include <string>

namespace j4::diag {

// The first 24 input levels as four blocks of six: a header line ("s01 s02 ... s06"),
// the levels ("%3d" each, a space apart), a blank line between blocks; lines end with
// line feeds except the last. Fewer than 24 levels show the missing ones as 0.
std::string inputLevelsText(std::span<const uint8_t> levels);

// The clock as the SMPTE page shows it: 'R' while reading (mode not 0), 'W' while
// writing; with timecode present (status 1) the rate from the driver's rate code (2 ->
// 29, 3 -> 25, 4 -> 24, else 30), two spaces and the time as hours, minutes, seconds
// and frames counted at 30 a second, "R25  01:02:03:18"; otherwise "R ??:??:??:??". A
// time outside one day shows the question-mark form.
std::string smpteText(int32_t timeMs, int32_t mode, int32_t timecodeStatus, int32_t rateCode);

// The driver's frame-rate code for the write buttons in their order "30 fps", "DF",
// "25 fps", "24 fps" (0-3).
int32_t writeRateCode(int button);

}  // namespace j4::diag
