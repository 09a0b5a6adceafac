// How well a clock running free after a timecode loss keeps real time on the simulated
// interface, paced in real time: for each timecode rate the driver locks to timecode for
// a second, the timecode stops (the lost-timecode switch on), and the driver's clock is
// compared with CLOCK_MONOTONIC over the measured span. Prints the drift scaled to a
// minute, in milliseconds and in frames of that rate. The clock moves in whole frames,
// so one span can be off by up to a frame whatever the pacing: measure long spans (the
// default, two minutes a rate, reads to half a frame a minute).
//
//   sim_free_run [SECONDS]   (default 120 per rate)

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "driver/driver.h"
#include "driver/sim/simulated_bus.h"
#include "platform/lock_file.h"
#include "testing/private_folders.h"

namespace {

using namespace j4;
using namespace j4::driver;

int64_t monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

int32_t driverTime(Driver& d, int32_t* status = nullptr) {
    int32_t t = 0, mode = 0, state = 0, tc = 0;
    d.getTime(&t, &mode, &state, &tc);
    if (status) *status = tc;
    return t;
}

void measure(uint8_t rateFlags, const char* name, int seconds) {
    sim::SimulatedBus bus;
    auto device = bus.addDevice(Model::J4, 0);
    DriverEnvironment env;
    env.bus = &bus;
    env.lockFolder = platform::LockFile::runtimeFolder();
    env.readPairing = [] { return std::optional<uint32_t>{}; };
    Driver d(std::move(env));
    int32_t version = 0;
    if (d.initialize(&version) != 0 || !bus.startRealTime()) {
        std::printf("%s: the simulated interface did not start\n", name);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the firmware starts
    d.setMode(1);
    d.setState(1);
    d.setTimecodeAuto(1);
    device->setTimecodeInput(sim::TimecodeInput{rateFlags, {0, 1, 0, 0}, false});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    device->setTimecodeInput(std::nullopt);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // lost: running free
    const int64_t wallStart = monotonicMs();
    const int32_t clockStart = driverTime(d);
    const int64_t packetsStart = device->statusPacketsSent();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    int32_t status = 0;
    const int32_t clockEnd = driverTime(d, &status);
    const int64_t wallEnd = monotonicMs();
    const int64_t packets = device->statusPacketsSent() - packetsStart;
    bus.stopRealTime();
    d.cleanup();
    const sim::FrameRate rate = sim::frameRateOf(rateFlags);
    const double frameMs = 1000.0 * rate.seconds / rate.frames;
    const double driftPerMinute = (double(clockEnd - clockStart) - double(wallEnd - wallStart)) *
                                  60'000.0 / double(wallEnd - wallStart);
    std::printf(
        "%-9s running free %s: %lld ms of wall time, %.3f status packets a second, "
        "clock %+.1f ms a minute (%+.2f frames)\n",
        name, status == 2 ? "yes" : "NO", static_cast<long long>(wallEnd - wallStart),
        1000.0 * double(packets) / double(wallEnd - wallStart), driftPerMinute,
        driftPerMinute / frameMs);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
    j4::testing::usePrivateFolders();
    measure(FLAG_RATE_24, "24 fps", seconds);
    measure(FLAG_RATE_25, "25 fps", seconds);
    measure(FLAG_RATE_30_DROP, "29.97 DF", seconds);
    measure(FLAG_RATE_30, "30 fps", seconds);
    return 0;
}
