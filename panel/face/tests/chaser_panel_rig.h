#pragma once
// What the Sequences and chaser panel tests stand on: one panel on its own, without the
// window. An engine on a recording console and a hand-stepped clock, a drawing context
// on the synthetic test skin, and a host and services that record what the panel asks
// of the window and the program. Everything runs on the test's thread; nothing waits.
// The program registers its Qt application once (chaser_tests_application.cpp).

#include <functional>
#include <vector>

#include "panel/engine/panel_engine.h"
#include "panel/face/panel_context.h"
#include "panel/face/tests/recording_services.h"
#include "panel/face/tests/test_skin.h"
#include "panel/tests/recording_port.h"

namespace j4::panel::face::testing {

class RecordingHost final : public PanelHost {
  public:
    QWidget* owner() override { return nullptr; }
    void startMouseRepeat() override { ++mouseRepeats; }
    void addKeyRepeatUser() override { ++keyRepeatUsers; }
    void removeKeyRepeatUser() override { --keyRepeatUsers; }
    void postChaserKey(int chaser) override { postedChaserKeys.push_back(chaser); }
    void requestClose() override {}
    void minimize() override {}
    QPoint toGlobal(QPoint p) override { return p; }
    void runLater(std::function<void()> work) override { later.push_back(std::move(work)); }

    // Runs what was put off, as the window does after the event.
    void runPending() {
        auto work = std::move(later);
        later.clear();
        for (auto& w : work) w();
    }

    int mouseRepeats = 0;
    int keyRepeatUsers = 0;
    std::vector<int> postedChaserKeys;
    std::vector<std::function<void()>> later;
};

struct PanelRig {
    panel::testing::RecordingPort console;
    uint32_t now = 1000;
    PanelEngine engine{console, [this] { return now; }, 7};
    RecordingServices services;
    RecordingHost host;
    PanelContext context{engine, services, host};
    const skin::Skin& skin() const { return context.skin(); }

    PanelRig() { context.setSkin(makeTestSkin()); }

    // The colour the surface shows at a point (after ending the draw pass).
    QRgb pixel(QPoint p) {
        context.endPass();
        return context.surface().pixel(p);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) engine.tick();
    }
};

}  // namespace j4::panel::face::testing
