/*
 * Drives MidiIn over FakeBackend: bytes handed to the fake service's sink are queued, make the
 * event fd readable, and reach the listener on dispatch as a raw event followed by its decoded
 * event. The tests cover port selection against a list that can change, the rule that one port is
 * open per process, refused opens, closing, reopening or dropping the listener from inside a
 * callback, a port loss reported after its messages, queue overflow shown in place, and dispatch
 * without a listener. RecordingListener turns each event into text, and its after hook lets a test
 * act in mid-dispatch.
 */
#include "midi/midi_in.h"

#include <gtest/gtest.h>

#include <poll.h>

#include "midi/tests/fake_backend.h"
#include "midi/tests/recording_listener.h"

namespace j4::midi {

namespace {

using testing::FakeBackend;
using testing::FakeService;
using testing::RecordingListener;
using Events = std::vector<std::string>;

// Three ports named A, B and C unless the test passes its own list.
std::shared_ptr<FakeService> service(std::vector<std::string> ports = {"A", "B", "C"}) {
    auto s = std::make_shared<FakeService>();
    s->ports = std::move(ports);
    return s;
}

// Each MidiIn owns its FakeBackend, and the test keeps the shared FakeService so it can read
// opens, closes and the current sink, and deliver bytes.
std::unique_ptr<MidiIn> midiIn(const std::shared_ptr<FakeService>& s, MidiInOptions o = {}) {
    return std::make_unique<MidiIn>(std::make_unique<FakeBackend>(s), std::move(o));
}

// Polls with a zero timeout, so it tests readability without blocking.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

}  // namespace

TEST(MidiIn, EachMessageFiresTheRawEventThenItsDecodedEvent) {
    auto s = service();
    auto in = midiIn(s);
    RecordingListener l;
    in->setListener(&l);
    ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
    // Right after opening, nothing is queued, so the fd is not readable yet.
    EXPECT_FALSE(readable(in->eventFd()));
    s->send({0x90, 60, 127});
    s->send({0xE3, 0, 64});
    s->send({0xF8});
    s->send({0x91, 61, 0});
    // One delivery can hold several messages back to back; they are split by data length. 0x80,
    // 0xA0 and 0xB5 take two data bytes each, and 0xC6 and 0xD7 take one, which gives five
    // messages.
    s->send({0x80, 1, 2, 0xA0, 3, 4, 0xB5, 7, 127, 0xC6, 9, 0xD7, 11});
    EXPECT_TRUE(readable(in->eventFd()));
    // The count is of messages: four single sends plus the five in the last delivery make 9, not
    // the 17 listener calls. Dispatching everything leaves the fd unreadable again.
    EXPECT_EQ(in->dispatch(), 9u);
    EXPECT_FALSE(readable(in->eventFd()));
    // A raw event always shows three bytes, with 0 for a data byte the message lacks. Pitch wheel,
    // program change and channel pressure show one decoded value.
    EXPECT_EQ(l.events, (Events{
                            "Raw 144 60 127",
                            "NoteOn 0 60 127",  //
                            "Raw 227 0 64",
                            "PitchWheel 3 8192",  //
                            "Raw 248 0 0",        // clock: raw only
                            "Raw 145 61 0",
                            "NoteOn 1 61 0",  // velocity 0 stays on
                            "Raw 128 1 2",
                            "NoteOff 0 1 2",  //
                            "Raw 160 3 4",
                            "KeyPressure 0 3 4",  //
                            "Raw 181 7 127",
                            "ControlChange 5 7 127",
                            "Raw 198 9 0",
                            "ProgramChange 6 9",  //
                            "Raw 215 11 0",
                            "ChannelPressure 7 11",
                        }));
}

TEST(MidiIn, PortSelectionAndNames) {
    auto s = service();
    auto in = midiIn(s);
    EXPECT_EQ(in->PortCount(), 3);
    // Port 2 is the last of three, so it is valid.
    EXPECT_TRUE(in->setPort(2));
    struct Case {
        int32_t port;
        bool stored;
    } cases[] = {{3, false}, {-1, false}, {1000, false}, {1, true}, {0, true}, {2, true}};
    int32_t expected = 2;
    for (const auto& c : cases) {
        EXPECT_EQ(in->setPort(c.port), c.stored) << c.port;
        if (c.stored) expected = c.port;
        EXPECT_EQ(in->Port(), expected) << c.port;
    }
    // The label has the same form as portLabel: a two-character index, " - ", then the port's
    // name.
    EXPECT_EQ(in->PortName(), " 2 - C");

    // The device list shrank under the selection: no name, no open, nothing changes.
    s->ports = {"A"};
    // The name and the open both check the current list, so index 2 against one port gives no name
    // and InvalidPort. The backend's open is never called, and the selection is kept.
    EXPECT_EQ(in->PortName(), std::nullopt);
    EXPECT_EQ(in->OpenInPort(), OpenResult::InvalidPort);
    EXPECT_EQ(s->opens, 0);
    EXPECT_EQ(in->Port(), 2);
}

// Three instances on separate fake services: opening one closes whichever other instance has a
// port open, while one that never opened a port has no effect on the others.
TEST(MidiIn, OnePortOpenPerProcess) {
    auto s1 = service();
    auto s2 = service();
    auto first = midiIn(s1);
    auto second = midiIn(s2);
    auto bystander = midiIn(service());
    RecordingListener l1, l2;
    first->setListener(&l1);
    second->setListener(&l2);
    ASSERT_EQ(first->OpenInPort(), OpenResult::Opened);
    // This message waits in the first instance's queue when the second opens.
    s1->send({0x90, 1, 1});  // queued for the first, never delivered: it gets closed
    ASSERT_EQ(second->OpenInPort(), OpenResult::Opened);
    // The first instance's port was closed through its backend, which dropped the sink (so send
    // fails). Its waiting message is discarded, so dispatch gives 0 and its listener hears
    // nothing.
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(s1->closes, 1);
    EXPECT_FALSE(s1->send({0x90, 2, 2}));
    EXPECT_EQ(first->dispatch(), 0u);
    EXPECT_TRUE(l1.events.empty());

    // Closing or destroying another instance leaves the open port alone.
    bystander->ClosePort();
    bystander.reset();
    first->ClosePort();
    EXPECT_TRUE(second->isOpen());
    s2->send({0xB0, 1, 2});
    second->dispatch();
    EXPECT_EQ(l2.events, (Events{"Raw 176 1 2", "ControlChange 0 1 2"}));

    // Destroying the open one closes its port; another can open after it.
    second.reset();
    EXPECT_EQ(s2->closes, 1);
    EXPECT_EQ(first->OpenInPort(), OpenResult::Opened);
}

TEST(MidiIn, RefusedOpenLeavesNothingOpen) {
    auto s = service();
    auto other = service();
    auto in = midiIn(s);
    auto active = midiIn(other);
    ASSERT_EQ(active->OpenInPort(), OpenResult::Opened);
    s->refusal = "device busy";
    EXPECT_EQ(in->OpenInPort(), OpenResult::Refused);
    EXPECT_EQ(in->lastError(), "device busy");
    EXPECT_FALSE(in->isOpen());
    // The open port elsewhere is closed before the backend is asked, so a refused open leaves no
    // port open in the process.
    EXPECT_FALSE(active->isOpen());  // the rule closed it before trying
    // The refused open never stored a sink, so the fake's close counts nothing.
    in->ClosePort();
    EXPECT_EQ(s->closes, 0);
    s->refusal.clear();
    EXPECT_EQ(in->OpenInPort(), OpenResult::Opened);
    // A successful open clears the earlier refusal text.
    EXPECT_EQ(in->lastError(), "");
}

TEST(MidiIn, NothingIsDeliveredAfterCloseOrAfterTheListenerLeft) {
    struct Case {
        const char* what;
        const char* stopAt;  // the event after which the listener acts
        // 0 closes the port, 1 removes the listener, and 2 reopens the port.
        int action;          // 0 close, 1 leave, 2 reopen
        Events expected;
        bool openAfter;
    } cases[] = {
        {"close in the raw event", "Raw 144 1 1", 0, {"Raw 144 1 1"}, false},
        {"close in a decoded event", "NoteOn 0 1 1", 0, {"Raw 144 1 1", "NoteOn 0 1 1"}, false},
        {"leave in the raw event", "Raw 144 1 1", 1, {"Raw 144 1 1"}, true},
        {"reopen in the raw event", "Raw 144 1 1", 2, {"Raw 144 1 1"}, true},
    };
    for (const auto& c : cases) {
        auto s = service();
        auto in = midiIn(s);
        RecordingListener l;
        in->setListener(&l);
        ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
        // Runs after each recorded event. Acting at stopAt must stop delivery of the rest: the
        // same message's decoded event, when the action comes in its raw event, and the second
        // message.
        l.after = [&](const std::string& e) {
            if (e != c.stopAt) return;
            if (c.action == 0) in->ClosePort();
            if (c.action == 1) in->setListener(nullptr);
            if (c.action == 2) {
                // Reopening from inside a callback discards what was queued, so the second message
                // never arrives, yet the port ends up open.
                ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
            }
        };
        s->send({0x90, 1, 1});
        s->send({0x90, 2, 2});
        in->dispatch();
        // A second dispatch proves the remaining events are gone, not just postponed.
        in->dispatch();
        EXPECT_EQ(l.events, c.expected) << c.what;
        EXPECT_EQ(in->isOpen(), c.openAfter) << c.what;
    }

    // Closed with messages waiting: they are gone, also for a reopened port.
    auto s = service();
    auto in = midiIn(s);
    RecordingListener l;
    in->setListener(&l);
    ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
    s->send({0x90, 1, 1});
    // Closing discards the waiting 1 1, and the reopened port starts empty, so only 3 3 is heard.
    in->ClosePort();
    ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
    s->send({0x90, 3, 3});
    in->dispatch();
    EXPECT_EQ(l.events, (Events{"Raw 144 3 3", "NoteOn 0 3 3"}));
}

TEST(MidiIn, UnpluggedPortReportsAfterItsMessagesClosesAndReopens) {
    auto s = service();
    auto in = midiIn(s);
    RecordingListener l;
    in->setListener(&l);
    ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
    s->send({0xB0, 1, 2});
    // Reports the loss through the sink, as the backend's watcher would; it is queued behind the
    // control change already sent.
    s->sink->portLost("controller unplugged");
    // The listener reopens as soon as it hears of it (the controller is back).
    l.after = [&](const std::string& e) {
        // rfind at position 0 is a prefix test. By the time the listener hears of the loss, the
        // port is already closed, so reopening gives one close and two opens in all.
        if (e.rfind("PortError", 0) == 0) {
            EXPECT_FALSE(in->isOpen());
            EXPECT_EQ(in->OpenInPort(), OpenResult::Opened);
        }
    };
    in->dispatch();
    EXPECT_EQ(l.events,
              (Events{"Raw 176 1 2", "ControlChange 0 1 2", "PortError controller unplugged"}));
    EXPECT_EQ(s->closes, 1);
    EXPECT_EQ(s->opens, 2);
    ASSERT_TRUE(in->isOpen());
    s->send({0xC0, 5});
    in->dispatch();
    EXPECT_EQ(l.events.back(), "ProgramChange 0 5");
}

// With room for two and a clock that steps 3 ms before each send, the clocks at 3 and 6 are kept
// and those at 9, 12 and 15 are lost. The loss is reported as "Lost 3" in its place, before the
// start message stamped 18. Times count from the open, made while the clock stood at 0.
TEST(MidiIn, OverflowReachesTheListenerInPlace) {
    auto s = service();
    std::chrono::nanoseconds now{0};
    MidiInOptions o;
    o.queueCapacity = 2;
    o.clock = [&] { return now; };
    auto in = midiIn(s, o);
    RecordingListener l;
    l.withTime = true;
    in->setListener(&l);
    ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
    for (uint8_t v = 0; v < 5; ++v) {
        now += std::chrono::milliseconds(3);
        s->send({0xF8});
        (void)v;
    }
    in->dispatch();
    now += std::chrono::milliseconds(3);
    s->send({0xFA});
    in->dispatch();
    EXPECT_EQ(l.events, (Events{"Raw 248 0 0 @3", "Raw 248 0 0 @6", "Lost 3", "Raw 250 0 0 @18"}));
    // The statistics agree with the count the listener was given.
    EXPECT_EQ(in->stats().lost, 3u);
}

TEST(MidiIn, WithoutAListenerWaitingMessagesAreDropped) {
    auto s = service();
    auto in = midiIn(s);
    ASSERT_EQ(in->OpenInPort(), OpenResult::Opened);
    s->send({0x90, 1, 1});
    // With no listener, dispatch throws the waiting message away and reports 0, so setting a
    // listener later does not replay it.
    EXPECT_EQ(in->dispatch(), 0u);
    RecordingListener l;
    in->setListener(&l);
    s->send({0x90, 2, 2});
    EXPECT_EQ(in->dispatch(), 1u);
    EXPECT_EQ(l.events, (Events{"Raw 144 2 2", "NoteOn 0 2 2"}));
}

}  // namespace j4::midi
