#pragma once
// What the benchmarks of the running console share: the private network they need, and
// the console started on the demo show with its Art-Net output and playing it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "console/tests/console_process.h"
#include "platform/settings_store.h"
#include "testing/private_network.h"

namespace j4::bench {

// False, with the benchmark skipped and the reason given, outside a private network.
inline bool inPrivateNetwork(benchmark::State& state) {
    if (j4::testing::inPrivateNetwork()) return true;
    state.SkipWithError(
        ("no private network namespace: " + j4::testing::privateNetworkError()).c_str());
    return false;
}

// Starts the console on a copy of the demo show with `--artnet` to 127.0.0.1 and plays
// Event List 1 from the start; `settings` may change the machine settings first. False,
// with the benchmark skipped and the console's errors given, when it did not play.
inline bool playDemoWithArtNet(benchmark::State& state, console::testing::ConsoleProcess& console,
                               const std::function<void(platform::SettingsStore&)>& settings) {
    std::filesystem::copy_file(J4_DEMO_SHOW, console.showPath(),
                               std::filesystem::copy_options::overwrite_existing);
    platform::SettingsStore machine(platform::SettingsScope::Machine,
                                    console.folder() + "/settings");
    settings(machine);
    if (console.start({"--artnet", "--interface", "127.0.0.1"}) && console.waitConnected() &&
        console.j4ctl({"play", "00:00:00:00"}) == 0)
        return true;
    state.SkipWithError(("the console did not play: " + console.errors()).c_str());
    return false;
}

}  // namespace j4::bench
