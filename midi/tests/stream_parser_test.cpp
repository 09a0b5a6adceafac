/*
 * Feeds byte chunks to StreamParser and checks the short messages it emits, in order, together
 * with its SysEx and malformed counts. A table of cases covers running status, real-time bytes
 * inside other messages, SysEx, system common messages and faulty input, each run on a fresh
 * parser. A second test checks that reset drops running status and an unfinished SysEx. Both go
 * only through parse, reset and counts.
 */
#include "midi/stream_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace j4::midi {

namespace {

// Messages are kept as three bytes each so a whole run compares as one string; counts are read
// after the last chunk.
struct Parsed {
    std::vector<std::vector<uint8_t>> messages;  // status, byte1, byte2
    StreamParser::Counts counts;
};

// One parser serves all chunks, so running status and an open SysEx carry across chunk boundaries;
// every chunk gets time stamp 0, so times are not checked here.
Parsed parseChunks(const std::vector<std::vector<uint8_t>>& chunks) {
    StreamParser parser;
    Parsed out;
    for (const auto& chunk : chunks)
        parser.parse(chunk, 0, [&](const ShortMessage& m) {
            out.messages.push_back({m.status, m.byte1, m.byte2});
        });
    out.counts = parser.counts();
    return out;
}

// Status in hex and data in decimal, for example {0x90, 60, 127} becomes "90 60 127; ", so a
// failed case prints a readable difference.
std::string text(const std::vector<std::vector<uint8_t>>& messages) {
    std::string s;
    for (const auto& m : messages) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02X %d %d; ", m[0], m[1], m[2]);
        s += buf;
    }
    return s;
}

}  // namespace

// Each case lists input chunks, the messages in the order they must come out, and the expected
// SysEx and malformed counts. Real-time bytes come out at once, ahead of the message they
// interrupt: {0x90, 0xF8, 60, 0xFE, 100} gives F8, FE, then 90 60 100. A cut message is dropped
// but running status stays: {0x90, 60} then {100, 101} gives only 90 100 101 and one fault.
TEST(StreamParser, ByteSequencesGiveOnlyWholeValidMessages) {
    using Chunks = std::vector<std::vector<uint8_t>>;
    using Messages = std::vector<std::vector<uint8_t>>;
    struct Case {
        const char* what;
        Chunks chunks;
        Messages expected;
        uint64_t sysex, malformed;
    } cases[] = {
        {"one message a chunk",
         {{0x90, 60, 127}, {0x80, 60, 0}, {0xC2, 5}, {0xF8}},
         {{0x90, 60, 127}, {0x80, 60, 0}, {0xC2, 5, 0}, {0xF8, 0, 0}},
         0,
         0},
        {"running status in one chunk",
         {{0x90, 60, 100, 62, 0, 64, 127}},
         {{0x90, 60, 100}, {0x90, 62, 0}, {0x90, 64, 127}},
         0,
         0},
        {"running status across chunks",
         {{0xB1, 7, 10}, {7, 20}, {7, 30}},
         {{0xB1, 7, 10}, {0xB1, 7, 20}, {0xB1, 7, 30}},
         0,
         0},
        {"running status of a one-byte message",
         {{0xC0, 1, 2, 3}},
         {{0xC0, 1, 0}, {0xC0, 2, 0}, {0xC0, 3, 0}},
         0,
         0},
        {"real-time inside a message keeps it whole",
         {{0x90, 0xF8, 60, 0xFE, 100}},
         {{0xF8, 0, 0}, {0xFE, 0, 0}, {0x90, 60, 100}},
         0,
         0},
        {"real-time between running-status messages",
         {{0xB0, 1, 2, 0xF8, 3, 4}},
         {{0xB0, 1, 2}, {0xF8, 0, 0}, {0xB0, 3, 4}},
         0,
         0},
        {"SysEx skipped, real-time inside it kept",
         {{0xF0, 0x7E, 0xF8, 0x01, 0xF7}, {0x90, 1, 2}},
         {{0xF8, 0, 0}, {0x90, 1, 2}},
         1,
         0},
        {"SysEx across chunks", {{0xF0, 1, 2}, {3, 4}, {5, 0xF7}, {0xD0, 9}}, {{0xD0, 9, 0}}, 1, 0},
        {"SysEx cancels running status",
         {{0x90, 1, 2}, {0xF0, 1, 0xF7}, {3, 4}},
         {{0x90, 1, 2}},
         1,
         1},
        {"SysEx cut short by a status byte", {{0xF0, 1, 2, 0x80, 5, 6}}, {{0x80, 5, 6}}, 1, 0},
        {"system common cancels running status",
         {{0x90, 1, 2, 0xF3, 5, 3, 4}},
         {{0x90, 1, 2}, {0xF3, 5, 0}},
         0,
         1},
        {"song position and tune request",
         {{0xF2, 0x10, 0x20}, {0xF6}},
         {{0xF2, 0x10, 0x20}, {0xF6, 0, 0}},
         0,
         0},
        {"real-time keeps running status",
         {{0x90, 1, 2}, {0xF8}, {3, 4}},
         {{0x90, 1, 2}, {0xF8, 0, 0}, {0x90, 3, 4}},
         0,
         0},
        {"message cut short by a status byte", {{0x90, 60, 0xB0, 7, 100}}, {{0xB0, 7, 100}}, 0, 1},
        {"message incomplete at the end of its chunk",
         {{0x90, 60}, {100, 101}, {0xC0, 3}},
         {{0x90, 100, 101}, {0xC0, 3, 0}},
         0,
         1},
        {"stray data without status is one fault", {{1, 2, 3}, {0x80, 1, 2}}, {{0x80, 1, 2}}, 0, 1},
        {"end of SysEx without SysEx", {{0xF7}, {0x90, 1, 2}}, {{0x90, 1, 2}}, 0, 1},
        {"undefined status bytes",
         {{0xF4}, {0xF5, 1}, {0xF9}, {0xFD}, {0x80, 1, 2}},
         {{0x80, 1, 2}},
         0,
         5},
        {"empty chunk", {{}}, {}, 0, 0},
        {"edge data values", {{0xE0, 0, 0, 127, 127}}, {{0xE0, 0, 0}, {0xE0, 127, 127}}, 0, 0},
    };
    // The loop goes on after a failing case, and the case's description is attached to each check
    // to name it.
    for (const auto& c : cases) {
        const Parsed p = parseChunks(c.chunks);
        EXPECT_EQ(text(p.messages), text(c.expected)) << c.what;
        EXPECT_EQ(p.counts.sysex, c.sysex) << c.what;
        EXPECT_EQ(p.counts.malformed, c.malformed) << c.what;
    }
}

TEST(StreamParser, ResetForgetsRunningStatusAndSysex) {
    StreamParser parser;
    std::vector<ShortMessage> got;
    auto emit = [&](const ShortMessage& m) { got.push_back(m); };
    // Each chunk's time stamp is copied into the messages it completes, so the second message
    // carries 10, not 7.
    parser.parse(std::vector<uint8_t>{0x90, 1, 2}, 7, emit);
    parser.parse(std::vector<uint8_t>{0xF0, 1}, 8, emit);
    parser.reset();
    parser.parse(std::vector<uint8_t>{3, 4}, 9, emit);  // no running status after a reset
    parser.parse(std::vector<uint8_t>{0xB0, 3, 4}, 10, emit);
    // Checked first so the two element reads below stay in range.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (ShortMessage{0x90, 1, 2, 7}));
    EXPECT_EQ(got[1], (ShortMessage{0xB0, 3, 4, 10}));
    EXPECT_EQ(parser.counts().sysex, 0u);  // the SysEx in progress was dropped, not ended
}

}  // namespace j4::midi
