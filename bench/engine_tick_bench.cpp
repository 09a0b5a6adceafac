// One engine tick (clock read, four Event Lists, Mixer, the frame handed to an Art-Net
// output) over a show of 16 full universes (8192 fader Devices):
// - BM_IdleTick: nothing changes. One Cue holding them all on submaster 1 at full,
//   Event List 1 playing through Events in its past and future, no effects: the tick a
//   static look costs every frame (target: 20 us).
// - BM_CrossfadeTick: 16 dimmer racks (a Device of 512 faders a universe); Event List
//   1's X and Y layers crossfade between a Cue of all 255 and one of all 0, as a fade of
//   the whole rig does: both layers render every tick.
// Counts allocations per tick.
//
// Instruction counts are steadier than times on a busy machine:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='j4::engine::Engine::tick()'
//            engine_tick_bench --benchmark_min_time=0.001
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/manual_clock.h"
#include "engine/tests/show_rig.h"
#include "links/artnet/artnet_sender.h"
#include "testing/allocation_counter.h"

namespace {

using namespace j4;

struct IdleShow {
    engine::testing::ShowRig rig;
    engine::ManualClock clock;
    engine::Engine engine{clock, rig.cues};
    links::ArtNetSender artnet{links::SenderRole::AllUniverses};  // not started: it copies

    IdleShow() {
        engine.initialise();
        show::Cue* cue = rig.cues.create(1);
        for (int32_t channel = 0; channel < common::FRAME_CHANNELS; ++channel) {
            cue->addDevice(rig.fader(channel));
            cue->values()[channel] = static_cast<uint8_t>((channel * 37 + 11) % 256);
        }
        // Events every 10 s for an hour, all on Cue 1: the list plays, nothing changes.
        std::vector<show::Event> events(360);
        for (size_t i = 0; i < events.size(); ++i) {
            events[i].time = static_cast<common::ShowTime>(i) * 10'000;
            events[i].cue = 1;
        }
        engine.eventLists().list(0)->replaceEvents(std::move(events));
        engine.mixer().addOutput(&artnet);
        engine.live().setGrandMaster(common::FULL_LEVEL);
        engine.mixer().setLayerCue(0, 1);
        engine.mixer().setLayerLevel(0, common::FULL_LEVEL);
        clock.setState(common::ClockState::Playing);
        engine.eventLists().play(0);
        for (int i = 0; i < 10; ++i) tick();  // first render, first Event
    }
    void tick() {
        clock.advanceFrame();
        engine.tick();
    }
};

// Ticks the show once per iteration and counts the allocations per tick.
template <typename Show>
void BM_Tick(benchmark::State& state) {
    Show show;
    long allocations = 0;
    for (auto _ : state) {
        j4::testing::CountAllocations count;
        show.tick();
        allocations += count.count();
    }
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Tick<IdleShow>)->Name("BM_IdleTick")->Unit(benchmark::kMicrosecond);

// Two Cues over every Device (all 255, all 0) on Event List 1's X and Y layers, their
// levels moving against each other every tick.
struct CrossfadeShow {
    engine::testing::ShowRig rig;
    engine::ManualClock clock;
    engine::Engine engine{clock, rig.cues};
    links::ArtNetSender artnet{links::SenderRole::AllUniverses};
    int step = 0;

    CrossfadeShow() {
        engine.initialise();
        show::Cue* up = rig.cues.create(1);
        show::Cue* down = rig.cues.create(2);
        // A dimmer rack per universe: one Device of 512 faders.
        for (int32_t base = 0; base < common::FRAME_CHANNELS;
             base += common::CHANNELS_PER_UNIVERSE) {
            show::ControlList faders;
            for (int32_t offset = 0; offset < common::CHANNELS_PER_UNIVERSE; ++offset) {
                auto f = std::make_unique<show::FaderControl>();
                f->setChannelOffset(offset);
                faders.push_back(std::move(f));
            }
            show::Device* d = rig.addDevice(base, std::move(faders));
            up->addDevice(d);
            down->addDevice(d);
        }
        up->values().fill(255);
        engine.mixer().addOutput(&artnet);
        engine.live().setGrandMaster(common::FULL_LEVEL);
        engine.mixer().setLayerCue(common::xLayer(0), 1);
        engine.mixer().setLayerCue(common::yLayer(0), 2);
        tick();
    }
    void tick() {
        const auto x = static_cast<common::Level>(step++ % (common::FULL_LEVEL + 1));
        engine.mixer().setLayerLevel(common::xLayer(0), x);
        engine.mixer().setLayerLevel(common::yLayer(0), common::FULL_LEVEL - x);
        clock.advanceFrame();
        engine.tick();
    }
};

BENCHMARK(BM_Tick<CrossfadeShow>)->Name("BM_CrossfadeTick")->Unit(benchmark::kMicrosecond);

}  // namespace
