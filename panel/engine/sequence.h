#pragma once
// Sequences: stored chaser settings that can be recalled into a chaser, 24 pages of
// 4 rows x 12 columns. Row r, column c is the user's sequence number r x 12 + c + 1
// (columns are the keys F1..F12, rows no modifier, Shift, Ctrl, Alt).
//
// Only the values whose saved flag is set are applied on a recall; `chaser` (with
// chaserSaved) chooses the chaser it goes to. The picture is kept as the PNG bytes it
// is stored as; the face decodes it.
//
// Threads: the bank lives inside the panel engine and is used with the panel lock held
// (panel_engine.h); copies of a Sequence may travel anywhere.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/engine/chaser.h"

namespace j4::panel {

struct SavedValues {
    bool cues = false;
    bool level = false;
    bool speed = false;
    bool fade = false;
    bool once = false;
    bool mode = false;
    bool chaser = false;
    bool operator==(const SavedValues&) const = default;
};

struct Sequence {
    bool used = false;
    std::vector<int32_t> cues;
    std::vector<uint8_t> picture;  // PNG file bytes; empty: none
    std::string name;              // UTF-8
    double level = 0;
    double speed = SPEED_SLOWEST;
    bool bpmLock = false;
    bool fade = false;
    bool once = false;
    ChaserMode mode = ChaserMode::Stop;
    int chaser = 0;  // 0..3
    SavedValues saved;

    bool operator==(const Sequence&) const = default;
};

inline constexpr int SEQUENCE_PAGES = 24;
inline constexpr int SEQUENCE_ROWS = 4;
inline constexpr int SEQUENCE_COLUMNS = 12;
inline constexpr int SEQUENCES_PER_PAGE = SEQUENCE_ROWS * SEQUENCE_COLUMNS;

// Applies a Sequence's saved values to a chaser, in the order that makes a recalled
// Sequence start cleanly: level, speed with BPM lock, once, Cues, then fade and mode
// with a restart (or, without a saved mode, a restart of a stopped chaser that got new
// Cues, so that its first Cue is loaded).
void applySequence(Chaser& chaser, const Sequence& s);

// What the user saves from a chaser into a Sequence; `activeChaser` becomes its chaser.
Sequence sequenceFromChaser(const Chaser& chaser, int activeChaser, const SavedValues& saved,
                            std::vector<uint8_t> picture, std::string name);

// The text of a Sequence button: its name, else its first ten Cue numbers joined with
// ",", else nothing.
std::string displayText(const Sequence& s);

class SequenceBank {
  public:
    // Null for a place outside the bank.
    Sequence* at(int page, int row, int column);
    const Sequence* at(int page, int row, int column) const;
    void clear(int page, int row, int column);
    // Read and clear: the button of that place needs redrawing.
    bool takeChanged(int page, int row, int column);
    void markChanged(int page, int row, int column);

    int currentPage() const { return currentPage_; }
    // 0..23; another value is ignored.
    void setCurrentPage(int page);

  private:
    static int place(int page, int row, int column);

    std::array<Sequence, SEQUENCE_PAGES * SEQUENCES_PER_PAGE> sequences_{};
    std::array<bool, SEQUENCE_PAGES * SEQUENCES_PER_PAGE> changed_{};
    int currentPage_ = 0;
};

}  // namespace j4::panel
