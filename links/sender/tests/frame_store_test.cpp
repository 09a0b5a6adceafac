/*
 * Checks that FrameStore::snapshot copies, for each universe k, only the first lengths[k] channels
 * of the stored frame. A length above one universe is clamped to a universe, and a negative length
 * copies nothing. Every byte that is not copied keeps what the output held before, here the 0xEE
 * fill.
 */
#include "links/sender/frame_store.h"

#include <gtest/gtest.h>

namespace j4::links {
namespace {

constexpr int U = common::CHANNELS_PER_UNIVERSE;

TEST(FrameStore, ASnapshotTakesOnlyWhatEachUniverseSends) {
    FrameStore store;
    common::DmxFrame frame{};
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(1 + i % 250);
    ASSERT_EQ(store.store(1, common::FRAME_CHANNELS, frame.data()), 0);

    std::array<int, common::UNIVERSES> lengths{};
    lengths[0] = 32;
    lengths[2] = U;
    lengths[3] = U + 100;  // more than a universe: clamped to it
    lengths[4] = -5;       // nonsense: nothing
    common::DmxFrame out;
    out.fill(0xEE);
    store.snapshot(out, lengths);

    // Checks channels [from, to) of universe k at index k * U + c: a copied byte equals the stored
    // frame, and any other byte still holds the fill.
    const auto universe = [&](int k, int from, int to, bool copied) {
        for (int c = from; c < to; ++c) {
            const size_t at = static_cast<size_t>(k * U + c);
            ASSERT_EQ(out[at], copied ? frame[at] : 0xEE) << "universe " << k << " byte " << c;
        }
    };
    universe(0, 0, 32, true);
    universe(0, 32, U, false);
    universe(1, 0, U, false);
    universe(2, 0, U, true);
    universe(3, 0, U, true);
    universe(4, 0, U, false);
    universe(15, 0, U, false);
}

}  // namespace
}  // namespace j4::links
