// The main window's cost on the user-interface thread, on the offscreen platform over a
// running console (no hardware, its clock stepped by hand):
//   - one change poll when nothing changed, and when all 24 submaster levels changed
//     (the poll, the strips' repaint and the window's flush);
//   - painting the XY pad and one submaster strip;
//   - the longest wait for the engine lock that the UI thread's work causes, seen by a
//     watcher thread that takes the lock as the engine thread would (counter
//     "lock_wait_max_us"), for the poll, Snapshot and Save (the demo show, and a show
//     with 10 000 Events on one list).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <chrono>
#include <thread>

#include <cstdlib>

#include "console/tests/console_show.h"
#include "testing/private_folders.h"
#include "ui/framework/tests/window_console.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/submaster_strip_widget.h"
#include "ui/widgets/xy_pad_widget.h"

namespace {

using namespace j4;
using Clock = std::chrono::steady_clock;

struct NoChooser final : ui::FileChooser {
    std::optional<std::string> chooseShowToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseShowToSave() override { return std::nullopt; }
};

// A console with its main window on `events` Events of list 1 (the console's test show
// otherwise).
class WindowedConsole {
  public:
    explicit WindowedConsole(int events = 0) {
        show::ShowContent content = console::makeConsoleShow();
        for (int i = 1; i <= events; ++i)
            content.lists[1].events.push_back(show::makeEvent(i * 100, i % 3 + 1, 300, 300));
        show_ = j4::testing::usePrivateFolders() + "/bench-show.j4";
        std::string error;
        if (!console::writeConsoleShow(show_, content, &error) || !running_.startOn(show_, &error))
            std::abort();
        window_ =
            std::make_unique<ui::MainWindow>(*running_.app, registry_, running_.prompt, chooser_);
        window_->show();
        QApplication::processEvents();
    }
    // The window goes before the console it shows.
    ~WindowedConsole() { window_.reset(); }
    console::ConsoleApp& app() { return *running_.app; }
    ui::MainWindow& window() { return *window_; }
    const std::string& showPath() const { return show_; }

  private:
    ui::testing::WindowConsole running_;
    std::string show_;
    ui::WindowRegistry registry_;
    NoChooser chooser_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Takes the engine lock over and over as the engine thread does once a frame, and keeps
// the longest wait.
class LockWatcher {
  public:
    explicit LockWatcher(engine::Engine& engine)
        : thread_([this, &engine] {
              while (!stop_.load()) {
                  const auto t0 = Clock::now();
                  { std::lock_guard guard(engine.lock()); }
                  const auto waited = Clock::now() - t0;
                  const int64_t us =
                      std::chrono::duration_cast<std::chrono::microseconds>(waited).count();
                  if (us > longest_.load()) longest_.store(us);
                  std::this_thread::sleep_for(std::chrono::microseconds(200));
              }
          }) {}
    ~LockWatcher() {
        stop_.store(true);
        thread_.join();
    }
    int64_t longestMicroseconds() const { return longest_.load(); }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> longest_{0};
    std::thread thread_;
};

void BM_PollNothingChanged(benchmark::State& state) {
    WindowedConsole console;
    LockWatcher watcher(console.app().engine());
    for (auto _ : state) {
        console.window().pollChanges();
        QApplication::processEvents();
    }
    state.counters["lock_wait_max_us"] = double(watcher.longestMicroseconds());
}
BENCHMARK(BM_PollNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_PollAll24StripsChanged(benchmark::State& state) {
    WindowedConsole console;
    LockWatcher watcher(console.app().engine());
    engine::LiveControls& live = console.app().engine().live();
    int level = 0;
    for (auto _ : state) {
        level = (level + 97) % common::FULL_LEVEL;
        state.PauseTiming();
        for (int i = 0; i < common::SUBMASTER_COUNT; ++i) live.setSubmasterLevel(i + 1, level);
        state.ResumeTiming();
        console.window().pollChanges();
        QApplication::processEvents();  // the strips repaint, the window flushes
    }
    state.counters["lock_wait_max_us"] = double(watcher.longestMicroseconds());
}
BENCHMARK(BM_PollAll24StripsChanged)->Unit(benchmark::kMicrosecond);

template <typename Widget>
void paintInto(QImage& image, Widget& widget) {
    QPainter p(&image);
    widget.render(&p);
}

void BM_PaintXYPad(benchmark::State& state) {
    WindowedConsole console;
    auto& pad = console.window().xyPad();
    QImage image(pad.size(), QImage::Format_ARGB32_Premultiplied);
    int x = 0;
    for (auto _ : state) {
        x = (x + 331) % common::FULL_LEVEL;
        pad.model()->setLevels(x, common::FULL_LEVEL - x);  // the band moves each time
        paintInto(image, pad);
    }
}
BENCHMARK(BM_PaintXYPad)->Unit(benchmark::kMicrosecond);

void BM_PaintSubmasterStrip(benchmark::State& state) {
    WindowedConsole console;
    auto& strip = console.window().submaster(0);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    int level = 0;
    for (auto _ : state) {
        level = (level + 331) % common::FULL_LEVEL;
        strip.model()->setValue(level);
        paintInto(image, strip);
    }
}
BENCHMARK(BM_PaintSubmasterStrip)->Unit(benchmark::kMicrosecond);

// The longest engine-lock wait while the UI thread snapshots the output.
void BM_SnapshotLockWait(benchmark::State& state) {
    WindowedConsole console;
    LockWatcher watcher(console.app().engine());
    for (auto _ : state) benchmark::DoNotOptimize(console.app().session().snapshot());
    state.counters["lock_wait_max_us"] = double(watcher.longestMicroseconds());
}
BENCHMARK(BM_SnapshotLockWait)->Unit(benchmark::kMicrosecond);

// The longest engine-lock wait while the UI thread saves the show (arg: Events).
void BM_SaveLockWait(benchmark::State& state) {
    WindowedConsole console(static_cast<int>(state.range(0)));
    LockWatcher watcher(console.app().engine());
    for (auto _ : state) {
        const auto result = console.app().session().saveShow(console.showPath());
        if (!result.ok()) state.SkipWithError("save failed");
    }
    state.counters["lock_wait_max_us"] = double(watcher.longestMicroseconds());
}
BENCHMARK(BM_SaveLockWait)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
