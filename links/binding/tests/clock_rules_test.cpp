// The shared clock rules, one table run against each clock the console can run on: the
// driver's (fed status packets as the interface sends them), the binding's software
// clock and the engine's hand-stepped clock. A case that needs received timecode runs
// only on the clocks that can receive it.

#include <gtest/gtest.h>

#include <vector>

#include "common/clock_rules.h"
#include "driver/driver_clock.h"
#include "driver/packets.h"
#include "engine/manual_clock.h"
#include "links/binding/software_clock.h"

namespace j4::links {
namespace {

using common::ClockMode;
using common::ClockReading;
using common::ClockState;
using common::TimecodeStatus;

// One clock behind the operations the rules are about.
class ClockUnderTest {
  public:
    virtual ~ClockUnderTest() = default;
    // Each setter returns whether the value was accepted; the table's Step.accepted is compared
    // with it.
    virtual bool setState(int32_t state) = 0;
    virtual bool setMode(int32_t mode) = 0;
    virtual bool setTime(int32_t time, int32_t stopTime) = 0;
    virtual void setAutomationStop(int32_t stopTime) = 0;
    // One frame without received timecode.
    virtual void frame() = 0;
    // One frame carrying timecode for `time`; false when the clock has no timecode input.
    virtual bool timecode(common::ShowTime time) = 0;
    virtual ClockReading read() = 0;
};

class OnDriverClock final : public ClockUnderTest {
  public:
    bool setState(int32_t state) override { return clock_.setState(state); }
    bool setMode(int32_t mode) override { return clock_.setMode(mode); }
    bool setTime(int32_t time, int32_t stopTime) override { return clock_.setTime(time, stopTime); }
    void setAutomationStop(int32_t stopTime) override { clock_.setAutomationStop(stopTime); }
    // A zeroed packet carries no timecode flag, so it is a plain frame for the driver's clock.
    void frame() override { clock_.onStatusPacket(driver::Packet{}, false); }
    bool timecode(common::ShowTime time) override {
        // Splits the milliseconds into seconds and a frame count. For 3,723,500: 3723 s gives 1 h,
        // 3723/60 % 60 = 2 min, 3723 % 60 = 3 s.
        const auto tv = common::TimeValue::fromMilliseconds(time);
        driver::Packet p{};
        // Marks the packet as carrying timecode at 30 frames a second.
        p[0] = driver::FLAG_TIMECODE | driver::FLAG_RATE_30;
        driver::encodeTimecodeDigits(p, tv.seconds / 3600, tv.seconds / 60 % 60, tv.seconds % 60,
                                     tv.frames);
        clock_.onStatusPacket(p, false);
        return true;
    }
    ClockReading read() override { return clock_.reading(); }

  private:
    driver::DriverClock clock_;
};

class OnSoftwareClock final : public ClockUnderTest {
  public:
    bool setState(int32_t state) override { return clock_.setState(state); }
    bool setMode(int32_t mode) override { return clock_.setMode(mode); }
    bool setTime(int32_t time, int32_t stopTime) override { return clock_.setTime(time, stopTime); }
    void setAutomationStop(int32_t stopTime) override {
        EXPECT_TRUE(clock_.setAutomationStop(stopTime));
    }
    void frame() override { clock_.tick(); }
    // No timecode input: returning false makes the test skip every case that feeds timecode.
    bool timecode(common::ShowTime) override { return false; }
    ClockReading read() override { return clock_.read(); }

  private:
    SoftwareClock clock_;
};

class OnManualClock final : public ClockUnderTest {
  public:
    // The engine's interface takes enumerations: a value out of range cannot be said.
    bool setState(int32_t state) override {
        // -1 and 3 fail isClockState, so the refusal the table expects happens without reaching
        // the clock.
        return common::isClockState(state) && clock_.setState(static_cast<ClockState>(state));
    }
    bool setMode(int32_t mode) override {
        return common::isClockMode(mode) && clock_.setMode(static_cast<ClockMode>(mode));
    }
    bool setTime(int32_t time, int32_t stopTime) override { return clock_.setTime(time, stopTime); }
    void setAutomationStop(int32_t stopTime) override {
        EXPECT_TRUE(clock_.setAutomationStop(stopTime));
    }
    void frame() override { clock_.advanceFrame(); }
    bool timecode(common::ShowTime time) override {
        // Fed directly in milliseconds, with no packet encoding in between.
        clock_.feedTimecode(time);
        return true;
    }
    ClockReading read() override {
        ClockReading r;
        EXPECT_TRUE(clock_.read(r));
        return r;
    }

  private:
    engine::ManualClock clock_;
};

// Frames calls frame() a times; Timecode feeds a as the received time.
enum class Op { State, Mode, Time, AutomationStop, Frames, Timecode };
struct Step {
    Op op;
    int32_t a = 0;
    // The default stop-time argument, used where a case gives none.
    int32_t b = -1;
    bool accepted = true;  // what a setter returns
};
struct Case {
    const char* name;
    std::vector<Step> steps;
    ClockReading expected;
};

// The integer encodings the setters take; the manual clock checks and casts them to its
// enumerations.
constexpr int32_t INTERNAL = 0, TIMECODE = 1, STEP = 2;
constexpr int32_t STOPPED = 0, PLAYING = 1, RECORDING = 2;
constexpr ClockReading reading(common::ShowTime time, ClockMode mode, ClockState state,
                               TimecodeStatus timecode = TimecodeStatus::None) {
    // Cases that expect no timecode leave the last field at its default, None.
    return {time, mode, state, timecode};
}

// Every clock starts at 0, Internal, stopped, no stop times. Frame advances are shown in
// Step mode, where the driver's clock steps by itself too (in Internal mode it follows
// the timecode its interface generates).
const std::vector<Case>& cases() {
    // Step arithmetic: 34 + 33 + 33 = 100 every three frames, so 30 frames make 1000 and two make
    // 67. With stop 100 and automation stop 200, three frames stop at 100 and clear 200, and six
    // more from there give 300. Stopping clears both stop times, so six frames from 0 reach 200.
    // From 1000 with stop 1050, the frame that crosses it lands on 1067 and stops there.
    static const std::vector<Case> table = {
        {"the first step is 34 ms",
         {{Op::Mode, STEP}, {Op::State, PLAYING}, {Op::Frames, 1}},
         reading(34, ClockMode::Step, ClockState::Playing)},
        {"steps of 34, 33, 33 ms: thirty frames make one second",
         {{Op::Mode, STEP}, {Op::State, RECORDING}, {Op::Frames, 3}, {Op::Frames, 27}},
         reading(1000, ClockMode::Step, ClockState::Recording)},
        {"a stopped clock does not move",
         {{Op::Mode, STEP}, {Op::Time, 5000}, {Op::Frames, 10}},
         reading(5000, ClockMode::Step, ClockState::Stopped)},
        {"midnight wraps and keeps the part of the step beyond it",
         {{Op::Mode, STEP}, {Op::State, PLAYING}, {Op::Time, 86'399'990}, {Op::Frames, 1}},
         reading(24, ClockMode::Step, ClockState::Playing)},
        {"before the stop time it plays on",
         {{Op::Mode, STEP}, {Op::State, PLAYING}, {Op::Time, 0, 100}, {Op::Frames, 2}},
         reading(67, ClockMode::Step, ClockState::Playing)},
        {"the stop time ends playback at the frame that reaches it",
         {{Op::Mode, STEP}, {Op::State, PLAYING}, {Op::Time, 0, 100}, {Op::Frames, 3}},
         reading(100, ClockMode::Step, ClockState::Stopped)},
        {"the automation stop time ends playback too",
         {{Op::Mode, STEP}, {Op::State, PLAYING}, {Op::AutomationStop, 30}, {Op::Frames, 1}},
         reading(34, ClockMode::Step, ClockState::Stopped)},
        {"reaching one stop time clears the other",
         {{Op::Mode, STEP},
          {Op::State, PLAYING},
          {Op::Time, 0, 100},
          {Op::AutomationStop, 200},
          {Op::Frames, 3},
          {Op::State, PLAYING},
          {Op::Frames, 6}},
         reading(300, ClockMode::Step, ClockState::Playing)},
        {"stopping clears both stop times",
         {{Op::Mode, STEP},
          {Op::Time, 0, 100},
          {Op::AutomationStop, 50},
          {Op::State, PLAYING},
          {Op::State, STOPPED},
          {Op::State, PLAYING},
          {Op::Frames, 6}},
         reading(200, ClockMode::Step, ClockState::Playing)},
        {"a time below 0 keeps the time and sets the stop time",
         {{Op::Mode, STEP},
          {Op::Time, 1000},
          {Op::Time, -1, 1050},
          {Op::State, PLAYING},
          {Op::Frames, 2}},
         reading(1067, ClockMode::Step, ClockState::Stopped)},
        {"refused values change nothing",
         {{Op::Time, 1000},
          {Op::State, 3, -1, false},
          {Op::State, -1, -1, false},
          {Op::Mode, 3, -1, false},
          {Op::Mode, -1, -1, false},
          {Op::Time, 86'400'000, 1010, false}},
         reading(1000, ClockMode::Internal, ClockState::Stopped)},
        {"a refused time sets no stop time either",
         {{Op::Mode, STEP},
          {Op::Time, 86'400'000, 10, false},
          {Op::State, PLAYING},
          {Op::Frames, 1}},
         reading(34, ClockMode::Step, ClockState::Playing)},
        {"starting in Timecode mode starts from 0",
         {{Op::Time, 5000}, {Op::Mode, TIMECODE}, {Op::State, PLAYING}},
         reading(0, ClockMode::Timecode, ClockState::Playing)},
        {"stopping in Timecode mode keeps the time",
         {{Op::Time, 5000}, {Op::Mode, TIMECODE}, {Op::State, STOPPED}},
         reading(5000, ClockMode::Timecode, ClockState::Stopped)},
        {"a mode change while playing applies the state afresh",
         {{Op::Time, 9000}, {Op::State, PLAYING}, {Op::Mode, TIMECODE}},
         reading(0, ClockMode::Timecode, ClockState::Playing)},
        {"without timecode, Timecode mode stands still",
         {{Op::Mode, TIMECODE}, {Op::State, PLAYING}, {Op::Time, 5000}, {Op::Frames, 3}},
         reading(5000, ClockMode::Timecode, ClockState::Playing)},
        {"timecode while playing gives the time",
         {{Op::Mode, TIMECODE}, {Op::State, PLAYING}, {Op::Timecode, 3'723'500}},
         reading(3'723'500, ClockMode::Timecode, ClockState::Playing, TimecodeStatus::Receiving)},
        {"timecode while stopped is only reported",
         {{Op::Mode, TIMECODE}, {Op::Timecode, 10'000}},
         reading(0, ClockMode::Timecode, ClockState::Stopped, TimecodeStatus::Receiving)},
        {"timecode reaching the stop time ends playback",
         {{Op::Mode, TIMECODE},
          {Op::State, PLAYING},
          {Op::Time, -1, 20'000},
          {Op::Timecode, 19'000},
          {Op::Timecode, 20'000}},
         reading(20'000, ClockMode::Timecode, ClockState::Stopped)},
        {"a state change clears the timecode status",
         {{Op::Mode, TIMECODE}, {Op::State, PLAYING}, {Op::Timecode, 1000}, {Op::State, RECORDING}},
         reading(0, ClockMode::Timecode, ClockState::Recording)},
        {"a frame without timecode reports none",
         {{Op::Mode, TIMECODE}, {Op::Timecode, 1000}, {Op::Frames, 1}},
         reading(0, ClockMode::Timecode, ClockState::Stopped)},
    };
    // Built once and shared by all three typed suites.
    return table;
}

template <typename Clock>
class ClockRulesTest : public ::testing::Test {};
using Clocks = ::testing::Types<OnDriverClock, OnSoftwareClock, OnManualClock>;
// Runs the test body once for each of the three clocks in the list.
TYPED_TEST_SUITE(ClockRulesTest, Clocks);

TYPED_TEST(ClockRulesTest, EveryClockKeepsTheSharedRules) {
    int ran = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh clock: 0, Internal, stopped.
        TypeParam clock;
        bool applies = true;
        for (const Step& s : c.steps) {
            switch (s.op) {
                case Op::State:
                    EXPECT_EQ(clock.setState(s.a), s.accepted);
                    break;
                case Op::Mode:
                    EXPECT_EQ(clock.setMode(s.a), s.accepted);
                    break;
                case Op::Time:
                    EXPECT_EQ(clock.setTime(s.a, s.b), s.accepted);
                    break;
                case Op::AutomationStop:
                    clock.setAutomationStop(s.a);
                    break;
                case Op::Frames:
                    for (int i = 0; i < s.a; ++i) clock.frame();
                    break;
                case Op::Timecode:
                    // Once a clock refuses timecode, later timecode steps are not fed at all. The
                    // case still runs its other steps but is not checked.
                    applies = applies && clock.timecode(s.a);
                    break;
            }
        }
        if (!applies) continue;
        ++ran;
        const ClockReading r = clock.read();
        EXPECT_EQ(r.time, c.expected.time);
        EXPECT_EQ(r.mode, c.expected.mode);
        EXPECT_EQ(r.state, c.expected.state);
        EXPECT_EQ(r.timecode, c.expected.timecode);
    }
    // 21 cases, 5 of them with timecode, so the software clock runs 16; at least 15 must run on
    // every clock.
    EXPECT_GE(ran, 15);
}

// Without an interface, Internal mode counts its own generator's timecode as received,
// running or not; Step mode receives none.
TEST(ClockRules, InternalFrameStatusByMode) {
    struct Row {
        int32_t mode;
        int32_t state;
        TimecodeStatus expected;
    } rows[] = {
        {INTERNAL, STOPPED, TimecodeStatus::Receiving},
        {INTERNAL, PLAYING, TimecodeStatus::Receiving},
        {STEP, PLAYING, TimecodeStatus::None},
        {STEP, STOPPED, TimecodeStatus::None},
        {TIMECODE, PLAYING, TimecodeStatus::None},
    };
    for (const Row& row : rows) {
        common::ClockRules c;
        ASSERT_TRUE(c.setMode(row.mode));
        ASSERT_TRUE(c.setState(row.state));
        // A single internal frame is enough to set the status each row expects.
        c.internalFrame();
        EXPECT_EQ(c.reading().timecode, row.expected) << row.mode << " " << row.state;
    }
    // A timecode frame index outside the table is never used to step.
    common::ClockRules c;
    // Frame index 99 is outside the table. The following step adds 34, the same as a first step,
    // giving 1034.
    c.takeTimecode(1000, 99);
    c.stepFrame();
    EXPECT_EQ(c.time, 1034);
}

}  // namespace
}  // namespace j4::links
