/*
 * Compares messageText with the exact expected line for every channel event kind and for three
 * system messages, both with and without the time column. Also checks noteName at both ends of the
 * note range and around middle C.
 */
#include "tools/j4midi/message_text.h"

#include <gtest/gtest.h>

namespace j4::midi::monitor {

TEST(J4midiMessageText, OneLinePerMessageType) {
    struct Case {
        ShortMessage m;
        const char* text;
    } cases[] = {
        {{0x90, 60, 127, 12345},
         "    12.345  90 3C 7F  ch 1   Note On           60 (C4)  velocity 127"},
        {{0x8F, 0, 0, 0}, "     0.000  8F 00 00  ch 16  Note Off           0 (C-1)  velocity 0"},
        {{0xA1, 127, 5, 1}, "     0.001  A1 7F 05  ch 2   Key Pressure     127 (G9)  amount 5"},
        {{0xB0, 7, 100, 0}, "     0.000  B0 07 64  ch 1   Control Change     7  value 100"},
        {{0xC9, 10, 0, 0}, "     0.000  C9 0A     ch 10  Program Change    10"},
        {{0xD0, 64, 0, 0}, "     0.000  D0 40     ch 1   Channel Pressure  64"},
        {{0xE3, 0, 64, 0}, "     0.000  E3 00 40  ch 4   Pitch Wheel       8192 (+0)"},
        {{0xE0, 0, 0, 0}, "     0.000  E0 00 00  ch 1   Pitch Wheel          0 (-8192)"},
        {{0xF8, 0, 0, 0}, "     0.000  F8               Timing Clock"},
        {{0xF2, 0, 1, 0}, "     0.000  F2 00 01         Song Position 128"},
        {{0xF3, 7, 0, 0}, "     0.000  F3 07            Song Select 7"},
    };
    // Each expected line fixes the column widths: three characters per data byte, the note or
    // value right-aligned in three, and the channel left-aligned in two.
    for (const auto& c : cases) EXPECT_EQ(messageText(c.m, true), c.text);
    // Without the time column the line starts at the status byte, so the time 99999 does not
    // appear.
    EXPECT_EQ(messageText({0xFE, 0, 0, 99999}, false), "FE               Active Sensing");
}

TEST(J4midiMessageText, NoteNames) {
    struct Case {
        int note;
        const char* name;
    } cases[] = {{0, "C-1"}, {59, "B3"}, {60, "C4"}, {61, "C#4"}, {69, "A4"}, {127, "G9"}};
    // For 127: 127 % 12 = 7 gives "G" and 127 / 12 - 1 = 9, so "G9".
    for (const auto& c : cases) EXPECT_EQ(noteName(c.note), c.name);
}

}  // namespace j4::midi::monitor
