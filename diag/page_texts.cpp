/*
 * Formats driver readings as the Input and SMPTE pages' texts, each through snprintf into a small
 * fixed buffer.
 */
#include "diag/page_texts.h"

#include <cstdio>

namespace j4::diag {

namespace {
constexpr int BLOCKS = 4;
constexpr int PER_BLOCK = 6;
constexpr int32_t DAY_MS = 86'400'000;
}  // namespace

std::string inputLevelsText(std::span<const uint8_t> levels) {
    std::string text;
    // Each piece is at most a space and four characters ("s24" or a level up to 255), so 8 bytes
    // hold it with its terminator.
    char part[8];
    for (int block = 0; block < BLOCKS; ++block) {
        if (block > 0) text += "\n\n";
        for (int i = 0; i < PER_BLOCK; ++i) {
            // Every item after the first in a line gets a leading space.
            std::snprintf(part, sizeof part, "%ss%02d", i ? " " : "", block * PER_BLOCK + i + 1);
            text += part;
        }
        text += '\n';
        for (int i = 0; i < PER_BLOCK; ++i) {
            const size_t at = static_cast<size_t>(block * PER_BLOCK + i);
            std::snprintf(part, sizeof part, "%s%3d", i ? " " : "",
                          at < levels.size() ? levels[at] : 0);
            text += part;
        }
    }
    return text;
}

std::string smpteText(int32_t timeMs, int32_t mode, int32_t timecodeStatus, int32_t rateCode) {
    const char letter = mode != 0 ? 'R' : 'W';
    char text[32];
    // Any status other than 1, a negative time or one of a day or more shows only the letter and
    // question marks.
    if (timecodeStatus != 1 || timeMs < 0 || timeMs >= DAY_MS) {
        std::snprintf(text, sizeof text, "%c ??:??:??:??", letter);
        return text;
    }
    // Rate codes 2, 3 and 4 name 29, 25 and 24; every other code shows 30.
    const int rate = rateCode == 2 ? 29 : rateCode == 3 ? 25 : rateCode == 4 ? 24 : 30;
    // Frames are recounted from the milliseconds at 30 a second, whatever the rate.
    const int32_t ms = timeMs % 1000;
    const int32_t rest = ms % 100;
    // Each 100 ms gives three frames, the rest adding one at 33 ms and two at 67 ms: 600 ms is 3 *
    // 6 = frame 18, and 633 ms is 18 + 1 = frame 19.
    const int32_t frames = 3 * (ms / 100) + (rest >= 67 ? 2 : rest >= 33 ? 1 : 0);
    // The time is under one day here, so hours stay within 0..23.
    const int32_t seconds = timeMs / 1000;
    std::snprintf(text, sizeof text, "%c%d  %02d:%02d:%02d:%02d", letter, rate, seconds / 3600,
                  seconds / 60 % 60, seconds % 60, frames);
    return text;
}

int32_t writeRateCode(int button) {
    // Buttons 0-3 give codes 1-4; any other index gives 1, the "30 fps" code.
    return button >= 0 && button <= 3 ? button + 1 : 1;
}

}  // namespace j4::diag
