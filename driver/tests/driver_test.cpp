/*
 * Runs the Driver end to end against a SimulatedBus: each test puts simulated interfaces in slots,
 * makes a driver through DriverFixture and checks the recorded transcript of bus calls or what the
 * interfaces received and reported. Timecode tests move the interface one frame at a time with
 * frame(), which waits for the driver's frame semaphore, so each getTime() reading follows a known
 * number of status packets. The rest cover failure paths: bad firmware, unplugging, failing
 * writes, endless reads during cleanup, signals racing unregistration and slot locks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "driver/firmware_store.h"
#include "driver/interface_model.h"
#include "driver/packets.h"
#include "driver/tests/driver_fixture.h"

namespace j4::driver::testing {
namespace {

using sim::SimulatedDevice;

// The transcript without handle opens and closes (a thread closes its handle while
// the pipes are still being aborted), and how many of each there were.
struct Calls {
    std::vector<std::string> lines;
    int opens = 0;
    int closes = 0;
};
// Takes the transcript, so each call sees only the lines recorded since the call before; the
// transcript test splits initialize from cleanup this way.
Calls calls(sim::SimulatedBus& bus) {
    Calls c;
    for (auto& line : bus.transcript().take()) {
        if (line.ends_with(" open")) {
            ++c.opens;
        } else if (line.ends_with(" close")) {
            ++c.closes;
        } else {
            c.lines.push_back(line);
        }
    }
    return c;
}

// With no interface on the bus, initialize answers -1 yet still writes DMX_DLL_VERSION into its
// argument; cleanup after that succeeds.
TEST_F(DriverFixture, WithoutAnInterfaceInitializeFailsButReportsTheVersion) {
    auto d = makeDriver();
    int32_t version = -1;
    EXPECT_EQ(d->initialize(&version), -1);
    EXPECT_EQ(version, DMX_DLL_VERSION);
    EXPECT_EQ(d->initialize(nullptr), -1);
    EXPECT_EQ(d->cleanup(), 0);
}

TEST_F(DriverFixture, TranscriptOfInitializeAndCleanup) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    // Recording starts just before initialize, so the first take holds exactly its calls: the
    // firmware blocks sit between the two cpu lines, as the device takes a download only while its
    // CPU is held, then each of pipes 0 to 2 is aborted and reset before the configuration and
    // transport writes.
    bus.transcript().setRecording(true);
    start(*d, 0);
    const Calls init = calls(bus);
    EXPECT_EQ(init.lines, (std::vector<std::string>{
                              "CorvantaJ4-0 select 0 1",
                              "CorvantaJ4-0 cpu 0x7F92 1",
                              "CorvantaJ4-0 firmware 0x0000 31",
                              "CorvantaJ4-0 firmware 0x0213 2468",
                              "CorvantaJ4-0 cpu 0x7F92 0",
                              "CorvantaJ4-0 abort 0",
                              "CorvantaJ4-0 reset 0",
                              "CorvantaJ4-0 abort 1",
                              "CorvantaJ4-0 reset 1",
                              "CorvantaJ4-0 abort 2",
                              "CorvantaJ4-0 reset 2",
                              "CorvantaJ4-0 write 2 config 16 16 16 16 base 1",
                              "CorvantaJ4-0 write 2 transport 1 3 00:00:00:00 rate 1",
                          }));
    EXPECT_EQ(device->runningFirmware(), 101);
    // The frame thread opens its handle only once it runs, so that second open shows up in a later
    // take.
    frame(*device);  // the frame thread has its own handle now
    EXPECT_EQ(init.opens + calls(bus).opens, 2);

    // Cleanup aborts all three pipes before resetting any, then downloads one 72-byte block with
    // the CPU held, leaving image 102 running.
    EXPECT_EQ(d->cleanup(), 0);
    const Calls down = calls(bus);
    EXPECT_EQ(down.closes, 2);
    EXPECT_EQ(down.lines, (std::vector<std::string>{
                              "CorvantaJ4-0 abort 0",
                              "CorvantaJ4-0 abort 1",
                              "CorvantaJ4-0 abort 2",
                              "CorvantaJ4-0 reset 0",
                              "CorvantaJ4-0 reset 1",
                              "CorvantaJ4-0 reset 2",
                              "CorvantaJ4-0 cpu 0x7F92 1",
                              "CorvantaJ4-0 firmware 0x0000 72",
                              "CorvantaJ4-0 cpu 0x7F92 0",
                          }));
    EXPECT_EQ(device->runningFirmware(), 102);
    EXPECT_EQ(device->openHandles(), 0);
}

TEST_F(DriverFixture, SlotsModelsAndPairingDecideTheUniversesServed) {
    struct Case {
        const char* name;
        Model model;
        std::vector<int> slots;
        std::optional<uint32_t> pairing;
        int heldElsewhere;  // a slot another owner holds, or -1
        int32_t mask;
        int checkSlot;  // this slot's interface receives frame bytes from `from`
        size_t from;
    };
    // The checked slot's local universe 1 must carry the 512 frame bytes from `from`: "J4 0+2" has
    // mask 0x0F0F and slot 2 starts at 4096, eight universes in, so a J4 slot holds four
    // universes; "R2 slot 3" starts at 1536, one universe per slot; "slot 2 owned" leaves bits
    // 8-11 out of the mask.
    const std::vector<Case> cases = {
        {"J4 0+2", Model::J4, {0, 2}, std::nullopt, -1, 0x0F0F, 2, 4096},
        {"R2 0+1", Model::R2, {0, 1}, std::nullopt, -1, 0x0003, 1, 512},
        {"R2 slot 3", Model::R2, {0, 3}, std::nullopt, -1, 0x0009, 3, 1536},
        {"T6 0+1", Model::T6, {0, 1}, std::nullopt, -1, 0x0003, 1, 512},
        {"paired J4", Model::J4, {0, 1}, 1u, -1, 0x000F, 1, 0},
        {"slot 2 owned", Model::J4, {0, 1, 2, 3}, std::nullopt, 2, 0xF0FF, 3, 6144},
    };
    const auto image = pattern();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedBus caseBus;
        for (int s : c.slots) caseBus.addDevice(c.model, s);
        platform::LockFile other;
        // A lock on the slot's lock name held through `other` stands for another owner, so that
        // slot's interface gets no firmware.
        if (c.heldElsewhere >= 0)
            other.tryLock(platform::LockFile::runtimeFolder() + "/" +
                          slotLockName(c.heldElsewhere));
        DriverEnvironment env;
        env.bus = &caseBus;
        env.lockFolder = platform::LockFile::runtimeFolder();
        env.readPairing = [p = c.pairing] { return p; };
        env.threadStartDelayMs = 0;
        Driver d(std::move(env));
        int32_t version = -1;
        ASSERT_EQ(d.initialize(&version), 0);
        int32_t mask = 0;
        d.getUniverseMask(&mask);
        EXPECT_EQ(mask, c.mask);
        ASSERT_EQ(d.setChannels(1, DMX_DLL_FRAME_BYTES, image.data()), 0);
        const auto got = caseBus.device(c.checkSlot)->transmitted(1);
        ASSERT_EQ(got.size(), 512u);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), image.begin() + c.from));
        if (c.pairing) {
            EXPECT_EQ(caseBus.device(0)->lastConfig(), caseBus.device(1)->lastConfig());
        }
        if (c.heldElsewhere >= 0) {
            EXPECT_EQ(caseBus.device(c.heldElsewhere)->runningFirmware(), 0);
        }
        d.cleanup();
    }
}

TEST_F(DriverFixture, MaximumChannelBecomesBlocksInTheConfiguration) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    EXPECT_EQ(d->setMaximumChannel(1, 33), 0);
    EXPECT_EQ(d->setMaximumChannel(2, 512), 0);
    EXPECT_EQ(d->setMaximumChannel(3, 1), 0);
    EXPECT_EQ(d->setInputBase(300), 0);
    // Channels become 32-channel blocks rounded up: 33 gives 2, 512 gives 16, 1 gives 1, and
    // universe 4, never set, keeps 16.
    const auto expected = configPacket({2, 16, 1, 16}, 300);
    EXPECT_EQ(device->lastConfig(), expected);
    // Universe 0 or 17, channel 0 or 513 and base 0 or 513 answer -1 and send no new
    // configuration.
    for (auto [u, c] : {std::pair{0, 100}, {17, 100}, {1, 0}, {1, 513}})
        EXPECT_EQ(d->setMaximumChannel(u, c), -1) << u << " " << c;
    EXPECT_EQ(d->setInputBase(0), -1);
    EXPECT_EQ(d->setInputBase(513), -1);
    EXPECT_EQ(device->lastConfig(), expected);

    const auto image = pattern();
    // A frame one byte short is accepted with 0, but nothing reaches the interface.
    EXPECT_EQ(d->setChannels(1, 8191, image.data()), 0);
    EXPECT_EQ(device->dataFramesReceived(), 0);
    EXPECT_EQ(d->setChannels(1, DMX_DLL_FRAME_BYTES, image.data()), 0);
    // Universe 1 now sends 2 blocks, 64 bytes; universe 3 sends its one block, the 32 frame bytes
    // from 1024 = 2 × 512.
    EXPECT_EQ(device->transmitted(1).size(), 64u);
    EXPECT_EQ(device->transmitted(3),
              std::vector<uint8_t>(image.begin() + 1024, image.begin() + 1056));
}

TEST_F(DriverFixture, InternalModeFollowsTheGeneratedTimecodeAndStopsAtTheStopTime) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    // Start 60 s and stop 61 s in milliseconds; setState(1) writes a transport whose byte 2 is 0.
    d->setTime(60'000, 61'000);
    d->setState(1);
    EXPECT_EQ((*device->lastTransport())[2], 0);  // running
    int32_t t, mode, state, status;
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 60'000);
    EXPECT_EQ(status, 1);
    // At 30 frames a second, 29 more frames add 29 × 1000 / 30 = 966.7 ms, read as 60967; the
    // thirtieth reaches the 61000 stop, so the state turns 0.
    for (int i = 0; i < 29; ++i) frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 60'967);
    EXPECT_EQ(state, 1);
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 61'000);
    EXPECT_EQ(state, 0);
    EXPECT_EQ((*device->lastTransport())[2], 3);  // the stop went to the interface
}

TEST_F(DriverFixture, TimecodeModeReadsInjectedTimecodeWithOffsetAndLoss) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    // After the switch to Timecode mode the reading is 0 until timecode arrives, despite the 5000
    // ms set before.
    d->setTimecodeOffset(2000);
    d->setTime(5000, -1);
    d->setMode(1);
    d->setState(1);
    int32_t t, mode, state, status;
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(mode, 1);
    // 25 fps from 00:10:00:00 with the offset flag: the first packet reads 600000 + 2000 = 602000
    // ms; 24 more frames add 24 × 40 = 960.
    device->setTimecodeInput(sim::TimecodeInput{FLAG_RATE_25, {0, 10, 0, 0}, true});
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 602'000);
    EXPECT_EQ(status, 1);
    int32_t rate = 0;
    d->getFrameRate(&rate);
    EXPECT_EQ(rate, 3);
    for (int i = 0; i < 24; ++i) frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 602'960);  // locked to 25 fps, each interface frame is one frame of 25

    // Lost with the switch off: four frames free, then the clock holds.
    device->setTimecodeInput(std::nullopt);
    // With the input gone the interface keeps 25 fps, so each free frame adds 40 ms until the
    // clock holds with status 0.
    for (int i = 0; i < 4; ++i) frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 602'960 + 4 * 40);
    const int32_t held = t;
    frame(*device);
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, held);
    EXPECT_EQ(status, 0);

    // The switch on: after the loss the clock runs free for good (status 2).
    d->setTimecodeAuto(1);
    // No offset flag here, so 00:00:01:00 reads 1000 although the 2000 ms offset is still set.
    device->setTimecodeInput(sim::TimecodeInput{FLAG_RATE_30, {0, 0, 1, 0}, false});
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 1000);
    device->setTimecodeInput(std::nullopt);
    // Five free frames at 30 fps, 166.7 ms, come to 167 in whole-millisecond steps; status 2 shows
    // the free run lasting.
    for (int i = 0; i < 5; ++i) frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(t, 1000 + 34 + 33 + 33 + 34 + 33);
}

// Locked to timecode at 24, 25, 29.97 drop-frame or 30 frames a second, the interface
// sends its status packets at that rate and keeps it when the timecode stops. A clock
// running free on those packets then keeps real time: a minute of packets moves it by a
// minute, within one frame.
struct FreeRunRate {
    uint8_t flags;
    int frameMs;  // one frame, rounded up
};
class FreeRun : public DriverFixture, public ::testing::WithParamInterface<FreeRunRate> {};

TEST_P(FreeRun, KeepsRealTimeAfterALoss) {
    const FreeRunRate r = GetParam();
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    d->setMode(1);
    d->setState(1);
    d->setTimecodeAuto(1);
    device->setTimecodeInput(sim::TimecodeInput{r.flags, {0, 1, 0, 0}, false});
    frame(*device);
    EXPECT_EQ(device->frameRateFlags(), r.flags);
    int32_t start = 0, mode, state, status;
    d->getTime(&start, &mode, &state, &status);
    device->setTimecodeInput(std::nullopt);
    EXPECT_EQ(device->frameRateFlags(), r.flags);  // the rate it was locked to

    const sim::FrameRate rate = sim::frameRateOf(r.flags);
    // Integer division: at 29.97 drop-frame 60 × 30000 / 1001 = 1798 packets, at 24 fps 1440.
    const int64_t packets = 60 * rate.frames / rate.seconds;  // a minute's worth
    for (int64_t i = 0; i < packets; ++i) frame(*device);
    int32_t t = 0;
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(status, 2);  // running free
    // What those packets really take: 1000 × 1798 × 1001 / 30000 = 59993.3 ms at 29.97 drop-frame.
    const double realMs = 1000.0 * static_cast<double>(packets * rate.seconds) / rate.frames;
    EXPECT_NEAR(t - start, realMs, r.frameMs) << "after " << packets << " packets";
}

// Test names must be identifiers; any flag not listed, FLAG_RATE_30 here, is named At30.
INSTANTIATE_TEST_SUITE_P(EveryRate, FreeRun,
                         ::testing::Values(FreeRunRate{FLAG_RATE_24, 42},
                                           FreeRunRate{FLAG_RATE_25, 40},
                                           FreeRunRate{FLAG_RATE_30_DROP, 34},
                                           FreeRunRate{FLAG_RATE_30, 34}),
                         [](const ::testing::TestParamInfo<FreeRunRate>& info) {
                             switch (info.param.flags) {
                                 case FLAG_RATE_24:
                                     return std::string("At24");
                                 case FLAG_RATE_25:
                                     return std::string("At25");
                                 case FLAG_RATE_30_DROP:
                                     return std::string("At2997DropFrame");
                                 default:
                                     return std::string("At30");
                             }
                         });

// A pulled cable: packets go on without timecode while the source runs on, so plugged
// back the interface reads the source where it has got to. The "not to be taken" bit
// reaches the driver, which then takes no time from the packet. A hung interface sends
// nothing while the source runs on; frames by hand send one packet each.
TEST_F(DriverFixture, CableSkipBitAndStall) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    d->setMode(1);
    d->setState(1);
    int32_t t = 0, mode, state, status;
    device->setTimecodeInput(sim::TimecodeInput{FLAG_RATE_25, {0, 0, 10, 0}, false});
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 10'000);

    device->setTimecodeCable(false);
    // With the switch off and no timecode in the packets the clock holds, while the source runs
    // on.
    for (int i = 0; i < 10; ++i) frame(*device);  // packets without timecode
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(status, 0);  // lost, the switch is off: the clock holds
    device->setTimecodeCable(true);
    // Plugged back, the packet reads the source 11 frames after its first: 10000 + 11 × 40 =
    // 10440.
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 10'000 + 11 * 40);  // the source ran on for the ten frames

    // The source jumps to 5 minutes, but the first packet says not to take its time.
    device->setSkipTimecode(true);
    device->setTimecodeInput(sim::TimecodeInput{FLAG_RATE_25, {0, 5, 0, 0}, false});
    // The skipped packet moves the clock one frame from the last time taken, to 10480, not to five
    // minutes.
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 10'000 + 12 * 40);  // a frame on from the last time taken
    device->setSkipTimecode(false);
    frame(*device);
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 300'000 + 40);

    device->setStalled(true);
    // Five paced frames while stalled release nothing, yet the source runs five frames, so the
    // frame by hand reads 300000 + (1 + 5 + 1) × 40 = 300280.
    device->step(5);  // paced frames of a hung interface: nothing sent
    EXPECT_FALSE(frames.wait(0));
    ASSERT_TRUE(device->stepStalled(1));  // one frame by hand
    ASSERT_TRUE(frames.wait(SIGNAL_TIMEOUT_MS));
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 300'000 + 7 * 40);  // the source ran on through the stall
    device->setStalled(false);
    EXPECT_FALSE(device->stepStalled(1));
}

TEST_F(DriverFixture, InputRaisesTheEventWithChangeMasks) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    platform::Event input;
    const auto s = eventSignal(input);
    d->registerInput(&s);
    uint32_t masks[2];
    uint8_t levels[48];
    // The first read marks all 48 levels as changed; the next, with nothing new, marks none.
    // masks[0] covers bytes 0-31, masks[1] bytes 32-47.
    ASSERT_EQ(d->getChannels(masks, levels), 0);
    EXPECT_EQ(masks[0], 0xFFFFFFFFu);
    EXPECT_EQ(masks[1], 0xFFFFFFFFu);
    d->getChannels(masks, levels);
    EXPECT_EQ(masks[0], 0u);
    EXPECT_EQ(masks[1], 0u);

    const uint8_t in[] = {10, 20};
    // At base 1 channel c is byte c − 1, so channels 2 and 3 set bits 1 and 2 of masks[0].
    device->setDmxInput(2, in);
    ASSERT_TRUE(input.wait(SIGNAL_TIMEOUT_MS));
    d->getChannels(masks, levels);
    EXPECT_EQ(masks[0], 0b110u);
    EXPECT_EQ(masks[1], 0u);
    EXPECT_EQ(levels[1], 10);
    EXPECT_EQ(levels[2], 20);

    // From base 3 channel 3 is byte 0 and channel 36 is byte 33 (second mask).
    const uint8_t far[] = {99};
    // Moving the base to 3 sends a new input packet in which channel 3 is byte 0, still 20, and
    // channel 36 is byte 33, bit 1 of masks[1], now 99.
    device->setDmxInput(36, far);
    ASSERT_TRUE(input.wait(SIGNAL_TIMEOUT_MS));
    EXPECT_EQ(d->setInputBase(3), 0);
    ASSERT_TRUE(input.wait(SIGNAL_TIMEOUT_MS));
    d->getChannels(masks, levels);
    EXPECT_EQ(levels[0], 20);
    EXPECT_EQ(levels[33], 99);
    EXPECT_EQ(masks[1], 0b10u);
    EXPECT_EQ(d->getChannels(nullptr, levels), -1);
}

TEST_F(DriverFixture, ABadFirmwareImageFailsBeforeTheInterfaceIsTouched) {
    const std::string folder = j4::testing::usePrivateFolders() + "/bad-firmware";
    ::mkdir(folder.c_str(), 0700);
    // Changes one character in the middle of image 101's text, picking B over A so it always
    // differs, where FirmwareStore(folder) finds it.
    std::string text(embeddedFirmware(101));
    text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
    std::ofstream(folder + "/101.hex", std::ios::binary) << text;

    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver(FirmwareStore(folder));
    bus.transcript().setRecording(true);
    int32_t version = 0;
    EXPECT_EQ(d->initialize(&version), -1);
    const Calls c = calls(bus);
    // Only the select call appears: the image is checked before the CPU is held, leaving the
    // interface untouched and no handle open.
    EXPECT_EQ(c.lines, (std::vector<std::string>{"CorvantaJ4-0 select 0 1"}));
    EXPECT_FALSE(device->cpuHeld());
    EXPECT_EQ(device->openHandles(), 0);
}

TEST_F(DriverFixture, UnpluggedInterfaceSignalsOnceMoreAndReportsLoss) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    frame(*device);
    const auto image = pattern();
    EXPECT_EQ(d->setChannels(1, DMX_DLL_FRAME_BYTES, image.data()), 0);
    // Unplugged, the frame thread releases the semaphore once more; the driver then reports loss
    // and refuses output.
    device->unplug();
    ASSERT_TRUE(frames.wait(SIGNAL_TIMEOUT_MS));  // the last release
    EXPECT_TRUE(d->lost());
    EXPECT_EQ(d->setChannels(1, DMX_DLL_FRAME_BYTES, image.data()), -1);
    EXPECT_EQ(d->setMaximumChannel(1, 100), -1);
    EXPECT_EQ(d->cleanup(), 0);
}

TEST_F(DriverFixture, FailedWritesAreReported) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    const auto image = pattern();
    // A failing write answers -1 without marking the interface lost; the next write succeeds.
    device->setFailWrites(true);
    EXPECT_EQ(d->setChannels(1, DMX_DLL_FRAME_BYTES, image.data()), -1);
    device->setFailWrites(false);
    EXPECT_EQ(d->setChannels(1, DMX_DLL_FRAME_BYTES, image.data()), 0);
}

TEST_F(DriverFixture, CleanupNeverHangsOnAPendingRead) {
    auto device = bus.addDevice(Model::J4, 0);
    {
        auto d = makeDriver();
        start(*d);
        platform::Event input;
        const auto s = eventSignal(input);
        d->registerInput(&s);
        frame(*device);
        device->setStalled(true);  // reads now wait for ever
        // The frame thread's read now waits on a stalled interface, and cleanup must still return.
        EXPECT_EQ(d->cleanup(), 0);
    }
    // Cleanup at once after initialize, while the threads are still in their start delay.
    device->setStalled(false);
    DriverEnvironment env;
    env.bus = &bus;
    env.lockFolder = platform::LockFile::runtimeFolder();
    // The threads sit in a 60 s start delay; cleanup must end them without waiting it out and
    // close every handle.
    env.threadStartDelayMs = 60'000;
    Driver slow(std::move(env));
    int32_t version = 0;
    ASSERT_EQ(slow.initialize(&version), 0);
    EXPECT_EQ(slow.cleanup(), 0);
    EXPECT_EQ(device->openHandles(), 0);
}

TEST_F(DriverFixture, NoSignalAfterUnregisterReturns) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    std::atomic<int> late{0};
    std::atomic<bool> unregistered{false};
    struct Probe {
        std::atomic<int>* late;
        std::atomic<bool>* unregistered;
    } probe{&late, &unregistered};
    // Counts calls made while `unregistered` is set, that is after unregisterFrameSignal()
    // returned and before another signal replaced it.
    const DMXDllSignal counting{&probe, [](void* c) {
                                    auto* p = static_cast<Probe*>(c);
                                    if (p->unregistered->load()) ++*p->late;
                                }};
    d->registerFrameSignal(&counting);
    std::atomic<bool> run{true};
    std::thread stepper([&] {
        while (run) device->step(1);
    });
    for (int i = 0; i < 200; ++i) {
        d->registerFrameSignal(&counting);
        d->unregisterFrameSignal();
        unregistered = true;
        const auto s = semaphoreSignal(frames);
        d->registerFrameSignal(&s);
        unregistered = false;
    }
    run = false;
    stepper.join();
    EXPECT_EQ(late.load(), 0);
}

TEST_F(DriverFixture, ASlotOwnedElsewhereIsInUse) {
    bus.addDevice(Model::J4, 0);
    auto first = makeDriver();
    start(*first);
    auto second = makeDriver();
    int32_t version = 0;
    // The second driver finds slot 0 taken and answers -2, still reporting the version; once the
    // first cleans up, it succeeds.
    EXPECT_EQ(second->initialize(&version), -2);
    EXPECT_EQ(version, DMX_DLL_VERSION);
    EXPECT_EQ(first->initialize(&version), -2);
    first->cleanup();
    version = 0;
    EXPECT_EQ(second->initialize(&version), 0);
}

// A console whose initialize failed keeps running (on its software clock): the slots it
// tried must be free for the next console, which would otherwise be told "in use".
TEST_F(DriverFixture, AFailedInitializeLeavesEverySlotFree) {
    const std::string noImages = j4::testing::usePrivateFolders() + "/no-firmware";
    ::mkdir(noImages.c_str(), 0700);
    struct Case {
        const char* name;
        std::vector<int> slots;  // interfaces present when the first console starts
        int32_t index;           // the slot it asks for, -1 for all
        std::optional<uint32_t> pairing;
        bool images;  // firmware images to download
    };
    // initialize fails with no interface or no firmware image, for slot 0 or all slots (-1),
    // paired or not.
    const std::vector<Case> cases = {
        {"no interface in the slot", {}, 0, std::nullopt, true},
        {"no interface in the slot, all slots", {}, -1, std::nullopt, true},
        {"no firmware image", {0}, 0, std::nullopt, false},
        {"no firmware image, additional slots", {0, 1, 2, 3}, -1, std::nullopt, false},
        {"no firmware image, paired", {0, 1}, -1, 1u, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedBus caseBus;
        for (int s : c.slots) caseBus.addDevice(Model::J4, s);
        auto environment = [&](bool images) {
            DriverEnvironment env;
            env.bus = &caseBus;
            env.firmware = images ? FirmwareStore() : FirmwareStore(noImages);
            env.lockFolder = platform::LockFile::runtimeFolder();
            env.readPairing = [p = c.pairing] { return p; };
            env.threadStartDelayMs = 0;
            return env;
        };
        Driver failed(environment(c.images));
        int32_t version = c.index;
        ASSERT_EQ(failed.initialize(&version), -1);
        EXPECT_FALSE(failed.open());
        for (int s : c.slots) EXPECT_EQ(caseBus.device(s)->openHandles(), 0) << "slot " << s;
        // Acquiring all four slot locks shows the failed driver kept none of them.
        for (int slot = 0; slot < 4; ++slot) {
            platform::LockFile probe;
            EXPECT_EQ(probe.tryLock(platform::LockFile::runtimeFolder() + "/" + slotLockName(slot)),
                      platform::LockFile::Result::Acquired)
                << "slot " << slot;
        }
        // The next console, with the interface there and working, gets it.
        if (!caseBus.device(0)) caseBus.addDevice(Model::J4, 0);
        // The next driver, with images, makes the same request and must succeed.
        Driver next(environment(true));
        version = c.index;
        EXPECT_EQ(next.initialize(&version), 0);
        next.cleanup();
    }
}

TEST_F(DriverFixture, ClockArgumentsOutOfRangeChangeNothing) {
    auto d = makeDriver();
    // No initialize here. A start of 86400000 ms, a full day, is refused; -1 for the start is
    // accepted and keeps 1000.
    EXPECT_EQ(d->setTime(1000, 5000), 0);
    EXPECT_EQ(d->setTime(86'400'000, 7), -1);
    EXPECT_EQ(d->setTime(-1, 3000), 0);
    EXPECT_EQ(d->setState(3), -1);
    EXPECT_EQ(d->setMode(-1), -1);
    EXPECT_EQ(d->setFrameRate(5), -1);
    int32_t t, mode, state, status;
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 1000);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(d->getTime(nullptr, &mode, &state, &status), -1);
}

}  // namespace
}  // namespace j4::driver::testing
