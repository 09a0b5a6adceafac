#pragma once
// An engine on a clock stepped by hand with Cues 1..9 in the store and the edit path
// over it, for the tests of the DMX input, the automation commands and the session.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/manual_clock.h"
#include "console/show_document.h"
#include "console/show_session.h"
#include "show/cue_store.h"

namespace j4::console::testing {

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.initialise());
        session.addListener([this] { ++showChanges; });
        for (int n = 1; n <= 9; ++n) ASSERT_NE(cues.create(n), nullptr);
    }
    common::Level level(int layer) { return engine.mixer().layerLevel(layer).value_or(-1); }
    common::CueNumber cueOn(int layer) { return engine.mixer().layerCueNumber(layer).value_or(-1); }
    common::ClockReading reading() {
        common::ClockReading r;
        EXPECT_TRUE(clock.read(r));
        return r;
    }

    show::CueStore cues;
    show::DeviceStore devices;
    show::EffectLibrary effects;
    engine::ManualClock clock;
    engine::Engine engine{clock, cues};
    ShowObjects objects{engine, devices, cues, effects};
    ShowDocument document{objects, nullptr};
    ShowSession session{objects, document};
    int showChanges = 0;
};

}  // namespace j4::console::testing
