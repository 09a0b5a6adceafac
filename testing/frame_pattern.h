#pragma once
// A whole console frame (16 universes of 512 levels) for the network tests, different in
// every universe and in every frame, so a level sent to the wrong universe or from the
// wrong frame shows.

#include <cstdint>
#include <vector>

namespace j4::testing {

inline std::vector<uint8_t> patternFrame(uint8_t seed) {
    std::vector<uint8_t> f(8192);
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<uint8_t>(i * 31 + (i / 512) * 101 + seed * 7);
    return f;
}

}  // namespace j4::testing
