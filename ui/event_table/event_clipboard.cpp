/*
 * Converts copied Events to and from the clipboard's binary block, and builds their plain-text
 * lines. clipRecordOf turns each Event into a record relative to the first copied one, and
 * encodeEventClip writes a header followed by the records. decodeEventClip reads the same layout
 * back, checking sizes before it reads or reserves and checking each field's range, and it rejects
 * the whole block on the first fault. The comment text is present only when the mask has the
 * Comment bit, in both directions.
 */
#include "ui/event_table/event_clipboard.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/string_table.h"
#include "common/utf16.h"
#include "ui/event_table/cell_entry.h"
#include "ui/event_table/table_columns.h"

namespace j4::ui::event_table {

namespace {

// The header is the int32 mask followed by the int32 record count.
constexpr size_t HEADER_BYTES = 8;
// The fixed part of a record: time 4 + two flag bytes + 2 padding + fade-in 4 + fade-out 4 + Cue 4
// = 20 bytes. It must match the writes in encodeEventClip.
constexpr size_t RECORD_BYTES = 20;

}  // namespace

const char* eventClipFormatName() {
    return common::stringText(common::STR_CLIPBOARD_EVENT_LIST);
}

ClipRecord clipRecordOf(const show::Event& e, common::ShowTime absolute, common::ShowTime base,
                        int mask) {
    ClipRecord r;
    // The first copied Event has base == absolute, so its record's time is 0.
    r.time = absolute - base;
    r.splitFade = e.splitFade;
    r.stop = e.stop;
    r.fadeIn = e.fadeIn;
    r.fadeOut = e.fadeOut;
    r.cue = e.cue;
    // Without the Comment bit the comment stays empty, so records compare equal to decoded ones,
    // which carry no text either.
    if (mask & MASK_COMMENT) r.comment = e.comment;
    return r;
}

std::vector<uint8_t> encodeEventClip(const EventClip& clip) {
    common::ByteWriter w;
    w.int32(clip.mask);
    w.int32(static_cast<int32_t>(clip.records.size()));
    for (const ClipRecord& r : clip.records) {
        w.int32(r.time);
        w.uint8(r.splitFade ? 1 : 0);
        w.uint8(r.stop ? 1 : 0);
        // The two zero padding bytes. The decoder refuses any other value.
        w.uint16(0);
        w.int32(r.fadeIn);
        w.int32(r.fadeOut);
        w.int32(r.cue);
        if (clip.mask & MASK_COMMENT) {
            for (const char16_t unit : common::utf8ToUtf16(r.comment)) {
                // A 0 inside the text would end it early; it cannot be typed anyway.
                w.uint16(unit == 0 ? u' ' : unit);
            }
            w.uint16(0);
        }
    }
    return w.take();
}

ClipDecoding decodeEventClip(std::span<const uint8_t> block) {
    ClipDecoding out;
    // Every refusal leaves `clip` empty and returns at once, so a partly decoded clip is never
    // handed out.
    auto refuse = [&](std::string why) {
        out.error = std::move(why);
        out.clip.reset();
        return out;
    };
    if (block.size() < HEADER_BYTES) return refuse("block shorter than its header");
    common::ByteReader in(block);
    EventClip clip;
    clip.mask = in.int32("mask");
    const int32_t count = in.int32("count");
    // The mask must be at least one column and no more than a full-row mask. A mask of 0, for
    // example, is refused.
    if (clip.mask < 1 || clip.mask > MASK_ROWS) return refuse("selection mask out of range");
    const bool comments = (clip.mask & MASK_COMMENT) != 0;
    // Each record needs its fixed part, plus at least the terminating 0 of a comment.
    if (count < 0 || !in.fitsCount(count, RECORD_BYTES + (comments ? 2 : 0), "records"))
        return refuse("record count larger than the block");
    // This reserve is safe only because fitsCount has already shown that `count` records can fit.
    // Example: 3 records with comments need at least 3 × 22 = 66 bytes after the header.
    clip.records.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        ClipRecord r;
        r.time = in.int32("time");
        const uint8_t split = in.uint8("split flag");
        const uint8_t stop = in.uint8("stop flag");
        const uint16_t padding = in.uint16("padding");
        r.fadeIn = in.int32("fade-in");
        r.fadeOut = in.int32("fade-out");
        r.cue = in.int32("Cue number");
        // Read failures in the fixed fields are checked once, before any of those values is used.
        if (!in.ok()) return refuse("record " + std::to_string(k) + " cut short");
        // Only 0 and 1 are accepted as flags, so a stray byte cannot be silently read as true.
        if (split > 1 || stop > 1 || padding != 0)
            return refuse("record " + std::to_string(k) + ": flag bytes out of range");
        if (r.time < 0 || r.time > show::MAX_EVENT_TIME)
            return refuse("record " + std::to_string(k) + ": time out of range");
        if (r.fadeIn < 0 || r.fadeIn > MAX_FADE_MS || r.fadeOut < 0 || r.fadeOut > MAX_FADE_MS)
            return refuse("record " + std::to_string(k) + ": fade out of range");
        if (!common::isCueOrNone(r.cue))
            return refuse("record " + std::to_string(k) + ": Cue number out of range");
        r.splitFade = split == 1;
        r.stop = stop == 1;
        if (comments) {
            // Find the terminating 0 within the block before taking any character.
            std::u16string text;
            for (;;) {
                // Each unit is checked to be inside the block before it is read. A comment without
                // its terminating 0 is refused, not cut short.
                if (in.remaining() < 2)
                    return refuse("record " + std::to_string(k) + ": comment runs past the end");
                const char16_t unit = in.uint16("comment");
                if (unit == 0) break;
                // The length cap bounds memory use per comment, even when the block itself is
                // large.
                if (static_cast<int32_t>(text.size()) >= MAX_CLIP_COMMENT_UNITS)
                    return refuse("record " + std::to_string(k) + ": comment too long");
                text.push_back(unit);
            }
            r.comment = common::utf16ToUtf8(text);
        }
        clip.records.push_back(std::move(r));
    }
    // Trailing bytes mean the block does not match its own count, so it is refused as a whole.
    if (!in.atEnd()) return refuse("bytes after the last record");
    out.clip = std::move(clip);
    return out;
}

std::string plainTextLine(int mask, const PlainRow& row) {
    std::string line;
    if (mask & MASK_TIME) line += row.time + "\t";
    if (mask & MASK_FADE) {
        // The fade-out is printed only for a split fade. Otherwise its field stays empty, so the
        // fade-in always lands in the same tab column. Example, split: "2.0\t1.5\t"; not split:
        // "\t1.5\t".
        if (row.splitFade) line += fadeText(row.fadeOut);
        line += "\t" + fadeText(row.fadeIn) + "\t";
    }
    if (mask & MASK_CUE) line += std::to_string(row.cue) + "\t" + row.cueName + "\t";
    // The comment ends the line with no tab after it, since it is the last column.
    if (mask & MASK_COMMENT) line += row.comment;
    line += "\r\n";
    return line;
}

}  // namespace j4::ui::event_table
