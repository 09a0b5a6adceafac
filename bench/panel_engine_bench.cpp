// The performance panel's 20 ms tick with four chasers running: CPU per tick, and the
// console commands it sends per tick (only changed levels and the Cues of steps travel).
// The console is a counter here, so the figures are the engine's own.

#include <benchmark/benchmark.h>

#include "panel/engine/panel_engine.h"

namespace {

using namespace j4::panel;

class CountingPort final : public ConsolePort {
  public:
    bool setXCue(int32_t, int32_t) override { return ++cues, true; }
    bool setYCue(int32_t, int32_t) override { return ++cues, true; }
    bool setXLevel(int32_t, int32_t) override { return ++levels, true; }
    bool setYLevel(int32_t, int32_t) override { return ++levels, true; }
    bool setGrandmasterLevel(int32_t) override { return ++levels, true; }
    bool setAuxSubCue(int32_t, int32_t) override { return ++cues, true; }
    bool setAuxSubLevel(int32_t, int32_t) override { return ++levels, true; }
    int64_t cues = 0;
    int64_t levels = 0;
};

// Four chasers of three Cues at different speeds; `fade` crossfades every step,
// otherwise they cut. Crossfader 0 is active, so chasers 0 and 1 share its position.
void fourChasers(benchmark::State& state) {
    const bool fade = state.range(0) != 0;
    CountingPort console;
    PanelEngine engine(
        console, [] { return 0u; }, 1);
    {
        auto panel = engine.lock();
        const double speeds[] = {25, 50, 100, 500};
        for (int i = 0; i < CHASER_COUNT; ++i) {
            Chaser& c = panel.chaser(i);
            if (fade) c.toggleFade();
            c.setCues({1 + i, 5 + i, 9 + i});
            c.setSpeed(speeds[i]);
            c.setMode(i == 3 ? ChaserMode::Bally : ChaserMode::Forward);
        }
        panel.crossfader(0).toggleActive();
        panel.crossfader(0).set(3000);
    }
    for (int i = 0; i < 1000; ++i) engine.tick();  // past the first steps
    console.cues = console.levels = 0;
    for (auto _ : state) engine.tick();
    const double ticks = static_cast<double>(state.iterations());
    state.counters["levels_per_tick"] = console.levels / ticks;
    state.counters["cues_per_tick"] = console.cues / ticks;
    state.counters["commands_per_tick"] = (console.levels + console.cues) / ticks;
}
BENCHMARK(fourChasers)->Arg(1)->Arg(0)->ArgName("fade");

// Four stopped chasers holding their Cue: nothing changes, nothing is sent.
void fourStoppedChasers(benchmark::State& state) {
    CountingPort console;
    PanelEngine engine(
        console, [] { return 0u; }, 1);
    {
        auto panel = engine.lock();
        for (int i = 0; i < CHASER_COUNT; ++i) {
            panel.chaser(i).setCues({1, 2, 3});
            panel.chaser(i).restart();
        }
    }
    engine.tick();
    console.cues = console.levels = 0;
    for (auto _ : state) engine.tick();
    state.counters["commands_per_tick"] =
        (console.levels + console.cues) / static_cast<double>(state.iterations());
}
BENCHMARK(fourStoppedChasers);

}  // namespace
