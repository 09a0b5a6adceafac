/*
 * Turns MIDI messages into panel engine operations. start reads the saved settings and opens the
 * input whose device name matches, end closes it, and applySetup changes port, map and channel and
 * writes them back. Messages on other channels are dropped; the rest are dispatched by map: some
 * controllers act under every map, the others only under maps other than Notes, notes only under
 * Notes, program changes only under ProgramChanges. recall and selectChaser release the engine
 * lock before calling the selectChaser callback, and a port error reaches portLost once until a
 * port is opened again.
 */
#include "panel/midi_control/midi_control.h"

#include "panel/midi_control/midi_values.h"

namespace j4::panel::midi_control {

namespace {

// Controllers.
constexpr int CC_GRANDMASTER = 7;
constexpr int CC_TAP = 16;
constexpr int CC_ACTIVE_MODE = 17;
constexpr int CC_RESTART = 18;
constexpr int CC_CHASER_MODE_FIRST = 19;  // 19, 21, 23, 25; the even ones restart
constexpr int CC_CHASER_MODE_LAST = 26;
constexpr int CC_SELECT_CHASER = 27;
constexpr int CC_ACTIVE_LEVEL = 81;
constexpr int CC_ACTIVE_SPEED = 82;
constexpr int CC_CHASER_FIRST = 83;  // level, speed of chaser 1, then chaser 2, ...
constexpr int CC_CHASER_LAST = 90;
constexpr int CC_CROSSFADER_FIRST = 91;
constexpr int CC_CROSSFADER_LAST = 92;
constexpr int CC_RECALL = 93;
constexpr int CC_PAGE = 94;
constexpr int CC_SUBMASTER_FIRST = 95;
constexpr int CC_SUBMASTER_LAST = 98;

// Program changes.
constexpr int PC_RECALL_LAST = 47;
constexpr int PC_PAGE_FIRST = 48;
constexpr int PC_PAGE_LAST = 71;
constexpr int PC_SUBMASTER_FIRST = 72;
constexpr int PC_SUBMASTER_LAST = 79;

// Notes.
constexpr int NOTE_PAGE_LAST = 23;
constexpr int NOTE_PAGE_DOWN = 24;
constexpr int NOTE_PAGE_UP = 25;
constexpr int NOTE_CHASER_FIRST = 26;  // five per chaser: Stop Reverse Bally Forward Restart
constexpr int NOTE_CHASER_LAST = 45;
constexpr int NOTE_SELECT_FIRST = 46;  // chaser 4 down to chaser 1
constexpr int NOTE_SELECT_LAST = 49;
constexpr int NOTE_MODE_FIRST = 50;  // the active chaser: Stop Reverse Bally Forward
constexpr int NOTE_MODE_LAST = 53;
constexpr int NOTE_RESTART = 54;
constexpr int NOTE_SUBMASTER_FIRST = 55;
constexpr int NOTE_SUBMASTER_LAST = 58;
constexpr int NOTE_TAP = 59;
constexpr int NOTE_RECALL_FIRST = 60;
constexpr int NOTE_RECALL_LAST = 107;

// The fifth note of a chaser's group of five is Restart.
constexpr int CHOICE_RESTART = 4;  // the fifth note of a chaser

// Inclusive at both ends.
bool within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

}  // namespace

MidiControl::MidiControl(PanelEngine& engine, midi::MidiIn& in, platform::SettingsStore& user,
                         MidiControlCallbacks callbacks)
    : engine_(engine), in_(in), user_(user), callbacks_(std::move(callbacks)) {}

MidiControl::~MidiControl() {
    end();
}

void MidiControl::start() {
    settings_ = readMidiSettings(user_);
    // The listener is set even when no port is saved, so end always has one to clear.
    in_.setListener(this);
    listening_ = true;
    // No saved port: no input is opened.
    if (settings_.port.empty()) return;
    const int32_t count = in_.PortCount();
    for (int32_t i = 0; i < count; ++i) {
        // A port that cannot be selected ends the scan.
        if (!in_.setPort(i)) break;
        const auto label = in_.PortName();
        if (label && deviceName(*label) == settings_.port) {
            // A port that is busy now stays closed; the user may choose it again in
            // MIDI Setup, which says why.
            if (in_.OpenInPort() == midi::OpenResult::Opened) lossReported_ = false;
            // Stops at the first match whether or not it opened.
            return;
        }
    }
}

void MidiControl::end() {
    // Guarded, so a second call and the destructor's call do nothing.
    if (!listening_) return;
    in_.ClosePort();
    in_.setListener(nullptr);
    listening_ = false;
}

MidiControl::SetupResult MidiControl::applySetup(int inputLine, MidiMap map, int channel) {
    // The old port is closed and forgotten first, so a refused port leaves none open and no name
    // saved.
    in_.ClosePort();
    settings_.port.clear();
    settings_.map = map;
    // A channel out of range falls back to 0.
    settings_.channel = within(channel, 0, MIDI_CHANNEL_COUNT - 1) ? channel : 0;
    if (inputLine > 0) {
        // The list may have changed since the dialog was filled: a port that is gone now
        // is refused like one that is busy.
        if (!in_.setPort(inputLine - 1) || in_.OpenInPort() != midi::OpenResult::Opened) {
            in_.ClosePort();
            // Returns before writing, so the new map and channel hold in memory but are not saved.
            return SetupResult::PortRefused;
        }
        lossReported_ = false;
        // Empty if the port reports no name.
        settings_.port = deviceName(in_.PortName().value_or(""));
    }
    // A failed write keeps the old values on disk; the new ones still hold for this run.
    (void)writeMidiSettings(user_, settings_);
    return SetupResult::Applied;
}

void MidiControl::NoteOnEvent(int channel, int note, int velocity) {
    // Velocity 0 is a note-off sent in running status.
    if (channel != settings_.channel || settings_.map != MidiMap::Notes || velocity == 0) return;
    // Notes 0 to 23 turn to page 0 to 23.
    if (within(note, 0, NOTE_PAGE_LAST)) return turnPage(note);
    if (within(note, NOTE_RECALL_FIRST, NOTE_RECALL_LAST))
        return recall(note - NOTE_RECALL_FIRST + 1);
    if (within(note, NOTE_SELECT_FIRST, NOTE_SELECT_LAST)) {
        // Reversed: note 46 selects chaser 3 and note 49 chaser 0.
        return selectChaser(NOTE_SELECT_LAST - note);
    }
    // Locked only here: the branches above return through methods that lock the engine themselves.
    auto a = engine_.lock();
    const int page = a.sequences().currentPage();
    if (note == NOTE_PAGE_DOWN) {
        // Page down stops at page 0 and page up at the last page.
        if (page > 0) a.sequences().setCurrentPage(page - 1);
    } else if (note == NOTE_PAGE_UP) {
        if (page < SEQUENCE_PAGES - 1) a.sequences().setCurrentPage(page + 1);
    } else if (within(note, NOTE_CHASER_FIRST, NOTE_CHASER_LAST)) {
        // Note 35 gives offset 9, so chaser 1 and action 4, a restart.
        Chaser& c = a.chaser((note - NOTE_CHASER_FIRST) / 5);
        const int action = (note - NOTE_CHASER_FIRST) % 5;
        if (action == CHOICE_RESTART) {
            c.restart();
        } else {
            c.setMode(midiMode(action));
        }
    } else if (within(note, NOTE_MODE_FIRST, NOTE_MODE_LAST)) {
        a.activeChaser().setMode(midiMode(note - NOTE_MODE_FIRST));
    } else if (note == NOTE_RESTART) {
        a.activeChaser().restart();
    } else if (within(note, NOTE_SUBMASTER_FIRST, NOTE_SUBMASTER_LAST)) {
        a.submasters().toggle(note - NOTE_SUBMASTER_FIRST);
    } else if (note == NOTE_TAP) {
        a.tap(a.activeChaserIndex());
    }
}

void MidiControl::ControlChangeEvent(int channel, int number, int value) {
    if (channel != settings_.channel) return;
    // Runs under every map, Notes included.
    controllerAnyMap(number, value);
    if (settings_.map == MidiMap::Notes) return;
    controllerSwitchMaps(number, value);
    if (settings_.map == MidiMap::ControllerValues) controllerMap1(number, value);
}

void MidiControl::controllerAnyMap(int number, int value) {
    auto a = engine_.lock();
    if (number == CC_GRANDMASTER) {
        a.grandmaster().set(midiLevel(value));
    } else if (number == CC_ACTIVE_LEVEL) {
        a.activeChaser().setLevel(midiLevel(value));
    } else if (number == CC_ACTIVE_SPEED) {
        a.activeChaser().setSpeed(midiSpeed(value));
    } else if (within(number, CC_CHASER_FIRST, CC_CHASER_LAST)) {
        // Controller 86 gives offset 3: chaser 1, odd offset, so its speed.
        Chaser& c = a.chaser((number - CC_CHASER_FIRST) / 2);
        if ((number - CC_CHASER_FIRST) % 2 == 0) {
            c.setLevel(midiLevel(value));
        } else {
            c.setSpeed(midiSpeed(value));
        }
    } else if (within(number, CC_CROSSFADER_FIRST, CC_CROSSFADER_LAST)) {
        // Controller 91 moves crossfader 0 and 92 crossfader 1.
        a.crossfader(number - CC_CROSSFADER_FIRST).set(midiLevel(value));
    }
}

void MidiControl::controllerSwitchMaps(int number, int value) {
    if (number == CC_SELECT_CHASER) {
        const int c = midiChoiceOfFour(value);
        bool already = false;
        {
            // Scoped so the lock is released before selectChaser locks again.
            auto a = engine_.lock();
            already = a.activeChaserIndex() == c;
        }
        // Only a change of chaser selects it, so a repeated value calls the callback once.
        if (!already) selectChaser(c);
        return;
    }
    auto a = engine_.lock();
    if (number == CC_TAP) {
        a.controllerTap(value);
    } else if (number == CC_RESTART) {
        a.controllerRestart(value);
    } else if (number == CC_ACTIVE_MODE) {
        a.activeChaser().setMode(midiMode(midiChoiceOfFour(value)));
    } else if (within(number, CC_CHASER_MODE_FIRST, CC_CHASER_MODE_LAST)) {
        // Controller 24 gives offset 5: odd, so a restart tied to extraRestart_[2]; 23 gives
        // offset 4 and sets chaser 2's mode.
        const int offset = number - CC_CHASER_MODE_FIRST;
        if (offset % 2 == 0) {
            a.chaser(offset / 2).setMode(midiMode(midiChoiceOfFour(value)));
        } else if (extraRestart_[offset / 2].risingEdge(value)) {
            // Between the per-chaser mode controllers: a restart of the active chaser,
            // as controller 18 does, each controller with its own edge.
            a.activeChaser().restart();
        }
    }
}

void MidiControl::controllerMap1(int number, int value) {
    if (number == CC_RECALL) {
        // Values outside 1 to SEQUENCES_PER_PAGE are ignored; value n recalls number n.
        if (within(value, 1, SEQUENCES_PER_PAGE)) recall(value);
    } else if (number == CC_PAGE) {
        // The value is a 1-based page.
        if (within(value, 1, SEQUENCE_PAGES)) turnPage(value - 1);
    } else if (within(number, CC_SUBMASTER_FIRST, CC_SUBMASTER_LAST)) {
        auto a = engine_.lock();
        // On sets 8192 and off 0.
        a.submasters().setLevel(number - CC_SUBMASTER_FIRST, midiSwitch(value) ? 8192 : 0);
    }
}

void MidiControl::ProgramChangeEvent(int channel, int program) {
    if (channel != settings_.channel || settings_.map != MidiMap::ProgramChanges) return;
    if (within(program, 0, PC_RECALL_LAST)) {
        recall(program + 1);
    } else if (within(program, PC_PAGE_FIRST, PC_PAGE_LAST)) {
        turnPage(program - PC_PAGE_FIRST);
    } else if (within(program, PC_SUBMASTER_FIRST, PC_SUBMASTER_LAST)) {
        const int offset = program - PC_SUBMASTER_FIRST;
        auto a = engine_.lock();
        // Two programs per submaster: 72 switches submaster 0 off, 73 on, and 79 switches
        // submaster 3 on.
        a.submasters().setLevel(offset / 2, offset % 2 == 1 ? 8192 : 0);
    }
}

void MidiControl::PortErrorEvent(const std::string& reason) {
    // Reported once; start and applySetup reset the flag when a port opens.
    if (lossReported_) return;
    lossReported_ = true;
    if (callbacks_.portLost) callbacks_.portLost(reason);
}

void MidiControl::recall(int number) {
    int selected = -1;
    {
        auto a = engine_.lock();
        const int page = a.sequences().currentPage();
        // The number is turned into row and column of the current page; at() may return null.
        const Sequence* s = a.sequences().at(page, (number - 1) / SEQUENCE_COLUMNS,
                                             (number - 1) % SEQUENCE_COLUMNS);
        // No slot there: nothing is recalled or selected.
        if (!s) return;
        // Read before the recall, from the Sequence as stored.
        if (s->saved.chaser) selected = s->chaser;
        a.recallNumber(number);
    }
    // Called after the lock is released; any non-negative saved chaser is passed on.
    if (selected >= 0 && callbacks_.selectChaser) callbacks_.selectChaser(selected);
}

void MidiControl::selectChaser(int chaser) {
    {
        auto a = engine_.lock();
        a.setActiveChaser(chaser);
    }
    // The callback runs after the lock is released.
    if (callbacks_.selectChaser) callbacks_.selectChaser(chaser);
}

void MidiControl::turnPage(int page) {
    auto a = engine_.lock();
    a.sequences().setCurrentPage(page);
}

}  // namespace j4::panel::midi_control
