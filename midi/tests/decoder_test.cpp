/*
 * Checks the decoder table by table: each channel message type with edge values, the data length
 * of each of the 256 status bytes, the packed layout of a short message and the text of port
 * labels. Every test walks an array of cases, so a new case is one more row.
 */
#include "midi/decoder.h"

#include <gtest/gtest.h>

#include "midi/port_label.h"
#include "midi/short_message.h"

namespace j4::midi {

// The channel is the low nibble of the status (0x9F gives 15, 0xC4 gives 4). Pitch wheel joins the
// two data bytes into one 14-bit value, byte1 + byte2 * 128, and leaves value2 at 0: 0 and 64 give
// 8192, 127 and 63 give 127 + 8064 = 8191. System statuses must compare equal to a default
// DecodedEvent.
TEST(Decoder, EveryMessageTypeWithEdgeValues) {
    using K = EventKind;
    struct Case {
        uint8_t status, byte1, byte2;
        DecodedEvent expected;
    } cases[] = {
        {0x90, 60, 127, {K::NoteOn, 0, 60, 127}},
        {0x9F, 0, 1, {K::NoteOn, 15, 0, 1}},
        {0x95, 127, 0, {K::NoteOn, 5, 127, 0}},  // velocity 0 stays a note-on
        {0x80, 60, 64, {K::NoteOff, 0, 60, 64}},
        {0x8F, 127, 127, {K::NoteOff, 15, 127, 127}},
        {0xA2, 61, 100, {K::KeyPressure, 2, 61, 100}},
        {0xA0, 0, 0, {K::KeyPressure, 0, 0, 0}},
        {0xB0, 7, 127, {K::ControlChange, 0, 7, 127}},
        {0xBF, 127, 0, {K::ControlChange, 15, 127, 0}},
        {0xC4, 0, 0, {K::ProgramChange, 4, 0, 0}},
        {0xCF, 127, 0, {K::ProgramChange, 15, 127, 0}},
        {0xD1, 127, 0, {K::ChannelPressure, 1, 127, 0}},
        {0xD0, 0, 0, {K::ChannelPressure, 0, 0, 0}},
        // Pitch wheel: LSB in byte 1, MSB in byte 2, 14 bits.
        {0xE3, 0, 64, {K::PitchWheel, 3, 8192, 0}},
        {0xE0, 0, 0, {K::PitchWheel, 0, 0, 0}},
        {0xEF, 127, 127, {K::PitchWheel, 15, 16383, 0}},
        {0xE0, 1, 0, {K::PitchWheel, 0, 1, 0}},
        {0xE0, 0, 1, {K::PitchWheel, 0, 128, 0}},
        {0xE0, 127, 63, {K::PitchWheel, 0, 8191, 0}},
        // System messages decode to nothing: the raw event only.
        {0xF8, 0, 0, {}},
        {0xF2, 5, 3, {}},
        {0xF1, 0x23, 0, {}},
        {0xFF, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const DecodedEvent e = decode(ShortMessage{c.status, c.byte1, c.byte2, 0});
        // std::hex prints only the status in hex; std::dec switches back so the data bytes and
        // decoded fields on a failure read in decimal.
        EXPECT_EQ(e, c.expected) << std::hex << int(c.status) << std::dec << " " << int(c.byte1)
                                 << " " << int(c.byte2) << " -> " << eventName(e.kind) << " "
                                 << e.channel << " " << e.value1 << " " << e.value2;
    }
}

// The ranges run in ascending order with no gaps. -1 marks data bytes below 0x80 and the statuses
// 0xF0, 0xF4, 0xF5, 0xF7, 0xF9 and 0xFD, which the decoder gives no short-message length.
TEST(Decoder, DataLengthOfEveryStatus) {
    struct Case {
        uint8_t first, last;
        int length;
    } cases[] = {
        {0x00, 0x7F, -1}, {0x80, 0xBF, 2}, {0xC0, 0xDF, 1},  {0xE0, 0xEF, 2},
        {0xF0, 0xF0, -1}, {0xF1, 0xF1, 1}, {0xF2, 0xF2, 2},  {0xF3, 0xF3, 1},
        {0xF4, 0xF5, -1}, {0xF6, 0xF6, 0}, {0xF7, 0xF7, -1}, {0xF8, 0xF8, 0},
        {0xF9, 0xF9, -1}, {0xFA, 0xFC, 0}, {0xFD, 0xFD, -1}, {0xFE, 0xFF, 0},
    };
    int covered = 0;
    for (const auto& c : cases)
        for (int s = c.first; s <= c.last; ++s, ++covered)
            EXPECT_EQ(dataLength(uint8_t(s)), c.length) << std::hex << s;
    // Each status tested adds one, so a total of 256 shows that the table, as written, reaches
    // every byte value.
    EXPECT_EQ(covered, 256);
}

TEST(Decoder, PackedLayoutAndPortLabels) {
    // The status sits in the low byte, byte1 in the next and byte2 in the third: 0x90 | 0x3C << 8
    // | 0x7F << 16 = 0x7F3C90. The fourth field is 0 here, so it adds nothing.
    EXPECT_EQ((ShortMessage{0x90, 60, 127, 0}.packed()), 0x7F3C90u);
    struct Case {
        int index;
        const char* name;
        const char* label;
    } cases[] = {
        {0, "Keyboard:out", " 0 - Keyboard:out"},
        {2, "Pads", " 2 - Pads"},
        {10, "x", "10 - x"},
        {123, "", "123 - "},
    };
    // The index is padded to two characters and then joined to the name with " - ": 2 gives " 2 -
    // Pads", 10 needs no pad, 123 simply grows to three digits, and an empty name leaves "123 - ".
    for (const auto& c : cases) EXPECT_EQ(portLabel(c.index, c.name), c.label);
}

}  // namespace j4::midi
