// Wake-ups and CPU per frame of the console's own threads while it plays a show on its
// software clock with the Art-Net output sending to OLA's olad (the node that answers
// the poll): CorvantaJ4 --headless --artnet, no interface, every thread named. Over a
// fixed stretch it reads each thread's context switches and run time from /proc and
// reports them per frame (30 a second): the engine, the Art-Net sender, and all others.
// The frame path needs two wake-ups a frame: the engine on its frame timer and the
// sender on the frame the engine hands over.
//
// Needs root (it makes its own network namespace) and olad.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "bench/console_bench.h"
#include "bench/thread_use.h"
#include "bench/wire_spacing.h"
#include "console/tests/console_process.h"
#include "console/tests/console_show.h"
#include "driver/driver_settings.h"
#include "platform/settings_store.h"
#include "testing/olad_node.h"
#include "testing/private_network.h"

namespace {

using j4::console::testing::ConsoleProcess;

constexpr int MEASURED_SECONDS = 5;
constexpr double FRAMES_PER_SECOND = 30.0;

using j4::bench::ThreadUse;
using j4::bench::threadUse;

void BM_ConsoleWakeupsPerFrame(benchmark::State& state) {
    if (!j4::bench::inPrivateNetwork(state)) return;
    for (auto _ : state) {
        j4::testing::OladNode olad;
        std::string why;
        if (!olad.ready(&why)) {
            state.SkipWithError(("olad did not come up: " + why).c_str());
            return;
        }
        ConsoleProcess console(j4::console::makeConsoleShow(0));
        // No interface: the console runs on its own software clock.
        if (!j4::bench::playDemoWithArtNet(state, console, [](j4::platform::SettingsStore& s) {
                s.writeNumber(j4::driver::SETTINGS_KEY, j4::driver::SETTING_SIMULATION, 0);
            }))
            return;
        std::this_thread::sleep_for(std::chrono::seconds(2));  // discovery, first frames
        const auto before = threadUse(console.pid());
        std::this_thread::sleep_for(std::chrono::seconds(MEASURED_SECONDS));
        const auto after = threadUse(console.pid());
        console.stop();

        const double frames = MEASURED_SECONDS * FRAMES_PER_SECOND;
        double others = 0, cpuNs = 0;
        for (const auto& [name, use] : after) {
            const auto was = before.find(name);
            const ThreadUse start = was == before.end() ? ThreadUse{} : was->second;
            const double switches = static_cast<double>(use.switches - start.switches) / frames;
            const double runUs = static_cast<double>(use.runNs - start.runNs) / frames / 1e3;
            cpuNs += static_cast<double>(use.runNs - start.runNs);
            if (name == "j4-engine" || name == "j4-artnet") {
                const std::string thread = name.substr(3);
                state.counters[thread + "_wakeups/frame"] = switches;
                state.counters[thread + "_cpu_us/frame"] = runUs;
            } else {
                others += switches;
            }
        }
        state.counters["other_wakeups/frame"] = others;
        state.counters["cpu_us/frame"] = cpuNs / frames / 1e3;
    }
}
BENCHMARK(BM_ConsoleWakeupsPerFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return j4::bench::runInPrivateNetwork(argc, argv);
}
