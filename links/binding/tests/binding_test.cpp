// The binding against a fake driver (function table) and its software clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/prompt.h"
#include "common/string_table.h"
#include "links/binding/driver_binding.h"

namespace j4::links {
namespace {

using common::PromptAnswer;

// A driver made of plain functions that record their calls.
struct Fake {
    // Static so that plain function pointers can record into it; table() clears it, so each test
    // sees only its own calls.
    static inline std::vector<std::string> calls;
    // What initialize returns; the tests set 0, -1 or -2 after calling table().
    static inline int32_t initResult = 0;
    // Shared by setChannels and setSync; -1 makes every frame hand-over fail.
    static inline int32_t writeResult = 0;

    // Records the version it was passed, then reports DMX_DLL_VERSION back; the first test expects
    // "initialize -1", so the binding passes -1 in.
    static int32_t initialize(int32_t* v) {
        calls.push_back("initialize " + std::to_string(*v));
        *v = DMX_DLL_VERSION;
        return initResult;
    }
    static int32_t cleanup() {
        calls.push_back("cleanup");
        return 0;
    }
    static int32_t reg(const DMXDllSignal*) { return 0; }
    static int32_t none() { return 0; }
    static void noneVoid() {}
    static int32_t int2(int32_t, int32_t) { return 0; }
    static int32_t int1(int32_t) { return 0; }
    static int32_t intPtr(int32_t* p) {
        *p = 0;
        return 0;
    }
    static int32_t setChannels(int32_t, int32_t length, const uint8_t*) {
        calls.push_back("setChannels " + std::to_string(length));
        return writeResult;
    }
    static int32_t setSync(const uint8_t*) {
        calls.push_back("setSync");
        return writeResult;
    }
    static int32_t getChannels(uint32_t*, uint8_t*) { return 0; }
    // Fixed values for every read; no test here checks them.
    static int32_t getTime(int32_t* t, int32_t* m, int32_t* s, int32_t* c) {
        *t = 1234;
        *m = 0;
        *s = 1;
        *c = 1;
        return 0;
    }
    static int32_t getAuto(uint8_t* v) {
        *v = 0;
        return 0;
    }

    // Resets all the statics, so a test must call it before changing initResult or writeResult.
    // The optional pointers stay null.
    static DriverFunctions table() {
        calls.clear();
        initResult = 0;
        writeResult = 0;
        DriverFunctions f;
        f.initialize = initialize;
        f.cleanup = cleanup;
        f.registerFrame = reg;
        f.unregisterFrame = none;
        f.registerInput = reg;
        f.unregisterInput = noneVoid;
        f.setMaximumChannel = int2;
        f.setInputBase = int1;
        f.getInputBase = intPtr;
        f.setChannels = setChannels;
        f.getChannels = getChannels;
        f.setTime = int2;
        f.getTime = getTime;
        f.setTimecodeOffset = int1;
        f.getTimecodeOffset = intPtr;
        f.setTimecodeAuto = int1;
        f.getTimecodeAuto = getAuto;
        f.setState = int1;
        f.setMode = int1;
        f.setSync = setSync;
        f.getUniverseMask = intPtr;
        return f;
    }
};

// The first hand-over writes the whole length through setChannels; each later one goes through
// setSync only.
TEST(DriverBinding, FirstFrameGoesThroughSetChannelsThenSync) {
    common::ScriptedPrompt prompt;
    DriverBinding b;
    int32_t version = 0;
    ASSERT_EQ(b.bind(Fake::table(), prompt, version), BIND_HARDWARE);
    EXPECT_EQ(version, DMX_DLL_VERSION);
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES);
    // Three good sends from channel 1 make one setChannels and two setSync calls.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.sendFrame(1, 8192, frame.data()), 0);
    // Refused before any driver call: the expected call list has no fourth entry.
    EXPECT_EQ(b.sendFrame(2, 8192, frame.data()), -1);  // ends beyond the frame
    EXPECT_EQ(Fake::calls, (std::vector<std::string>{"initialize -1", "setChannels 8192", "setSync",
                                                     "setSync"}));
    EXPECT_FALSE(b.takeLostMessage());
    EXPECT_TRUE(prompt.asked().empty());
    // cleanup is the last driver call of shutdown.
    b.shutdown();
    EXPECT_EQ(Fake::calls.back(), "cleanup");
}

TEST(DriverBinding, LostCommunicationIsShownOnceByTheCaller) {
    common::ScriptedPrompt prompt;
    DriverBinding b;
    int32_t version = 0;
    ASSERT_EQ(b.bind(Fake::table(), prompt, version), BIND_HARDWARE);
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES);
    // From here the first frame's setChannels and every later write report failure.
    Fake::writeResult = -1;
    EXPECT_EQ(b.sendFrame(1, 8192, frame.data()), -1);
    EXPECT_EQ(b.sendFrame(1, 8192, frame.data()), -1);
    EXPECT_TRUE(prompt.asked().empty());  // never from the engine thread
    // Called twice, but takeLostMessage is true only once, so one message 540 is asked for.
    b.reportLostCommunication(prompt);
    b.reportLostCommunication(prompt);
    EXPECT_EQ(prompt.askedTextIds(), (std::vector<int>{common::MSG_HARDWARE_LOST}));
}

TEST(DriverBinding, MissingDriverAsksWhetherToGoOnWithoutHardware) {
    struct Case {
        const char* name;
        bool dropUniverseMask;
        bool dropResume;
        int32_t initResult;
        PromptAnswer answer;
        int32_t expected;
    };
    for (const Case c : {
             // Without resume the table is still complete (resume is optional). -2 from initialize
             // is returned as in-use without asking. A missing universe mask makes the table
             // incomplete, so the user is asked; OK gives no-hardware. -1 from initialize also
             // asks, and Cancel gives cancelled.
             Case{"complete", false, false, 0, PromptAnswer::Ok, BIND_HARDWARE},
             Case{"no resume", false, true, 0, PromptAnswer::Ok, BIND_HARDWARE},
             Case{"in use", false, false, -2, PromptAnswer::Ok, BIND_IN_USE},
             Case{"no universe mask, OK", true, false, 0, PromptAnswer::Ok, BIND_NO_HARDWARE},
             Case{"no interface, Cancel", false, false, -1, PromptAnswer::Cancel, BIND_CANCELLED},
         }) {
        SCOPED_TRACE(c.name);
        // table() resets initResult, so it must come before the assignment below.
        auto table = Fake::table();
        Fake::initResult = c.initResult;
        if (c.dropUniverseMask) table.getUniverseMask = nullptr;
        if (c.dropResume) table.resume = nullptr;
        common::ScriptedPrompt prompt;
        prompt.queueAnswer(c.answer);
        DriverBinding b;
        int32_t version = 0;
        EXPECT_EQ(b.bind(table, prompt, version), c.expected);
        // Every case expects the same version, including the two that asked the user.
        EXPECT_EQ(version, DMX_DLL_VERSION);
        const bool asked = c.expected == BIND_NO_HARDWARE || c.expected == BIND_CANCELLED;
        EXPECT_EQ(
            prompt.askedTextIds(),
            asked ? std::vector<int>{common::MSG_CONTINUE_WITHOUT_HARDWARE} : std::vector<int>{});
        // resume answers 0 in every outcome, including no-hardware and a null resume pointer.
        EXPECT_EQ(b.resume(), 0);
    }
}

TEST(DriverBinding, AbsentLibraryRunsOnTheSoftwareClock) {
    common::ScriptedPrompt prompt;
    prompt.queueAnswer(PromptAnswer::Ok);
    // Options are the library name and manualSoftwareClock = true: the name cannot be found, and
    // the clock moves only on tick().
    DriverBinding b({"libCorvantaJ4Drv-absent.so", true});
    int32_t version = 0;
    ASSERT_EQ(b.load(prompt, version), BIND_NO_HARDWARE);
    EXPECT_TRUE(b.noHardware());
    // Count 0, maximum 1000, room for the 30 releases below.
    platform::Semaphore frames(0, 1000);
    ASSERT_EQ(b.registerFrameSemaphore(frames), 0);
    ASSERT_TRUE(b.setState(common::ClockState::Playing));
    // Each tick releases one frame; thirty steps of 34, 33 and 33 ms make 1000.
    for (int i = 0; i < 30; ++i) b.softwareClock().tick();
    EXPECT_EQ(frames.count(), 30);
    common::ClockReading r;
    ASSERT_TRUE(b.read(r));
    EXPECT_EQ(r.time, 1000);
    // The default Internal mode counts its own generator's timecode as received.
    EXPECT_EQ(r.timecode, common::TimecodeStatus::Receiving);

    // Without hardware: no input, frames discarded, settings checked and kept.
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES, 9);
    EXPECT_EQ(b.sendFrame(1, 8192, frame.data()), 0);
    // Universe 17 is refused and 16 is accepted, though no hardware is there.
    EXPECT_EQ(b.setMaximumChannel(17, 1), -1);
    EXPECT_EQ(b.setMaximumChannel(16, 512), 0);
    EXPECT_EQ(b.setInputBase(200), 0);
    EXPECT_EQ(b.inputBase(), 200);
    EXPECT_EQ(b.universeMask(), 0);
    uint32_t masks[2] = {1, 1};
    uint8_t input[48] = {7};
    // Without hardware the outputs are zeroed: both masks and input[0] read 0 afterwards.
    EXPECT_EQ(b.getChannels(masks, input), 0);
    EXPECT_EQ(masks[0] | masks[1] | input[0], 0u);
    EXPECT_EQ(b.unregisterFrameSemaphore(), 0);
}

TEST(SoftwareClock, ModesStopTimesAndTheEndOfTheDay) {
    SoftwareClock c;
    c.setState(1);
    // 86,399,990 is 10 below 86,400,000, the length of the day in milliseconds.
    c.setTime(86'399'990, -1);
    c.tick();
    // The first step is 34 ms: midnight passes and the 24 ms beyond it are kept, as the
    // driver's clock keeps them.
    EXPECT_EQ(c.read().time, 24);

    // Mode 1 is Timecode; the state is set again after the mode change.
    c.setMode(1);
    c.setState(1);
    c.setTime(5000, -1);
    c.tick();
    EXPECT_EQ(c.read().time, 5000);  // no timecode without hardware: it stands still
    EXPECT_EQ(c.read().timecode, common::TimecodeStatus::None);

    // Mode 2 is Step. Stop time 100 with automation stop 5000: three ticks of 34, 33 and 33 reach
    // 100, so the stop time ends playback first.
    c.setMode(2);
    c.setTime(0, 100);
    c.setAutomationStop(5000);
    for (int i = 0; i < 3; ++i) c.tick();
    EXPECT_EQ(c.read().state, common::ClockState::Stopped);
    EXPECT_EQ(c.read().time, 100);
    c.setState(1);  // the stop cleared the automation stop time too
    // 4990 plus one tick passes 5000 without stopping, since that stop time was cleared. The next
    // tick, after the new stop at 5050, crosses it and stops.
    c.setTime(4990, -1);
    c.tick();
    EXPECT_EQ(c.read().state, common::ClockState::Playing);
    c.setAutomationStop(5050);
    c.tick();
    EXPECT_EQ(c.read().state, common::ClockState::Stopped);

    // 86,400,000 is the first value beyond the day. State 3 and mode 7 are refused, and the mode
    // stays Step from above.
    EXPECT_FALSE(c.setTime(86'400'000, -1));
    EXPECT_FALSE(c.setState(3));
    EXPECT_FALSE(c.setMode(7));
    EXPECT_EQ(c.read().mode, common::ClockMode::Step);
}

// The engine thread waits on the clock's frame ticks: the armed timer wakes it once a
// frame; a late waiter takes every frame that fell due, the clock advances by each and
// all but the first go to the frame semaphore, so no tick is lost; a stopped clock wakes
// nobody and changes nothing.
TEST(SoftwareClock, FrameTicksTakeEveryFrameThatFellDue) {
    SoftwareClock c;
    platform::Semaphore frames(0, 1000);
    ASSERT_TRUE(c.start(frames));
    // With the real timer armed, each of three waits must return 0 before its timeout.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(platform::waitAny({&c.frameTicks()}, 5000), 0);
    c.stop();
    // After stop the semaphore pointer is gone, so a take changes nothing.
    EXPECT_FALSE(c.frameTicks().tryAcquire());

    ASSERT_TRUE(c.start(frames, true));  // by hand from here
    c.setState(1);
    ASSERT_TRUE(c.setTime(1000, -1));
    const int before = frames.count();
    // 1000 + 34 + 33 + 33 = 1100, and two of the three frames are released to the semaphore.
    EXPECT_TRUE(c.framesDue(3));
    EXPECT_EQ(c.read().time, 1100);
    EXPECT_EQ(frames.count(), before + 2);
    EXPECT_FALSE(c.framesDue(0));
    c.stop();
    // Stopped, so the clock and the count stay as they were.
    EXPECT_FALSE(c.framesDue(1));
    EXPECT_EQ(c.read().time, 1100);
    EXPECT_EQ(frames.count(), before + 2);
}

}  // namespace
}  // namespace j4::links
