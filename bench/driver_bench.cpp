// The driver's per-frame costs without a device: handing over a frame, the clock
// update for one status packet, and the console's software-clock tick.

#include <benchmark/benchmark.h>

#include <vector>

#include "driver/driver.h"
#include "driver/driver_clock.h"
#include "driver/packets.h"
#include "driver/tests/passive_bus.h"
#include "links/binding/software_clock.h"
#include "testing/private_folders.h"

namespace {

using namespace j4::driver;

// Times handing the driver one frame of DMX_DLL_FRAME_BYTES bytes, all 1, over a PassiveBus, with
// no device attached; the driver is set up once outside the timed loop and cleaned up after it.
void BM_SetChannels(benchmark::State& state) {
    j4::testing::usePrivateFolders();
    testing::PassiveBus bus;
    DriverEnvironment env;
    env.bus = &bus;
    env.lockFolder = j4::platform::LockFile::runtimeFolder();
    Driver d(std::move(env));
    int32_t version = 0;
    // Any nonzero return counts as failure and skips the benchmark before any timing; the reported
    // version is not used.
    if (d.initialize(&version) != 0) {
        state.SkipWithError("initialize failed");
        return;
    }
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES, 1);
    for (auto _ : state) benchmark::DoNotOptimize(d.setChannels(1, 8192, frame.data()));
    d.cleanup();
}
BENCHMARK(BM_SetChannels);

// Feeds the same timecode packet, with offset flag and digits 1, 2, 3, 4, to a clock set to mode 1
// and state 1 on every iteration.
void BM_StatusPacketTimecode(benchmark::State& state) {
    DriverClock clock;
    clock.mode = 1;
    clock.changeState(1);
    Packet packet{};
    packet[0] = FLAG_TIMECODE | FLAG_ADD_OFFSET;
    encodeTimecodeDigits(packet, 1, 2, 3, 4);
    for (auto _ : state) benchmark::DoNotOptimize(clock.onStatusPacket(packet, false));
}
BENCHMARK(BM_StatusPacketTimecode);

// Times one tick of the console's software clock after it is put in state 1.
void BM_SoftwareClockTick(benchmark::State& state) {
    j4::links::SoftwareClock clock;
    clock.setState(1);
    for (auto _ : state) clock.tick();
}
BENCHMARK(BM_SoftwareClockTick);

}  // namespace
