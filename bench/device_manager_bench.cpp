// The Device Manager on Qt's offscreen platform over a running console (no hardware):
// a full repaint of a universe holding 512 one-channel Devices (every cell a box with
// its name; the empty universe for comparison), and inserting a series of 512 one-channel Devices
// with one drag from channel 1 to channel 512 (the press, the move that makes the preview of 512
// Devices, and the release that creates them through the show's edit path and reads the patch
// back). The emptying of the show between insertions is left out of the time.
//
// Run with a build made with -DJ4_BUILD_BENCH=ON:
//   build/bench/device_manager_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>

#include "show/template_store.h"
#include "ui/device_manager/device_manager_window.h"
#include "ui/framework/tests/window_console.h"
#include "ui/framework/window_messages.h"

namespace {

using namespace j4;
using ui::device_manager::DeviceManagerWindow;

ui::testing::WindowConsole* running = nullptr;
ui::WindowRegistry registry;

struct NoShared final : ui::SharedCommands {
    void runShared(int) override {}
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
} shared;

// Counts the insertions the window reports, so a drag that inserted nothing shows.
struct AddedCount final : ui::RegisteredWindow {
    void onBroadcast(int message, intptr_t, intptr_t) override {
        if (message == ui::UM_DEVICES_ADDED) ++count;
    }
    int count = 0;
} added;

// The built library's one-channel dimmer, chosen in the window's tree.
show::Template* chooseDimmer(DeviceManagerWindow& window) {
    show::TemplateStore& store = running->app->templates();
    const int folder = store.folderIndex("Dimmers");
    show::Template* dimmer = folder >= 0 ? store.findByName(folder, "Dimmer") : nullptr;
    if (!dimmer || !dimmer->loadControls()) return nullptr;
    QTreeWidgetItem* item = window.itemOf(folder, store.folder(folder)->indexOf(dimmer));
    if (!item) return nullptr;
    window.tree().expandAll();
    window.tree().selectOnly({item});
    return dimmer;
}

std::unique_ptr<DeviceManagerWindow> openWindow() {
    auto window =
        std::make_unique<DeviceManagerWindow>(*running->app, registry, shared, running->prompt);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1100, 800);
    window->show();
    return window;
}

void BM_RepaintFullUniverse(benchmark::State& state) {
    running->app->session().newShow();
    auto window = openWindow();
    show::Template* dimmer = chooseDimmer(*window);
    const int devices = static_cast<int>(state.range(0));
    if (!dimmer || (devices > 0 && running->app->session().insertDevices(*dimmer, devices, 0) !=
                                       show::MessageId::None)) {
        state.SkipWithError("cannot patch 512 dimmers");
        return;
    }
    window->reloadIfChanged();
    QWidget* viewport = window->map().viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        viewport->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["devices"] = static_cast<double>(window->map().patch().size());
    state.counters["viewport_h"] = viewport->height();
}
// Without Devices for comparison: what the grid and its numbers cost alone.
BENCHMARK(BM_RepaintFullUniverse)->Arg(0)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_InsertSeriesByOneDrag(benchmark::State& state) {
    auto window = openWindow();
    if (!chooseDimmer(*window)) {
        state.SkipWithError("no dimmer Template");
        return;
    }
    QWidget* viewport = window->map().viewport();
    const QPoint first = window->map().channelPoint(0);
    const QPoint last = window->map().channelPoint(511);
    size_t made = 0;
    registry.add(&added);
    added.count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        running->app->session().newShow();
        window->reloadIfChanged();
        state.ResumeTiming();
        QTest::mousePress(viewport, Qt::LeftButton, {}, first);
        QTest::mouseMove(viewport, last);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, last);
        made = window->map().patch().size();
    }
    state.counters["devices"] = static_cast<double>(made);
    state.counters["insertions"] = added.count;
    state.counters["iterations"] = static_cast<double>(state.iterations());
    registry.remove(&added);
}
BENCHMARK(BM_InsertSeriesByOneDrag)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char name[] = "device_manager_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
    ui::testing::WindowConsole console;
    if (!console.start("device-manager-bench.j4", nullptr)) return 1;
    running = &console;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    running = nullptr;
    return 0;
}
