// The Cue Editor on Qt's offscreen platform: the time from a fader drag to the output
// frame that carries it (the drag's edit through the session, the live preview on the X
// layer, one engine frame of the running console, no hardware), and the repaint of a
// control area of 40 value widgets.
//
// Run with a build made with -DJ4_BUILD_BENCH=ON:
//   build/bench/cue_editor_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <thread>

#include "common/dmx_frame.h"
#include "show/device.h"
#include "ui/artwork/artwork.h"
#include "ui/cue_editor/cue_editor_window.h"
#include "ui/cue_widgets/cue_control_view.h"
#include "ui/cue_widgets/fader_item.h"
#include "ui/framework/tests/window_console.h"

namespace {

using namespace j4;

struct NoShared final : ui::SharedCommands {
    void runShared(int) override {}
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
};

ui::testing::WindowConsole* running = nullptr;

void sendMouse(QWidget* to, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

// A drag of the first dimmer's fader to a new value, then engine frames until the output
// carries it. Counts the frames it took (1: the next frame carries every drag).
void BM_FaderDragToFrame(benchmark::State& state) {
    console::ConsoleApp& app = *running->app;
    app.engine().mixer().setGrandMaster(common::FULL_LEVEL);  // the dimmer follows it
    ui::WindowRegistry registry;
    NoShared shared;
    auto window = std::make_unique<ui::cue_editor::CueEditorWindow>(app, registry, shared,
                                                                    running->prompt, 1);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(700, 360);
    window->show();
    auto& view = window->controls();
    auto* fader = dynamic_cast<ui::cue_widgets::FaderItem*>(view.item(0));
    const int32_t channel = app.session().read([&](const console::ShowObjects&) {
        return window->selectedDevices().at(0)->baseAddress();
    });
    if (!fader) {
        state.SkipWithError("no fader");
        return;
    }
    sendMouse(view.viewport(), QEvent::MouseButtonPress, view.viewportPoint(fader->pointFor(0)));
    int32_t target = 0;
    int64_t frames = 0, drags = 0;
    for (auto _ : state) {
        target = target == 255 ? 0 : 255;
        sendMouse(view.viewport(), QEvent::MouseMove, view.viewportPoint(fader->pointFor(target)));
        for (;;) {
            const int64_t before = app.ticks();
            app.binding().softwareClock().tick();
            while (app.ticks() == before) std::this_thread::yield();
            ++frames;
            if (app.engine().mixer().outputFrame()[channel] == target) break;
            if (frames > 1000 * (drags + 1)) {
                state.SkipWithError("the frame never carried the drag");
                return;
            }
        }
        ++drags;
    }
    sendMouse(view.viewport(), QEvent::MouseButtonRelease,
              view.viewportPoint(fader->pointFor(target)));
    state.counters["frames_per_drag"] = drags ? double(frames) / drags : 0;
    window->close();
}
BENCHMARK(BM_FaderDragToFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The Cue as a plain array, for the repaint alone.
struct PlainCue final : ui::cue_widgets::CueValues {
    uint8_t value(int32_t channel) const override {
        return common::isChannelIndex(channel) ? values[static_cast<size_t>(channel)] : 0;
    }
    void write(const std::vector<ui::cue_widgets::ChannelWrite>&) override {}
    ui::cue_widgets::EffectView effect(const ui::cue_widgets::BoundDevice&) const override {
        return {0, {}};
    }
    void setEffect(const ui::cue_widgets::BoundDevice&, int) override {}
    void setEffectSettings(const ui::cue_widgets::BoundDevice&,
                           const show::EffectSettings&) override {}
    std::vector<std::string> effectNames() const override { return {"Circle"}; }
    common::DmxFrame values{};
};

// 40 widgets in two rows: 28 faders (a third of them 16-bit), 8 selects, 2 paged modes and
// 2 pan/tilt fields with their effect sections, bound to two Devices each.
ui::cue_widgets::AreaPlan fortyWidgets() {
    using show::ControlKind;
    ui::cue_widgets::AreaPlan plan;
    plan.devices = {{nullptr, 0, 0}, {reinterpret_cast<const show::Device*>(16), 40, 0}};
    int x = 0, row = 0;
    for (int i = 0; i < 40; ++i) {
        ui::cue_widgets::ControlPlan c;
        c.control = i;
        c.name = "Control " + std::to_string(i + 1);
        const int width = (i == 0 || i == 20) ? 92 : 44;
        if (i == 0 || i == 20) {
            c.kind = ControlKind::Position;
            c.position = {true, 0, 1, 2, 3};
        } else if (i % 10 == 5) {
            c.kind = ControlKind::Mode;
            c.tabs = {{10, 0, 127, "Colour"}, {200, 128, 255, "Gobo"}};
            c.pages = {{}, {}};
        } else if (i % 5 == 3) {
            c.kind = ControlKind::Select;
            c.choices = {{0, "Open"}, {32, "Dots"}, {64, "Star"}};
        } else {
            c.kind = ControlKind::Fader;
            c.fader = {0, i % 3 == 0 ? 65535 : 255, i % 3 == 0, i % 30, i % 30 + 1};
        }
        if (i == 20) {
            x = 0;
            row = 1;
        }
        c.rect = {x, row * 250, x + width - 4, row * 250 + 240};
        x += width;
        plan.controls.push_back(c);
    }
    return plan;
}

void BM_RepaintFortyWidgets(benchmark::State& state) {
    const ui::artwork::Artwork art;
    PlainCue cue;
    for (size_t i = 0; i < 80; ++i) cue.values[i] = static_cast<uint8_t>(i * 3);
    ui::cue_widgets::CueControlView view(cue, art, nullptr);
    view.resize(1200, 520);
    view.showPlan(fortyWidgets());
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["widgets"] = view.itemCount();
}
BENCHMARK(BM_RepaintFortyWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char name[] = "cue_editor_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
    ui::testing::WindowConsole console;
    if (!console.startOn(J4_DEMO_SHOW, nullptr)) return 1;
    running = &console;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    running = nullptr;
    return 0;
}
