/*
 * Turns a Sequence into the bytes of its Data stream and back. encodeSequence writes the fields in
 * layout order, packing the booleans and the chaser index into one word through flagsOf.
 * decodeSequence reads the fixed header, checks each value and unpacks the same word through
 * applyFlags. It reads the counted Cue and name arrays only after the reader confirms the bytes
 * are there. Every refusal goes through refused, which gives no Sequence and a reason.
 */
#include "panel/data/sequence_record.h"

#include <cmath>
#include <cstring>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/cue_number.h"
#include "common/utf16.h"

namespace j4::panel::data {

namespace {
// Every bit flagsOf can set; decodeSequence refuses a record with any other bit.
constexpr uint32_t KNOWN_FLAGS = flags::USED | flags::FADE | flags::ONCE | flags::BPM_LOCK |
                                 flags::CUES_SAVED | flags::LEVEL_SAVED | flags::SPEED_SAVED |
                                 flags::FADE_SAVED | flags::ONCE_SAVED | flags::MODE_SAVED |
                                 flags::CHASER_SAVED | flags::CHASER_BIT0 | flags::CHASER_BIT1;

// The chaser index takes the top two bits: chaser 3 sets both 0x40000000 and 0x80000000.
uint32_t flagsOf(const Sequence& s) {
    uint32_t f = 0;
    auto set = [&f](bool on, uint32_t bit) {
        if (on) f |= bit;
    };
    set(s.used, flags::USED);
    set(s.fade, flags::FADE);
    set(s.once, flags::ONCE);
    set(s.bpmLock, flags::BPM_LOCK);
    set(s.saved.cues, flags::CUES_SAVED);
    set(s.saved.level, flags::LEVEL_SAVED);
    set(s.saved.speed, flags::SPEED_SAVED);
    set(s.saved.fade, flags::FADE_SAVED);
    set(s.saved.once, flags::ONCE_SAVED);
    set(s.saved.mode, flags::MODE_SAVED);
    set(s.saved.chaser, flags::CHASER_SAVED);
    set(s.chaser & 1, flags::CHASER_BIT0);
    set(s.chaser & 2, flags::CHASER_BIT1);
    return f;
}

void applyFlags(uint32_t f, Sequence& s) {
    s.used = f & flags::USED;
    s.fade = f & flags::FADE;
    s.once = f & flags::ONCE;
    s.bpmLock = f & flags::BPM_LOCK;
    s.saved.cues = f & flags::CUES_SAVED;
    s.saved.level = f & flags::LEVEL_SAVED;
    s.saved.speed = f & flags::SPEED_SAVED;
    s.saved.fade = f & flags::FADE_SAVED;
    s.saved.once = f & flags::ONCE_SAVED;
    s.saved.mode = f & flags::MODE_SAVED;
    s.saved.chaser = f & flags::CHASER_SAVED;
    // Rebuilds the chaser index 0..3 from the top bits: flags 0x80000001 give used true and chaser
    // 2.
    s.chaser = ((f & flags::CHASER_BIT0) ? 1 : 0) + ((f & flags::CHASER_BIT1) ? 2 : 0);
}

SequenceRead refused(const std::string& why) {
    return {std::nullopt, why};
}
}  // namespace

// Counts are int32 taken from sizes, and the name length is in UTF-16 units. Three Cues and a
// five-letter name give 24 + 4 + 12 + 4 + 10 = 54 bytes.
std::vector<uint8_t> encodeSequence(const Sequence& s) {
    common::ByteWriter w;
    w.float64(s.level);
    w.float64(s.speed);
    w.int32(static_cast<int32_t>(s.mode));
    w.uint32(flagsOf(s));
    w.int32(static_cast<int32_t>(s.cues.size()));
    for (int32_t cue : s.cues) w.int32(cue);
    const std::u16string name = common::utf8ToUtf16(s.name);
    w.int32(static_cast<int32_t>(name.size()));
    for (char16_t unit : name) w.uint16(unit);
    return w.take();
}

SequenceRead decodeSequence(std::span<const uint8_t> bytes) {
    common::ByteReader r(bytes);
    Sequence s;
    s.level = r.float64("level");
    s.speed = r.float64("speed");
    const int32_t mode = r.int32("mode");
    const uint32_t f = r.uint32("flags");
    const int32_t count = r.int32("Cue count");
    // The header is read in one run, and the reader is checked once before any of its values is
    // used.
    if (!r.ok()) return refused(r.error());
    // isfinite refuses NaN, for which both range comparisons are false, and infinities.
    if (!std::isfinite(s.level) || s.level < 0 || s.level > FULL)
        return refused("level " + std::to_string(s.level) + " is outside 0..8192");
    if (!std::isfinite(s.speed) || s.speed < STORED_SPEED_MIN || s.speed > SPEED_SLOWEST)
        return refused("speed " + std::to_string(s.speed) + " is outside 1..500 ticks");
    if (mode < 0 || mode > 3) return refused("mode " + std::to_string(mode) + " is not 0..3");
    // Flags are checked before applyFlags, so an unknown bit never reaches the Sequence.
    if (f & ~KNOWN_FLAGS) return refused("unknown flags " + std::to_string(f & ~KNOWN_FLAGS));
    s.mode = static_cast<ChaserMode>(mode);
    applyFlags(f, s);
    // A negative count is caught first. fitsCount then checks count times four bytes against what
    // remains before reserve allocates, so two Cues need eight bytes left.
    if (count < 0 || !r.fitsCount(count, 4, "Cue count")) {
        return refused(count < 0 ? "negative Cue count" : r.error());
    }
    s.cues.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t cue = r.int32("Cue number");
        // The first Cue out of range refuses the whole record.
        if (!common::isCueOrNone(cue))
            return refused("Cue number " + std::to_string(cue) + " is out of range");
        s.cues.push_back(cue);
    }
    const int32_t units = r.int32("name length");
    if (!r.ok()) return refused(r.error());
    // The 64-bit product cannot overflow, and both the string limit and the bytes left are checked
    // before the name is allocated.
    if (units < 0 || static_cast<int64_t>(units) * 2 > common::MAX_STRING_BYTES ||
        !r.fitsCount(units, 2, "name"))
        return refused("name length " + std::to_string(units) + " is out of range");
    std::u16string name(static_cast<size_t>(units), u'\0');
    for (auto& unit : name) unit = r.uint16("name");
    if (!r.ok()) return refused(r.error());
    // The name is stored in the Sequence as UTF-8, the reverse of encodeSequence.
    s.name = common::utf16ToUtf8(name);
    return {std::move(s), {}};
}

// Needs at least 8 + 8 + 13 + 4 = 33 bytes. Only the signature and the first chunk's length and
// type are compared; no CRC or later data is checked.
bool looksLikePng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the first chunk: length 13, type "IHDR".
    return bytes.size() >= 8 + 8 + 13 + 4 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0 &&
           std::memcmp(bytes.data() + 8, "\0\0\0\x0dIHDR", 8) == 0;
}

}  // namespace j4::panel::data
