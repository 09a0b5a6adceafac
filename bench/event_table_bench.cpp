// The event table over lists of N Events (one every 100 ms, a loop every 1000 Events):
// building the table and painting it the first time, one tick of its 100 ms poll while
// the show plays, and one repaint of the page. The table reads only the rows on the
// page, so none of these may grow with N. Runs on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "console/show_document.h"
#include "console/show_session.h"
#include "engine/engine.h"
#include "engine/manual_clock.h"
#include "testing/private_folders.h"
#include "ui/event_table/event_table_widget.h"

namespace {

using namespace j4;

QApplication& application() {
    static int argc = 1;
    static char name[] = "event-table-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

std::vector<show::Event> makeEvents(int count) {
    std::vector<show::Event> events(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i) {
        events[i].time = i * 100;
        events[i].cue = i % 1000 + 1;
        events[i].comment = "Event " + std::to_string(i);
    }
    // A loop of three Events every 1000.
    for (int i = 500; i + 2 < count; i += 1000) {
        const common::ShowTime t0 = events[i].time;
        events[i].role = show::EventRole::LoopStart;
        events[i + 1].role = show::EventRole::LoopMember;
        events[i + 1].time -= t0;
        events[i + 2].role = show::EventRole::LoopEnd;
        events[i + 2].time -= t0;
    }
    return events;
}

// An engine on a hand-stepped clock with list 0 holding N Events, and the table on it.
struct Rig {
    explicit Rig(int count) {
        application();
        engine.initialise();
        engine.eventLists().list(0)->replaceEvents(makeEvents(count));
        settings = std::make_unique<platform::SettingsStore>(
            platform::SettingsScope::User, j4::testing::usePrivateFolders() + "/settings");
    }
    std::unique_ptr<ui::event_table::EventTableWidget> makeTable() {
        auto table = std::make_unique<ui::event_table::EventTableWidget>(
            ui::event_table::EventTableContext{session, engine, *settings, registry, prompt});
        table->resize(900, 700);
        table->setPolling(false);
        return table;
    }

    show::CueStore cues;
    show::DeviceStore devices;
    show::EffectLibrary effects;
    engine::ManualClock clock;
    engine::Engine engine{clock, cues};
    console::ShowObjects objects{engine, devices, cues, effects};
    console::ShowDocument document{objects, nullptr};
    console::ShowSession session{objects, document};
    std::unique_ptr<platform::SettingsStore> settings;
    ui::WindowRegistry registry;
    common::ScriptedPrompt prompt;
};

void BM_BuildAndFirstPaint(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto table = rig.makeTable();
        table->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_BuildAndFirstPaint)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// One poll tick while the show plays: the clock and the engine advance a frame between
// ticks (untimed), the poll reads the clock, the markers and the revision.
void BM_PollWhilePlaying(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    auto table = rig.makeTable();
    rig.engine.eventLists().play(1000);
    for (auto _ : state) {
        rig.clock.advanceFrame();
        rig.engine.tick();
        const auto start = std::chrono::steady_clock::now();
        table->poll();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_PollWhilePlaying)->Arg(100)->Arg(10'000)->Arg(100'000)->UseManualTime();

// One repaint of a page of rows (38 rows) in the middle of the list.
void BM_RepaintPage(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    Rig rig(count);
    auto table = rig.makeTable();
    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    table->render(&image);  // lays the table out
    table->verticalScrollBar()->setValue(count / 2);
    table->select({ui::event_table::MASK_ROWS, count / 2, count / 2 + 5});
    for (auto _ : state) {
        table->viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintPage)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
