// CPU per frame of the console's network outputs on a show that moves every channel of
// 16 universes (the side-by-side workload B: 16 Devices of 512 faders, a loop fading all
// up and down over 4 s each way), and the spacing of sACN frames on the wire.
//
// CorvantaJ4 --headless on its software clock (30 frames a second, no interface) with one
// output at a time: Art-Net (olad as the node that answers the poll), sACN (multicast on
// loopback) or OLA (olad as the server, a python client listening to all 16 universes
// so they exist). Over a fixed stretch it reads each thread's run time and context
// switches from /proc and reports them per frame: the whole process, the engine and the
// output's thread. With sACN a tshark capture of the same stretch gives the gaps between
// consecutive packets of universe 1 and the time from a round's first packet to its
// sixteenth.
//
// Needs root (it makes its own network namespace), tshark and olad.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bench/thread_use.h"
#include "bench/wire_spacing.h"
#include "console/tests/console_process.h"
#include "driver/driver_settings.h"
#include "platform/settings_store.h"
#include "show/fader_control.h"
#include "show/new_identity.h"
#include "testing/child_process.h"
#include "testing/olad_node.h"
#include "testing/private_network.h"
#include "testing/sacn_dissector.h"

namespace {

using j4::console::testing::ConsoleProcess;

constexpr int MEASURED_SECONDS = 5;
constexpr double FRAMES_PER_SECOND = 30.0;
constexpr int UNIVERSES = 16;

// Workload B: Device u holds 512 faders from u.1; Cue 1 all at 255, Cue 2 all at 0; Event
// List 1 loops fading Cue 1 in over 4 s, then Cue 2 over 4 s.
j4::show::ShowContent workloadB() {
    using namespace j4;
    show::ShowContent s;
    for (int u = 0; u < UNIVERSES; ++u) {
        show::ControlList controls;
        for (int c = 0; c < 512; ++c) {
            auto fader = std::make_unique<show::FaderControl>();
            fader->setChannelOffset(c);
            fader->setRange(0, 255);
            fader->setGrandMasterControlled(true);
            controls.push_back(std::move(fader));
        }
        s.devices.push_back(show::Device::fromParts(show::newIdentity(),
                                                    "Dimmers U" + std::to_string(u + 1), u * 512,
                                                    std::move(controls)));
    }
    for (common::CueNumber number : {1, 2}) {
        auto cue = std::make_unique<show::Cue>(number);
        for (auto& d : s.devices) cue->addDevice(d.get());
        if (number == 1) cue->values().fill(255);
        s.cues.push_back(std::move(cue));
    }
    auto loop = [](common::ShowTime time, common::CueNumber cue, int32_t fade,
                   show::EventRole role) {
        show::Event e = show::makeEvent(time, cue, fade, fade);
        e.role = role;
        return e;
    };
    s.lists[0].name = "Main";
    s.lists[0].events = {loop(0, 1, 4000, show::EventRole::LoopStart),
                         loop(4000, 2, 4000, show::EventRole::LoopMember),
                         loop(8000, common::NONE_CUE, 0, show::EventRole::LoopEnd)};
    for (int k = 1; k < common::EVENT_LIST_COUNT; ++k) s.lists[k].events = {show::Event{}};
    return s;
}

using j4::bench::ThreadUse;
using j4::bench::threadUse;

enum class Output { ArtNet, Sacn, Ola };

// The sACN packets of the capture: gaps of universe 1 and the spread of each round.
void reportSacnWire(benchmark::State& state, const std::string& pcap) {
    std::vector<std::string> argv = {"tshark", "-r", pcap};
    for (const std::string& o : j4::testing::sacnReadOptions()) argv.push_back(o);
    for (const char* a : {"-Y", "acn.dmx.universe", "-T", "fields", "-e", "frame.time_epoch", "-e",
                          "acn.dmx.universe"})
        argv.push_back(a);
    std::string text;
    j4::testing::runCommand(argv, &text);
    std::vector<double> firsts, spreads;
    std::istringstream in(text);
    double t, roundStart = 0;
    int universe;
    while (in >> t >> universe) {
        if (universe == 1) {
            firsts.push_back(t);
            roundStart = t;
        }
        if (universe == UNIVERSES && !firsts.empty()) spreads.push_back((t - roundStart) * 1e6);
    }
    std::vector<double> gaps;
    for (size_t i = 1; i < firsts.size(); ++i) gaps.push_back((firsts[i] - firsts[i - 1]) * 1e3);
    if (gaps.empty() || spreads.empty()) {
        state.SkipWithError("no sACN in the capture");
        return;
    }
    state.counters["frames_per_s"] = (firsts.size() - 1) / (firsts.back() - firsts.front());
    j4::bench::reportGaps(state, gaps);
    state.counters["round_spread_median_us"] = j4::bench::percentile(spreads, 0.5);
    state.counters["round_spread_max_us"] = j4::bench::percentile(spreads, 1.0);
}

void BM_ConsoleOutputCpu(benchmark::State& state, Output output) {
    if (!j4::testing::inPrivateNetwork()) {
        state.SkipWithError(
            ("no private network namespace: " + j4::testing::privateNetworkError()).c_str());
        return;
    }
    const char* option = output == Output::ArtNet ? "--artnet"
                         : output == Output::Sacn ? "--sacn"
                                                  : "--ola";
    const std::string thread = output == Output::ArtNet ? "j4-artnet"
                               : output == Output::Sacn ? "j4-sacn"
                                                        : "j4-ola";
    for (auto _ : state) {
        std::unique_ptr<j4::testing::OladNode> olad;
        if (output != Output::Sacn) {
            olad = std::make_unique<j4::testing::OladNode>(output == Output::ArtNet
                                                               ? j4::testing::OladPlugin::ArtNet
                                                               : j4::testing::OladPlugin::None);
            std::string why;
            std::vector<int> all;
            for (int u = 1; u <= UNIVERSES; ++u) all.push_back(u);
            if (!olad->ready(&why) || (output == Output::Ola && !olad->listen(all))) {
                state.SkipWithError(("olad did not come up: " + why).c_str());
                return;
            }
        }
        ConsoleProcess console(workloadB());
        j4::platform::SettingsStore(j4::platform::SettingsScope::Machine,
                                    console.folder() + "/settings")
            .writeNumber(j4::driver::SETTINGS_KEY, j4::driver::SETTING_SIMULATION, 0);
        if (!console.start({option, "--interface", "127.0.0.1"}) || !console.waitConnected() ||
            console.j4ctl({"play", "00:00:00:00"}) != 0) {
            state.SkipWithError(("the console did not play: " + console.errors()).c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));  // connection, first frames
        j4::testing::TempDir dir("j4-outputs-bench");
        const std::string pcap = dir.path() + "/sacn.pcap";
        std::unique_ptr<j4::testing::ChildProcess> tshark;
        if (output == Output::Sacn) {
            tshark = std::make_unique<j4::testing::ChildProcess>(
                std::vector<std::string>{"tshark", "-i", "any", "-f", "udp port 5568", "-a",
                                         "duration:" + std::to_string(MEASURED_SECONDS), "-w",
                                         pcap},
                dir.path() + "/tshark.log");
            if (!j4::testing::waitForText(dir.path() + "/tshark.log", "Capture started", 20000)) {
                state.SkipWithError("tshark did not capture");
                return;
            }
        }
        const auto before = threadUse(console.pid());
        std::this_thread::sleep_for(std::chrono::seconds(MEASURED_SECONDS));
        const auto after = threadUse(console.pid());
        if (tshark) tshark->waitExit(20000);
        console.stop();

        const double frames = MEASURED_SECONDS * FRAMES_PER_SECOND;
        double cpuNs = 0;
        for (const auto& [name, use] : after) {
            const auto was = before.find(name);
            const ThreadUse start = was == before.end() ? ThreadUse{} : was->second;
            cpuNs += static_cast<double>(use.runNs - start.runNs);
            if (name == "j4-engine" || name == thread) {
                const std::string key = name == "j4-engine" ? "engine" : "output";
                state.counters[key + "_cpu_us/frame"] =
                    static_cast<double>(use.runNs - start.runNs) / frames / 1e3;
                state.counters[key + "_wakeups/frame"] =
                    static_cast<double>(use.switches - start.switches) / frames;
            }
        }
        state.counters["cpu_us/frame"] = cpuNs / frames / 1e3;
        if (output == Output::Sacn) reportSacnWire(state, pcap);
    }
}
BENCHMARK_CAPTURE(BM_ConsoleOutputCpu, artnet, Output::ArtNet)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ConsoleOutputCpu, sacn, Output::Sacn)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ConsoleOutputCpu, ola, Output::Ola)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return j4::bench::runInPrivateNetwork(argc, argv);
}
