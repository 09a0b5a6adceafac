/*
 * Moves settings between Sequences and chasers, builds button text, and maps bank places to one
 * flat index shared by two parallel arrays: the Sequences and their redraw flags. Every bank
 * operation goes through place(), which gives -1 for any coordinate out of range, so at() returns
 * null and clear(), markChanged() and takeChanged() do nothing.
 */
#include "panel/engine/sequence.h"

#include <utility>

namespace j4::panel {

void applySequence(Chaser& chaser, const Sequence& s) {
    const SavedValues& saved = s.saved;
    if (saved.level) chaser.setLevel(s.level);
    if (saved.speed) {
        chaser.setSpeed(s.speed);
        // The BPM lock has no flag of its own; it travels only with a saved speed.
        chaser.setBpmLock(s.bpmLock);
    }
    if (saved.once) chaser.setOnce(s.once);
    if (saved.cues) chaser.setCues(s.cues);
    if (saved.mode) {
        // With a saved mode, setFade gets true and a restart always follows; without one it gets
        // false below.
        if (saved.fade) chaser.setFade(s.fade, true);
        chaser.setMode(s.mode);
        chaser.restart();
    } else {
        if (saved.fade) chaser.setFade(s.fade, false);
        // A running chaser keeps its present step when only its Cues change.
        if (saved.cues && chaser.mode() == ChaserMode::Stop) chaser.restart();
    }
}

Sequence sequenceFromChaser(const Chaser& chaser, int activeChaser, const SavedValues& saved,
                            std::vector<uint8_t> picture, std::string name) {
    Sequence s;
    s.used = true;
    s.cues = chaser.cues();
    s.level = chaser.level();
    s.speed = chaser.speed();
    s.bpmLock = chaser.bpmLock();
    // The pending fade, not the one in effect, is stored.
    s.fade = chaser.pendingFade();  // the setting the user sees
    s.once = chaser.once();
    s.mode = chaser.mode();
    // The chaser index is always recorded; a recall uses it only when saved.chaser is set.
    s.chaser = activeChaser;
    s.saved = saved;
    s.picture = std::move(picture);
    s.name = std::move(name);
    return s;
}

std::string displayText(const Sequence& s) {
    if (!s.used) return {};
    if (!s.name.empty()) return s.name;
    // Without a name and without saved Cues the button is blank, even if the cue list holds
    // numbers.
    if (!s.saved.cues) return {};
    std::string text;
    // At most ten numbers: cues {5, 7, 12} give "5,7,12".
    for (size_t i = 0; i < s.cues.size() && i < 10; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(s.cues[i]);
    }
    return text;
}

int SequenceBank::place(int page, int row, int column) {
    if (page < 0 || page >= SEQUENCE_PAGES || row < 0 || row >= SEQUENCE_ROWS || column < 0 ||
        column >= SEQUENCE_COLUMNS)
        return -1;
    // Page 1, row 2, column 3 gives 48 + 24 + 3 = 75.
    return page * SEQUENCES_PER_PAGE + row * SEQUENCE_COLUMNS + column;
}

Sequence* SequenceBank::at(int page, int row, int column) {
    const int p = place(page, row, column);
    return p < 0 ? nullptr : &sequences_[p];
}

const Sequence* SequenceBank::at(int page, int row, int column) const {
    const int p = place(page, row, column);
    return p < 0 ? nullptr : &sequences_[p];
}

void SequenceBank::clear(int page, int row, int column) {
    const int p = place(page, row, column);
    if (p < 0) return;
    // The place becomes an unused default Sequence and its button is marked for redrawing.
    sequences_[p] = Sequence{};
    changed_[p] = true;
}

bool SequenceBank::takeChanged(int page, int row, int column) {
    const int p = place(page, row, column);
    // exchange returns the old flag and clears it in one step; an outside place reads false.
    return p >= 0 && std::exchange(changed_[p], false);
}

void SequenceBank::markChanged(int page, int row, int column) {
    const int p = place(page, row, column);
    if (p >= 0) changed_[p] = true;
}

void SequenceBank::setCurrentPage(int page) {
    if (page >= 0 && page < SEQUENCE_PAGES) currentPage_ = page;
}

}  // namespace j4::panel
