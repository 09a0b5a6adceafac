// The per-frame paths allocate nothing: counted on this thread only, so the driver's own
// threads' allocations do not count.

#include <gtest/gtest.h>

#include <vector>

#include "driver/driver.h"
#include "driver/driver_clock.h"
#include "driver/packets.h"
#include "driver/tests/passive_bus.h"
#include "links/binding/software_clock.h"
#include "testing/allocation_counter.h"
#include "testing/private_folders.h"

namespace j4::driver::testing {
namespace {

TEST(PerFrameAllocations, DriverOutputAndClockUpdateAllocateNothing) {
    j4::testing::usePrivateFolders();
    PassiveBus bus;
    DriverEnvironment env;
    env.bus = &bus;
    env.lockFolder = platform::LockFile::runtimeFolder();
    env.threadStartDelayMs = 0;
    Driver d(std::move(env));
    int32_t version = 0;
    ASSERT_EQ(d.initialize(&version), 0);
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES, 5);
    int32_t t, mode, state, status;

    // Counting starts once initialize has run and the frame buffer exists, so the setup's
    // allocations do not count.
    j4::testing::CountThisThreadsAllocations counting;
    // A hundred rounds, so an allocation made only on some calls would still show.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(d.setChannels(1, DMX_DLL_FRAME_BYTES, frame.data()), 0);
        d.getTime(&t, &mode, &state, &status);
    }
    // Made while counting, so constructing a DriverClock, a Packet or a SoftwareClock must
    // allocate nothing either.
    DriverClock clock;
    clock.mode = 1;
    clock.changeState(1);
    Packet packet{};
    packet[0] = FLAG_TIMECODE;
    encodeTimecodeDigits(packet, 1, 2, 3, 4);
    // A timecode packet with digits 1, 2, 3, 4, fed a hundred times through the clock's status
    // path.
    for (int i = 0; i < 100; ++i) clock.onStatusPacket(packet, true);
    links::SoftwareClock software;
    software.setState(1);
    for (int i = 0; i < 100; ++i) software.tick();
    EXPECT_EQ(counting.count(), 0);
    // Cleanup comes after the count is read, so whatever it allocates or frees is not checked.
    d.cleanup();
}

}  // namespace
}  // namespace j4::driver::testing
