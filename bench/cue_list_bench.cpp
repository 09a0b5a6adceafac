// The Cue List on a show of 10 000 Cues, on Qt's offscreen platform over a running
// console (no hardware): opening the window and painting it once, and repainting the
// rows after a page down. A show of 100 Cues gives the same figures for comparison: a
// paint reads only the visible rows, so the cost of a page should not grow with the
// show; opening reads the Cue numbers once.
//
// Run with a build made with -DJ4_BUILD_BENCH=ON:
//   build/bench/cue_list_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>

#include "ui/cue_list/cue_list_window.h"
#include "ui/cue_list/tests/running_console.h"
#include "ui/framework/window_messages.h"

namespace {

using namespace j4;
using ui::cue_list::CueListWindow;
using ui::cue_list::Key;

ui::cue_list::testing::RunningConsole* runningConsole = nullptr;
ui::WindowRegistry registry;
ui::cue_list::testing::RecordedShared shared;

void makeShow(int cues) {
    runningConsole->app().session().newShow();
    for (common::CueNumber n = 1; n <= cues; ++n)
        (void)runningConsole->app().session().createCue(n, "Cue " + std::to_string(n), "a look");
}

std::unique_ptr<CueListWindow> openWindow() {
    auto window = std::make_unique<CueListWindow>(runningConsole->app(), registry, shared,
                                                  runningConsole->prompt);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(780, 420);
    return window;
}

void BM_OpenAndPaint(benchmark::State& state) {
    makeShow(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto window = openWindow();
        QImage image = window->grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(state.range(0)) + " Cues");
}
BENCHMARK(BM_OpenAndPaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PageRepaint(benchmark::State& state) {
    makeShow(static_cast<int>(state.range(0)));
    auto window = openWindow();
    window->show();
    ui::cue_list::CueTable& table = window->table();
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        table.pressKey(table.rows().topRow() == table.rows().maxTopRow() ? Key::Top
                                                                         : Key::PageDown);
        table.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows_read"] = table.rowsReadByLastPaint();
    state.SetLabel(std::to_string(state.range(0)) + " Cues");
}
BENCHMARK(BM_PageRepaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char name[] = "cue_list_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
    ui::cue_list::testing::RunningConsole running;
    if (!running.started()) return 1;
    runningConsole = &running;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    runningConsole = nullptr;
    return 0;
}
