// Which sequence button a function key with its modifiers recalls.

#include "panel/face/sequence_keys.h"

#include <gtest/gtest.h>

namespace j4::panel::face {
namespace {

// Keys 1 to 12 give the column; Shift adds 12, Ctrl 24 and Alt 36 (5 becomes 17, 29, 41). With
// several held, Shift wins over Ctrl and Ctrl over Alt. Keys outside 1 to 12 give 0.
TEST(SequenceKeys, ColumnFromTheKeyRowFromTheModifier) {
    struct Row {
        int key;
        Modifiers held;
        int number;
    };
    const Row rows[] = {
        {1, {}, 1},
        {5, {}, 5},
        {12, {}, 12},
        {5, {.shift = true}, 17},
        {5, {.ctrl = true}, 29},
        {5, {.alt = true}, 41},
        {12, {.alt = true}, 48},
        {5, {.shift = true, .ctrl = true, .alt = true}, 17},
        {5, {.ctrl = true, .alt = true}, 29},
        {0, {}, 0},
        {13, {}, 0},
        {-1, {.alt = true}, 0},
    };
    // The streamed message names the failing row, since the loop has no trace.
    for (const Row& r : rows)
        EXPECT_EQ(sequenceNumberForKey(r.key, r.held), r.number)
            << "F" << r.key << " shift " << r.held.shift << " ctrl " << r.held.ctrl << " alt "
            << r.held.alt;
}

}  // namespace
}  // namespace j4::panel::face
