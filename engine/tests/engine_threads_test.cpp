// The engine thread ticking while the user interface, DMX input and automation threads
// change layers, Events and presets: run under -DJ4_SANITIZE=thread this shows that the
// lock order holds and nothing is read unguarded. No timing is asserted.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/engine.h"
#include "engine/manual_clock.h"
#include "engine/tests/show_rig.h"

namespace j4::engine {
namespace {

using testing::ShowRig;

TEST(EngineThreads, TickWhileOtherThreadsEdit) {
    ShowRig rig;
    show::Device* head = rig.position(0);
    show::Device* dimmer = rig.fader(2);
    for (int n = 1; n <= 8; ++n) {
        show::Cue* c = rig.cue(n, {head, dimmer}, {{0, 0x40}, {1, 0x40}, {2, 200}});
        c->addEffectEntry(ShowRig::positionOf(head), rig.ramp());
    }
    ManualClock clock;
    Engine engine(clock, rig.cues);
    ASSERT_TRUE(engine.initialise());
    EventList& list = *engine.eventLists().list(0);
    for (int i = 1; i <= 50; ++i) {
        Event e;
        e.time = i * 200;
        e.cue = i % 8 + 1;
        e.fadeIn = 150;
        list.insertEvent(e);
    }
    ASSERT_TRUE(engine.eventLists().resetPlayback());
    ASSERT_TRUE(engine.eventLists().record(0));

    constexpr int TICKS = 600;
    std::atomic<bool> done{false};
    std::thread engineThread([&] {
        for (int i = 0; i < TICKS; ++i) {
            clock.advanceFrame();
            engine.tick();
        }
        done = true;
    });
    std::thread input([&] {
        for (int i = 0; !done; ++i) {
            const int s = i % 24 + 1;
            engine.live().assignSubmasterCue(s, i % 8 + 1);
            engine.live().setSubmasterLevel(s, i % 2 ? common::FULL_LEVEL : 0);
            if (i % 50 == 0) engine.live().loadPreset(i % 24 + 1);
        }
    });
    std::thread automation([&] {
        for (int i = 0; !done; ++i) {
            engine.live().savePreset(i % 24 + 1);
            engine.live().setXLevel(i % 8192);
            engine.eventLists().reevaluateStop();
            engine.mixer().pollChanges();
        }
    });
    // The user interface: edits under the locks the operations take themselves.
    for (int i = 0; !done; ++i) {
        if (list.eventCount() > 30) list.deleteEvents(list.eventCount() - 2, list.eventCount() - 1);
        Event e;
        e.time = 5000 + (i % 400) * 33;
        e.cue = 3;
        list.insertEvent(e);
        if (i % 20 == 0) {
            show::Cue snap(0);
            engine.mixer().snapshot(snap);
        }
    }
    engineThread.join();
    input.join();
    automation.join();
    EXPECT_EQ(engine.mixer().tickCounter(), TICKS);
}

// The live controls read a layer's Cue number from the DMX input and automation
// threads, with no lock, while the user interface deletes that very Cue. The number
// must come from the layer: reading it through the Cue races with the Cue's destruction,
// which -DJ4_SANITIZE=thread reports (and address, when a read lands after the free).
// In every round the reader reads the layer once the Cue is on it, lets the deletion
// start and reads again while the deletion runs.
TEST(EngineThreads, LayerCueNumberWhileItsCueIsDeleted) {
    ShowRig rig;
    EngineLock engineLock;
    Mixer mixer(rig.cues, engineLock);
    ASSERT_TRUE(mixer.initialise());
    constexpr int ROUNDS = 200;
    constexpr int LAYER = 5;
    constexpr int STOP = -1;
    std::atomic<int> placed{0};  // the Cue the writer has put on the layer, or STOP
    std::atomic<int> seen{0};    // the Cue the reader has read on the layer
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        for (int last = 0;;) {
            int n = placed.load();
            for (; n == last; n = placed.load()) placed.wait(n);
            if (n == STOP) return;
            if (mixer.layerCueNumber(LAYER) != n) ++wrong;
            seen.store(n);
            seen.notify_one();
            // Cue n, or after its deletion the none Cue or already the next Cue.
            const auto during = mixer.layerCueNumber(LAYER).value_or(STOP);
            if (during != n && during != common::NONE_CUE && during != n + 1) ++wrong;
            last = n;
        }
    });
    for (int n = 1; n <= ROUNDS; ++n) {
        if (!rig.cues.create(n) || !mixer.setLayerCue(LAYER, n)) {
            ++wrong;
            break;
        }
        placed.store(n);
        placed.notify_one();
        for (int s = seen.load(); s != n; s = seen.load()) seen.wait(s);
        std::lock_guard guard(engineLock);
        rig.cues.deleteRange(rig.cues.indexOf(n), 1);
    }
    placed.store(STOP);
    placed.notify_one();
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(mixer.layerCueNumber(LAYER), common::NONE_CUE);
    EXPECT_EQ(rig.cues.count(), 0);
}

}  // namespace
}  // namespace j4::engine
