// The panel played from MIDI: messages go in through MidiIn and the fake backend, the
// panel's state comes out. Every row compares the whole visible state, so a message that
// does more than its row says fails as well as one that does too little.

#include "panel/midi_control/midi_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "common/panel_link_names.h"
#include "midi/tests/fake_backend.h"
#include "panel/midi_control/midi_event_pump.h"
#include "panel/tests/recording_port.h"
#include "testing/temp_folder.h"

namespace j4::panel::midi_control {
namespace {

using Bytes = std::vector<uint8_t>;

// A control change: status 0xB0 with the channel in its low four bits, so cc(7, 64, 1) is {0xB1,
// 7, 64}.
Bytes cc(int number, int value, int channel = 0) {
    return {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(number),
            static_cast<uint8_t>(value)};
}
// Velocity defaults to 100, which counts as a press; rows pass 0 to test that a zero-velocity
// note-on is ignored.
Bytes note(int n, int velocity = 100, int channel = 0) {
    return {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(n),
            static_cast<uint8_t>(velocity)};
}
// Program change has only two bytes: status 0xC0 plus channel, then the program.
Bytes program(int p, int channel = 0) {
    return {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(p)};
}

// What the panel shows, plus the chasers the window was told to select.
struct PanelState {
    double grandmaster = 0;
    std::array<double, 4> level{};
    std::array<double, 4> speed{};
    std::array<ChaserMode, 4> mode{};
    // Read through takeDisplayState, so rows see which step a restart left the chaser on.
    std::array<int, 4> step{};
    std::array<double, 2> crossfader{};
    int page = 0;
    std::array<int32_t, 4> submaster{};
    int active = 0;
    // The window callbacks in call order, so a repeated or missing selectChaser call makes the
    // comparison fail.
    std::vector<int> selected;
    // The defaulted equality compares every field, so a message that changes anything beyond its
    // row's expectation fails the row.
    bool operator==(const PanelState&) const = default;
};

// Lets gtest print both states when EXPECT_EQ fails; modes are printed as integers.
std::ostream& operator<<(std::ostream& o, const PanelState& s) {
    o << "gm " << s.grandmaster << " page " << s.page << " active " << s.active << " selected";
    for (int c : s.selected) o << " " << c;
    for (int i = 0; i < 4; ++i) {
        o << " | chaser " << i << ": level " << s.level[i] << " speed " << s.speed[i] << " mode "
          << static_cast<int>(s.mode[i]) << " step " << s.step[i];
    }
    return o << " | xf " << s.crossfader[0] << "," << s.crossfader[1] << " | subs "
             << s.submaster[0] << "," << s.submaster[1] << "," << s.submaster[2] << ","
             << s.submaster[3];
}

// Members are initialized in declaration order, and that order is needed: user reads folder's
// path, engine's clock reads now, in shares service, and control takes engine, in and user.
struct Rig {
    j4::testing::TempFolder folder;
    platform::SettingsStore user{platform::SettingsScope::User, folder.path()};
    panel::testing::RecordingPort console;
    // The clock the engine reads through the lambda; the tap test advances it to space two taps.
    uint32_t now = 1000;
    PanelEngine engine{console, [this] { return now; }, 7};
    // "Pads" is second in this list, which is why the constructor expects the opened index to be
    // 1.
    std::shared_ptr<midi::testing::FakeService> service = [] {
        auto s = std::make_shared<midi::testing::FakeService>();
        s->ports = {"Keys", "Pads"};
        return s;
    }();
    // The fake backend shares `service`, so tests can inject bytes, refuse a port, report a loss
    // and see which index is open.
    midi::MidiIn in{std::make_unique<midi::testing::FakeBackend>(service)};
    std::vector<int> selected;
    std::vector<std::string> losses;
    // The callbacks only record, so the state comparison can check which chasers the window was
    // asked to select and which losses were reported.
    MidiControl control{engine,
                        in,
                        user,
                        {[this](int c) { selected.push_back(c); },
                         [this](const std::string& r) { losses.push_back(r); }}};

    // Listening on "Pads" with `map` on channel 0, every chaser with three Cues.
    explicit Rig(MidiMap map = MidiMap::Notes) {
        MidiSettings s;
        s.port = "Pads";
        s.map = map;
        // Settings are written before start() because start() reads them to pick the port.
        EXPECT_TRUE(writeMidiSettings(user, s));
        control.start();
        EXPECT_EQ(service->opened, 1);
        auto a = engine.lock();
        // Three Cues per chaser make restarts and stepping visible in the step field.
        for (int i = 0; i < 4; ++i) a.chaser(i).setCues({1, 2, 3});
    }

    // Each message is dispatched before the next is sent, so every handler finishes before the
    // next byte arrives, as a rising-edge sequence needs.
    void send(const std::vector<Bytes>& messages) {
        for (const Bytes& m : messages) {
            // ASSERT_TRUE in a void helper returns only from send, stopping the rest of the
            // messages.
            ASSERT_TRUE(service->send(m));
            in.dispatch();
        }
    }

    // Called both before and after the messages; the lock is held only while the values are
    // copied.
    PanelState state() {
        PanelState s;
        auto a = engine.lock();
        s.grandmaster = a.grandmaster().level();
        for (int i = 0; i < 4; ++i) {
            Chaser& c = a.chaser(i);
            s.level[i] = c.level();
            s.speed[i] = c.speed();
            s.mode[i] = c.mode();
            s.step[i] = c.takeDisplayState().step;
        }
        for (int q = 0; q < 2; ++q) s.crossfader[q] = a.crossfader(q).position();
        s.page = a.sequences().currentPage();
        for (int i = 0; i < 4; ++i) s.submaster[i] = a.submasters().level(i);
        s.active = a.activeChaserIndex();
        s.selected = selected;
        return s;
    }
};

// Sequence 5 of page 0 (row 0, column 4): level 1000 into chaser 2.
void storeSequenceFive(PanelEngine::Access& a) {
    // Page 0, row 0, column 4 is number 5 (4 + 1), what note 64, CC 93 at 5 and program 4 name.
    Sequence& s = *a.sequences().at(0, 0, 4);
    s.used = true;
    s.level = 1000;
    // With saved.chaser set, recall makes chaser 2 active and calls selectChaser, hence `selected
    // = {2}` in the rows that recall it.
    s.chaser = 2;
    s.saved.level = true;
    s.saved.chaser = true;
}
// Sequence 48 of page 0: level 500, no saved chaser (it goes to the active one).
void storeSequenceFortyEight(PanelEngine::Access& a) {
    // Row 3, column 11 at twelve per row is 3 * 12 + 11 + 1 = 48.
    Sequence& s = *a.sequences().at(0, 3, 11);
    s.used = true;
    // No saved chaser, so the level lands on whichever chaser is active: index 0 unless the setup
    // changed it.
    s.level = 500;
    s.saved.level = true;
}

struct Row {
    const char* what;
    std::vector<MidiMap> maps;
    // May be null; the runner then skips it.
    std::function<void(PanelEngine::Access&)> setup;
    std::vector<Bytes> messages;
    // Rows state only what changes; every other field is expected to keep its value from before
    // the messages.
    std::function<void(PanelState&)> expect;  // applied to the state before the messages
};

const std::vector<MidiMap> ALL_MAPS = {MidiMap::Notes, MidiMap::ControllerValues,
                                       MidiMap::ProgramChanges};
const std::vector<MidiMap> SWITCH_MAPS = {MidiMap::ControllerValues, MidiMap::ProgramChanges};
const std::vector<MidiMap> MAP_0 = {MidiMap::Notes};
const std::vector<MidiMap> MAP_1 = {MidiMap::ControllerValues};
const std::vector<MidiMap> MAP_2 = {MidiMap::ProgramChanges};
// Only two maps differ from map 0, so this equals SWITCH_MAPS.
const std::vector<MidiMap> NOT_MAP_0 = SWITCH_MAPS;
const std::vector<MidiMap> NOT_MAP_1 = {MidiMap::Notes, MidiMap::ProgramChanges};
const std::vector<MidiMap> NOT_MAP_2 = {MidiMap::Notes, MidiMap::ControllerValues};

void activeIs2(PanelEngine::Access& a) {
    a.setActiveChaser(2);
}

// Built once as a static and returned by reference, so the loop over rows does not copy the table.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        // Every map: the continuous controllers.
        {"CC 7 moves the grandmaster",
         ALL_MAPS,
         nullptr,
         {cc(7, 0)},
         [](PanelState& s) { s.grandmaster = 0; }},
        {"CC 7 at 64 is 64/127 of full",
         ALL_MAPS,
         nullptr,
         {cc(7, 64)},
         [](PanelState& s) { s.grandmaster = 64 * 8192.0 / 127; }},
        {"CC 81 and 82: level and speed of the active chaser",
         ALL_MAPS,
         activeIs2,
         {cc(81, 0), cc(82, 127)},
         [](PanelState& s) { s.level[2] = 0, s.speed[2] = 2; }},
        {"CC 83..90: level and speed per chaser",
         ALL_MAPS,
         nullptr,
         {cc(83, 0), cc(84, 127), cc(89, 0), cc(90, 0)},
         [](PanelState& s) { s.level[0] = 0, s.speed[0] = 2, s.level[3] = 0, s.speed[3] = 500; }},
        {"CC 91 is ignored while crossfader 1 is inactive",
         ALL_MAPS,
         nullptr,
         {cc(91, 127)},
         [](PanelState&) {}},
        {"CC 92 moves the active crossfader 2",
         ALL_MAPS,
         [](PanelEngine::Access& a) { a.crossfader(1).toggleActive(); },
         {cc(92, 127)},
         [](PanelState& s) { s.crossfader[1] = 8192; }},
        {"another channel does nothing",
         ALL_MAPS,
         nullptr,
         {cc(7, 0, 1), note(5, 100, 1), program(50, 1), cc(94, 5, 15)},
         [](PanelState&) {}},

        // Maps 1 and 2.
        {"CC 17 at 64 is Bally",
         SWITCH_MAPS,
         activeIs2,
         {cc(17, 64)},
         [](PanelState& s) { s.mode[2] = ChaserMode::Bally; }},
        {"CC 17 at 63 is Reverse",
         SWITCH_MAPS,
         activeIs2,
         {cc(17, 63)},
         [](PanelState& s) { s.mode[2] = ChaserMode::Reverse; }},
        {"CC 19 and 25: modes of chasers 1 and 4",
         SWITCH_MAPS,
         nullptr,
         {cc(19, 127), cc(25, 0)},
         [](PanelState& s) { s.mode[0] = ChaserMode::Forward; }},
        {"CC 18 restarts once while it stays above 64",
         SWITCH_MAPS,
         activeIs2,
         {cc(18, 100), cc(18, 127)},
         [](PanelState& s) { s.step[2] = 0; }},
        {"CC 18 restarts again after falling to 64",
         SWITCH_MAPS,
         activeIs2,
         {cc(18, 100), cc(18, 64), cc(18, 65)},
         [](PanelState& s) { s.step[2] = 1; }},
        {"CC 20, 22, 24, 26 restart the active chaser, each on its own edge",
         SWITCH_MAPS,
         activeIs2,
         {cc(20, 127), cc(20, 127), cc(22, 127), cc(26, 127)},
         [](PanelState& s) { s.step[2] = 2; }},
        {"CC 27 naming another chaser selects it",
         SWITCH_MAPS,
         nullptr,
         {cc(27, 100)},
         [](PanelState& s) { s.active = 3, s.selected = {3}; }},
        {"CC 27 naming the active chaser selects nothing",
         SWITCH_MAPS,
         activeIs2,
         {cc(27, 64)},
         [](PanelState&) {}},
        {"switch controllers are not part of map 0",
         MAP_0,
         activeIs2,
         {cc(17, 127), cc(18, 127), cc(19, 127), cc(20, 127), cc(27, 0)},
         [](PanelState&) {}},

        // Map 1 only.
        {"CC 93 recalls sequence 5 with its chaser",
         MAP_1,
         storeSequenceFive,
         {cc(93, 5)},
         [](PanelState& s) { s.active = 2, s.selected = {2}, s.level[2] = 1000; }},
        {"CC 93 outside 1..48 does nothing",
         MAP_1,
         storeSequenceFive,
         {cc(93, 0), cc(93, 49)},
         [](PanelState&) {}},
        {"CC 93 does nothing outside map 1",
         NOT_MAP_1,
         storeSequenceFive,
         {cc(93, 5)},
         [](PanelState&) {}},
        {"CC 94 turns to page 24; 25 is ignored",
         MAP_1,
         nullptr,
         {cc(94, 24), cc(94, 25)},
         [](PanelState& s) { s.page = 23; }},
        {"CC 95..98 switch submasters",
         MAP_1,
         nullptr,
         {cc(95, 127), cc(98, 127), cc(98, 64)},
         [](PanelState& s) { s.submaster[0] = 8192; }},

        // Map 2 only.
        {"program 4 recalls sequence 5",
         MAP_2,
         storeSequenceFive,
         {program(4)},
         [](PanelState& s) { s.active = 2, s.selected = {2}, s.level[2] = 1000; }},
        {"program 47 recalls sequence 48 into the active chaser",
         MAP_2,
         [](PanelEngine::Access& a) { storeSequenceFortyEight(a), activeIs2(a); },
         {program(47)},
         [](PanelState& s) { s.level[2] = 500; }},
        {"programs 48 and 71 turn pages",
         MAP_2,
         nullptr,
         {program(48), program(71)},
         [](PanelState& s) { s.page = 23; }},
        {"programs 72..79 switch submasters off and on",
         MAP_2,
         nullptr,
         {program(73), program(79), program(78), program(75)},
         [](PanelState& s) { s.submaster[0] = 8192, s.submaster[1] = 8192; }},
        {"program changes do nothing outside map 2",
         NOT_MAP_2,
         storeSequenceFive,
         {program(4), program(60), program(73)},
         [](PanelState&) {}},

        // Map 0 only: notes.
        {"notes 0..23 choose the page",
         MAP_0,
         nullptr,
         {note(5)},
         [](PanelState& s) { s.page = 5; }},
        {"note 24 on page 1 does nothing", MAP_0, nullptr, {note(24)}, [](PanelState&) {}},
        {"note 25 on page 24 does nothing",
         MAP_0,
         [](PanelEngine::Access& a) { a.sequences().setCurrentPage(23); },
         {note(25)},
         [](PanelState& s) { s.page = 23; }},
        {"notes 25 and 24 step the page",
         MAP_0,
         nullptr,
         {note(25), note(25), note(24)},
         [](PanelState& s) { s.page = 1; }},
        {"notes 26..45: modes and restart per chaser",
         MAP_0,
         nullptr,
         {note(28), note(30), note(44), note(37)},
         [](PanelState& s) {
             // Five notes per chaser start at 26 (Stop, Reverse, Bally, Forward, restart), so note
             // 28 is chaser 1's Bally and note 30 its restart, leaving step 0.
             s.mode[0] = ChaserMode::Bally, s.step[0] = 0;
             // Note 44 is the fourth of chaser 4's notes 41..45 (Forward); note 37 is the second
             // of chaser 3's notes 36..40 (Reverse).
             s.mode[3] = ChaserMode::Forward, s.mode[2] = ChaserMode::Reverse;
         }},
        {"notes 46..49 select chasers 4..1",
         MAP_0,
         nullptr,
         {note(47), note(49)},
         [](PanelState& s) {
             // Note 47 names index 2 and note 49 names index 0, in that order; `active` is not in
             // the expectation because the last selection is index 0.
             s.selected = {2, 0};
         }},
        {"notes 50..53 set the active chaser's mode",
         MAP_0,
         activeIs2,
         {note(53)},
         [](PanelState& s) { s.mode[2] = ChaserMode::Forward; }},
        {"note 54 restarts the active chaser",
         MAP_0,
         activeIs2,
         {note(54), note(54)},
         [](PanelState& s) { s.step[2] = 1; }},
        {"notes 55..58 toggle the submasters",
         MAP_0,
         nullptr,
         {note(55), note(58), note(58)},
         [](PanelState& s) { s.submaster[0] = 8192; }},
        {"note 64 recalls sequence 5",
         MAP_0,
         storeSequenceFive,
         {note(64)},
         [](PanelState& s) { s.active = 2, s.selected = {2}, s.level[2] = 1000; }},
        {"note 107 recalls sequence 48",
         MAP_0,
         storeSequenceFortyEight,
         {note(107)},
         [](PanelState& s) { s.level[0] = 500; }},
        {"recalling an empty Sequence changes nothing",
         MAP_0,
         storeSequenceFive,
         {note(60), note(63), note(65)},
         [](PanelState&) {}},
        {"a note-on with velocity 0 does nothing",
         MAP_0,
         storeSequenceFive,
         {note(5, 0), note(64, 0), note(55, 0), note(47, 0)},
         [](PanelState&) {}},
        {"notes do nothing outside map 0",
         NOT_MAP_0,
         storeSequenceFive,
         {note(5), note(64), note(55), note(47), note(54)},
         [](PanelState&) {}},
    };
    // Rows run in table order, and each one runs once for every map it lists.
    return table;
}

TEST(MidiControl, EachMapTurnsItsMessagesIntoPanelOperations) {
    for (const Row& row : rows()) {
        for (MidiMap map : row.maps) {
            SCOPED_TRACE(::testing::Message()
                         << row.what << " (map " << static_cast<int>(map) << ")");
            // A fresh Rig for each row and map, so no state carries over from one case to the
            // next.
            Rig rig(map);
            if (row.setup) {
                auto a = rig.engine.lock();
                row.setup(a);
            }
            // Taken after the setup, so the setup's own changes are part of the baseline and not
            // of the expectation.
            PanelState expected = rig.state();
            row.expect(expected);
            rig.send(row.messages);
            // Compares the whole state, not only the fields the row names.
            EXPECT_EQ(rig.state(), expected);
        }
    }
}

TEST(MidiControl, TapControllerAndNoteMeasureTheActiveChaser) {
    struct TapRow {
        MidiMap map;
        Bytes press;
        // Notes count on every press; a controller needs to drop back to 64 or below before its
        // next rise above 64 counts again.
        Bytes release;  // empty: none needed
    };
    const TapRow taps[] = {
        {MidiMap::Notes, note(59), {}},
        {MidiMap::ControllerValues, cc(16, 127), cc(16, 0)},
        {MidiMap::ProgramChanges, cc(16, 127), cc(16, 0)},
    };
    for (const TapRow& t : taps) {
        SCOPED_TRACE(static_cast<int>(t.map));
        Rig rig(t.map);
        {
            auto a = rig.engine.lock();
            // Chaser 1 is made active so the tap can be told apart from chaser 0, whose speed must
            // stay at 500.
            a.setActiveChaser(1);
        }
        rig.send({t.press});
        if (!t.release.empty()) rig.send({t.release});
        rig.now += 1000;  // one second apart: 50 ticks
        // The second press comes 1000 time units after the first, which must give a speed of 50.
        rig.send({t.press});
        EXPECT_EQ(rig.state().speed[1], 50);
        EXPECT_EQ(rig.state().speed[0], 500);
    }
}

TEST(MidiControl, StartOpensTheStoredDeviceWhereverItIsListed) {
    Rig rig;
    // An opened index of -1 means no port is open.
    rig.control.end();
    EXPECT_EQ(rig.service->opened, -1);
    // The stored name "Pads" is now third, so start() must open index 2 by matching the name and
    // not the old position.
    rig.service->ports = {"Other", "Third", "Pads"};
    rig.control.start();
    EXPECT_EQ(rig.service->opened, 2);
    EXPECT_EQ(rig.control.settings().port, "Pads");

    // A stored device that is not there opens nothing.
    rig.control.end();
    rig.service->ports = {"Other"};
    rig.control.start();
    // A stored device missing from the list leaves the port closed and raises no error.
    EXPECT_EQ(rig.service->opened, -1);
}

TEST(MidiControl, SetupStoresTheChoiceOrRefusesAPortThatDoesNotOpen) {
    Rig rig;
    using SR = MidiControl::SetupResult;
    const char* key = common::PANEL_SETTINGS_KEY;

    ASSERT_EQ(rig.control.applySetup(1, MidiMap::ProgramChanges, 9), SR::Applied);
    EXPECT_EQ(rig.service->opened, 0);
    EXPECT_EQ(readMidiSettings(rig.user), (MidiSettings{"Keys", MidiMap::ProgramChanges, 9}));

    // Refused: the new map and channel hold, the port is closed, nothing is written.
    rig.service->refusal = "busy";
    ASSERT_EQ(rig.control.applySetup(2, MidiMap::ControllerValues, 3), SR::PortRefused);
    EXPECT_EQ(rig.service->opened, -1);
    // After a refusal the in-memory port is empty, but the new map and channel already hold.
    EXPECT_EQ(rig.control.settings(), (MidiSettings{"", MidiMap::ControllerValues, 3}));
    // The store still holds the last values that were applied.
    EXPECT_EQ(readMidiSettings(rig.user), (MidiSettings{"Keys", MidiMap::ProgramChanges, 9}));

    // A line beyond the list (a port unplugged meanwhile) is refused the same way.
    rig.service->refusal.clear();
    EXPECT_EQ(rig.control.applySetup(7, MidiMap::Notes, 0), SR::PortRefused);

    // "None" closes the port and stores no port.
    ASSERT_EQ(rig.control.applySetup(0, MidiMap::Notes, 15), SR::Applied);
    EXPECT_EQ(rig.service->opened, -1);
    EXPECT_EQ(readMidiSettings(rig.user), (MidiSettings{"", MidiMap::Notes, 15}));
    // "None" is stored as an empty string, not left unset.
    EXPECT_EQ(rig.user.readString(key, common::SETTING_MIDI_PORT), "");
}

TEST(MidiControl, StoredValuesOutOfRangeReadAsDefaults) {
    Rig rig;
    const char* key = common::PANEL_SETTINGS_KEY;
    // 3 equals MIDI_MAP_COUNT, the first value out of range.
    ASSERT_TRUE(rig.user.writeNumber(key, common::SETTING_MIDI_MAP, 3));
    // Far above channel 15; it must not wrap into a valid channel when converted.
    ASSERT_TRUE(rig.user.writeNumber(key, common::SETTING_MIDI_CHANNEL, 0xFFFFFFFF));
    const MidiSettings s = readMidiSettings(rig.user);
    EXPECT_EQ(s.map, MidiMap::Notes);
    EXPECT_EQ(s.channel, 0);
    EXPECT_EQ(deviceName(" 2 - Keyboard"), "Keyboard");
    // " 2 -" has four characters, not more than five, so the device name is empty.
    EXPECT_EQ(deviceName(" 2 -"), "");
}

TEST(MidiControl, ALostPortIsReportedOnceAndThePanelPlaysOn) {
    Rig rig(MidiMap::ControllerValues);
    rig.send({cc(7, 0)});
    ASSERT_NE(rig.service->sink, nullptr);
    // The loss reaches the listener only when dispatch() runs on the next line.
    rig.service->sink->portLost("unplugged");
    rig.in.dispatch();
    EXPECT_EQ(rig.losses, std::vector<std::string>{"unplugged"});
    EXPECT_FALSE(rig.in.isOpen());

    // The engine goes on and the port can be chosen again.
    rig.engine.tick();
    ASSERT_EQ(rig.control.applySetup(2, MidiMap::ControllerValues, 0),
              MidiControl::SetupResult::Applied);
    rig.send({cc(7, 127)});
    EXPECT_EQ(rig.state().grandmaster, 8192);
    rig.service->sink->portLost("unplugged again");
    rig.in.dispatch();
    // A loss after reopening is reported again, so "once" holds for each time the port is opened.
    EXPECT_EQ(rig.losses.size(), 2u);
}

TEST(MidiEventPump, DeliversOnTheEventLoop) {
    int argc = 1;
    char name[] = "midi-test";
    char* argv[] = {name, nullptr};
    // QSocketNotifier needs a Qt application object to deliver its signal during processEvents().
    QCoreApplication app(argc, argv);
    Rig rig(MidiMap::Notes);
    MidiEventPump pump(rig.in);
    // No dispatch() here: delivery must come from the pump's notifier.
    ASSERT_TRUE(rig.service->send(cc(7, 0)));
    // Polls for up to 100 event-loop passes and stops as soon as CC 7 at 0 has reached the
    // grandmaster.
    for (int i = 0; i < 100 && rig.state().grandmaster != 0; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(rig.state().grandmaster, 0);
}

}  // namespace
}  // namespace j4::panel::midi_control
