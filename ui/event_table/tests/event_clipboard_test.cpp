// Copied Events on the clipboard: the binary block both ways, malformed blocks refused,
// the plain text, and what a paste plans from a copy and the selection.

#include "ui/event_table/event_clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_writer.h"
#include "ui/event_table/paste_plan.h"

namespace j4::ui::event_table {
namespace {

// Two records of time, split, stop, fade in, fade out, Cue and comment. Comments are set only with
// the Comment bit (8), because a block without it carries none and the round trip must compare
// equal.
EventClip sampleClip(int mask) {
    EventClip clip;
    clip.mask = mask;
    clip.records.push_back({0, false, true, 1'000, 1'000, 3, mask & 8 ? "intro" : ""});
    clip.records.push_back(
        {2'500, true, false, 500, 4'000, 1'000'000, mask & 8 ? "g\xc3\xbc" : ""});
    return clip;
}

TEST(EventClipboard, BlockLayoutAndRoundTrip) {
    EXPECT_STREQ(eventClipFormatName(), "CorvantaJ4EventListBinary_V11");
    const EventClip clip = sampleClip(MASK_ROWS);
    const std::vector<uint8_t> block = encodeEventClip(clip);
    // Header, then record 0's fixed part and its comment "intro" + 0 in UTF-16.
    ASSERT_EQ(block.size(), 8u + (20 + 12) + (20 + 6));
    // Mask 15 and count 2, then the fixed part: time, split byte, stop byte, two padding bytes,
    // fade in, fade out and Cue, little-endian at the offsets the cases below use.
    const uint8_t start[] = {15,   0, 0, 0, 2,    0, 0, 0, 0, 0, 0, 0, 0,   1, 0,   0,
                             0xE8, 3, 0, 0, 0xE8, 3, 0, 0, 3, 0, 0, 0, 'i', 0, 'n', 0};
    EXPECT_EQ(std::memcmp(block.data(), start, sizeof start), 0);
    // Single columns, the Fade and Cue pair, the three right columns and whole rows each
    // round-trip.
    for (const int mask : {1, 2, 4, 6, 8, 14, 15}) {
        const ClipDecoding back = decodeEventClip(encodeEventClip(sampleClip(mask)));
        ASSERT_TRUE(back.clip) << back.error;
        EXPECT_EQ(*back.clip, sampleClip(mask));
    }
    // Without the Comment bit no string follows the records.
    EXPECT_EQ(encodeEventClip(sampleClip(MASK_CUE)).size(), 8u + 2 * 20);
}

// Every malformed block decodes to nothing, without reading past its end.
TEST(EventClipboard, MalformedBlocksAreRefused) {
    const std::vector<uint8_t> good = encodeEventClip(sampleClip(MASK_ROWS));
    // Overwrites bytes of the good block at an offset, so each case breaks one field.
    auto with = [&](size_t offset, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(offset));
        return b;
    };
    auto header = [](int32_t mask, int32_t count) {
        common::ByteWriter w;
        w.int32(mask);
        w.int32(count);
        return w.take();
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
    };
    // Each case holds one fault: a short or out-of-range header, a count the bytes cannot hold, a
    // split or stop byte of 2 or 7, nonzero padding, a negative time or fade, a Cue beyond the
    // limit, or bytes after the last record.
    std::vector<Case> cases{
        {"empty", {}},
        {"half a header", {15, 0, 0}},
        {"mask 0", header(0, 0)},
        {"mask 16", header(16, 0)},
        {"negative count", header(2, -1)},
        {"count too large", header(2, 0x7FFFFFFF)},
        {"one record more than the bytes",
         [&] {
             auto b = header(2, 2);
             // 8 header bytes, one full record and 19 of the second record's 20 bytes.
             b.resize(8 + 20 + 19);
             return b;
         }()},
        {"split flag 2", with(8 + 4, {2})},
        {"stop flag 7", with(8 + 5, {7})},
        {"padding", with(8 + 6, {1})},
        {"negative time", with(8, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"negative fade", with(8 + 8, {0, 0, 0, 0x80})},
        {"Cue out of range", with(8 + 16, {0x41, 0x42, 0x0F, 0})},
        {"trailing bytes",
         [&] {
             auto b = good;
             b.push_back(0);
             b.push_back(0);
             return b;
         }()},
    };
    // Strings whose terminator lies past the end: every cut inside the block.
    for (size_t cut = 8; cut < good.size(); ++cut)
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    // A comment without its 0: the last record's terminator replaced.
    cases.push_back({"comment past the end", with(good.size() - 2, {'x', 0})});
    // A comment longer than any typed one.
    {
        // One record of five zero int32s, then one UTF-16 unit more than MAX_CLIP_COMMENT_UNITS
        // before the terminator.
        common::ByteWriter w;
        w.int32(MASK_COMMENT);
        w.int32(1);
        for (int i = 0; i < 5; ++i) w.int32(0);
        for (int i = 0; i <= MAX_CLIP_COMMENT_UNITS; ++i) w.uint16('a');
        w.uint16(0);
        cases.push_back({"comment too long", w.take()});
    }
    // Each refusal must also come with an error text.
    for (const Case& c : cases) {
        const ClipDecoding d = decodeEventClip(c.block);
        EXPECT_FALSE(d.clip) << c.what << " (" << c.block.size() << " bytes)";
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
    // A block with no records is sound and pastes nothing.
    const ClipDecoding none = decodeEventClip(header(8, 0));
    // Mask 8 with count 0 decodes; pasting it over one selected comment among 5 Events plans
    // nothing.
    ASSERT_TRUE(none.clip);
    EXPECT_EQ(planPaste(*none.clip, Selection{8, 0, 0}, 5).kind, PasteKind::Nothing);
}

TEST(EventClipboard, PlainText) {
    PlainRow row{"00:00:10:00", false, 2'000, 2'000, 7, "Blue wash", "go"};
    // Every field but the comment ends in a tab and every line in CR LF. Fade gives two fields,
    // the first empty unless split, when it holds the out fade, and Cue gives the number and name.
    EXPECT_EQ(plainTextLine(MASK_ROWS, row), "00:00:10:00\t\t2.0\t7\tBlue wash\tgo\r\n");
    row.splitFade = true;
    row.fadeOut = 500;
    EXPECT_EQ(plainTextLine(MASK_FADE | MASK_CUE, row), "0.5\t2.0\t7\tBlue wash\t\r\n");
    EXPECT_EQ(plainTextLine(MASK_COMMENT, row), "go\r\n");
    EXPECT_EQ(plainTextLine(MASK_TIME, row), "00:00:10:00\t\r\n");
}

TEST(EventClipboard, RecordsOfCopiedEvents) {
    show::Event e = show::makeEvent(2'000, 4, 100, 200, true, "x");
    e.role = show::EventRole::LoopMember;  // 2 s into a loop starting at 10 s
    // The record time is relative to the loop start, 12 000 - 10 000 = 2 000; without the Comment
    // bit the comment stays empty.
    EXPECT_EQ(clipRecordOf(e, 12'000, 10'000, MASK_ROWS),
              (ClipRecord{2'000, false, true, 100, 200, 4, "x"}));
    EXPECT_EQ(clipRecordOf(e, 12'000, 10'000, MASK_CUE).comment, "");
}

TEST(PastePlan, RowsAndCells) {
    const EventClip rows = sampleClip(MASK_ROWS);
    EventClip oneTime{MASK_TIME, {rows.records[0]}};
    EventClip oneCue{MASK_CUE, {rows.records[0]}};
    EventClip twoCues{MASK_CUE, rows.records};
    EventClip fadesAndCues{MASK_FADE | MASK_CUE, rows.records};
    struct Case {
        const char* what;
        const EventClip& clip;
        Selection selection;
        int32_t count;
        PastePlan plan;
    };
    // A whole-row clip replaces the selected rows, or the one row of a selected cell. A one-record
    // Cue clip needs exactly one selected Cue cell, and a one-record Time clip plans nothing. A
    // clip of several records fills one row per record from the selection's first row, cut at the
    // count: rows 9..9 with 10 Events.
    const Case cases[] = {
        {"rows onto rows", rows, {15, 3, 5}, 10, {PasteKind::Rows, 3, 5}},
        {"rows onto a cell", rows, {4, 3, 3}, 10, {PasteKind::Rows, 3, 3}},
        {"nothing selected", rows, {}, 10, {}},
        {"one time", oneTime, {1, 3, 3}, 10, {}},
        {"one Cue onto its cell", oneCue, {4, 3, 3}, 10, {PasteKind::Cells, 3, 3}},
        {"one Cue onto a comment", oneCue, {8, 3, 3}, 10, {}},
        {"one Cue onto two rows", oneCue, {4, 3, 4}, 10, {}},
        {"two Cues anywhere", twoCues, {8, 3, 3}, 10, {PasteKind::Cells, 3, 4}},
        {"past the end", fadesAndCues, {2, 9, 9}, 10, {PasteKind::Cells, 9, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planPaste(c.clip, c.selection, c.count), c.plan) << c.what;

    // Cells take fades (with the split flag), Cues and comments as the mask says; never
    // times or stop flags.
    show::Event e = show::makeEvent(5'000, 9, 0, 0, false, "keep");
    // The second record brings fades 500 and 4 000, its split flag and Cue 1 000 000; time 5 000
    // and the comment stay.
    EXPECT_TRUE(pasteIntoEvent(e, rows.records[1], MASK_FADE | MASK_CUE));
    EXPECT_EQ(e, ([] {
                  show::Event x = show::makeEvent(5'000, 1'000'000, 500, 4'000, false, "keep");
                  x.splitFade = true;
                  return x;
              }()));
    // A Time-only mask takes nothing, so the paste reports false.
    EXPECT_FALSE(pasteIntoEvent(e, rows.records[1], MASK_TIME));
    // Whole-row pastes keep each record's time and stop flag.
    const std::vector<show::Event> pasted = pastedRows(rows);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[1].time, 2'500);
    EXPECT_TRUE(pasted[0].stop);
}

}  // namespace
}  // namespace j4::ui::event_table
