/*
 * A fader control keeps its settings and a FaderRender record derived from them. Every setter, a
 * base address change and load end in place(), which recomputes the absolute channels, the output
 * limits and the shape, so render() only forwards to the record. storeFromOutput turns a reverse
 * fader's output back into a fader position, and save and load share one field order. addRun8
 * renders a run of adjacent one-channel adding faders with vector arithmetic.
 */
#include "show/fader_control.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "show/render_edits.h"

namespace j4::show {

void FaderControl::setBaseAddress(int32_t address) {
    Control::setBaseAddress(address);
    place();
}

void FaderControl::place() {
    // A negative channel makes the shape Off; a one-channel fader uses 0 for the high channel, so
    // only p decides.
    const int32_t p = channelAt(channelOffset_);
    const int32_t h = twoChannels_ ? channelAt(highChannelOffset_) : 0;
    FaderRender r;
    r.at = p;
    r.highAt = h;
    r.minimum = minimum_;
    r.maximum = maximum_;
    // Clamping to minimum..maximum and then to 0..scaleMaximum() (a maximum beyond
    // what the channels carry would otherwise wrap around) is one clamp to these,
    // since 0 <= minimum <= maximum.
    r.outHigh = std::min(maximum_, scaleMaximum());
    // Example: a one-channel fader with range 300..400 gets outHigh = min(400, 255) = 255 and
    // outLow = min(300, 255) = 255, so it always outputs 255.
    r.outLow = std::min(minimum_, r.outHigh);
    r.grandMasterControlled = grandMasterControlled_;
    using Shape = FaderRender::Shape;
    if (p < 0 || h < 0)
        r.shape = Shape::Off;
    else if (reverse_)
        r.shape = twoChannels_ ? Shape::Reverse16 : Shape::Reverse8;
    else
        r.shape = twoChannels_ ? Shape::Add16 : Shape::Add8;
    render_ = r;
    noteRenderEdit();
}

void FaderControl::render(const common::DmxFrame& values, common::RenderBuffer& buffer,
                          common::Level level, common::Level grandMasterLevel) const {
    render_.render(values, buffer, level, grandMasterLevel);
}

void FaderControl::storeFromOutput(common::DmxFrame& values) const {
    // For an adding fader the values are left as they are.
    if (!reverse_) return;
    const int32_t p = channelAt(channelOffset_);
    const int32_t h = twoChannels_ ? channelAt(highChannelOffset_) : 0;
    if (p < 0 || h < 0) return;
    int32_t output = values[p];
    if (twoChannels_) output += values[h] * 256;
    // Inverts the reverse render: range 0..255 and output 55 give position 200; a 16-bit output is
    // joined from both bytes first and split back afterwards.
    const int32_t v = std::clamp(minimum_ + maximum_ - output, 0, scaleMaximum());
    if (twoChannels_) values[h] = static_cast<uint8_t>(v >> 8);
    values[p] = static_cast<uint8_t>(v);
}

std::unique_ptr<Control> FaderControl::clone() const {
    try {
        // An allocation failure gives nullptr instead of an exception.
        return std::make_unique<FaderControl>(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void FaderControl::collectChannels(std::vector<int32_t>& out, bool /*includeSubControls*/) const {
    // Plain sums of base address and offsets, listed even when place() has set the shape Off.
    out.push_back(baseAddress_ + channelOffset_);
    if (twoChannels_) out.push_back(baseAddress_ + highChannelOffset_);
}

bool FaderControl::setHighChannelOffset(int32_t offset) {
    if (!isChannelOffset(offset)) return false;
    // Stored even while the fader is one-channel; place() uses it only once twoChannels_ is set.
    highChannelOffset_ = offset;
    place();
    return true;
}

bool FaderControl::setChannelOffset(int32_t offset) {
    if (!isChannelOffset(offset)) return false;
    channelOffset_ = offset;
    place();
    return true;
}

bool FaderControl::validRange(int32_t minimum, int32_t maximum) {
    // The same limits for both widths; a one-channel fader's cap of 255 is applied in place(), not
    // here.
    return minimum >= 0 && minimum <= maximum && maximum <= MAX_16BIT;
}

bool FaderControl::setRange(int32_t minimum, int32_t maximum) {
    if (!validRange(minimum, maximum)) return false;
    minimum_ = minimum;
    maximum_ = maximum;
    place();
    return true;
}

void FaderControl::save(common::ByteWriter& out) const {
    // The field order here is the order load() reads, so changing one needs the other.
    saveCommon(out);
    out.boolean(twoChannels_);
    out.int32(highChannelOffset_);
    out.int32(channelOffset_);
    out.int32(maximum_);  // the maximum precedes the minimum in the record
    out.int32(minimum_);
    out.boolean(reverse_);
    out.boolean(grandMasterControlled_);
}

bool FaderControl::load(common::ByteReader& in, int /*nesting*/) {
    LayoutRect layout;
    std::string name;
    // Every field goes into locals first and is copied in only after all checks, so a refused
    // record leaves the control unchanged.
    if (!loadCommon(in, layout, name)) return false;
    const bool two = in.boolean("fader two channels");
    const int32_t high = in.int32("fader high channel offset");
    const int32_t offset = in.int32("fader channel offset");
    const int32_t maximum = in.int32("fader maximum");
    const int32_t minimum = in.int32("fader minimum");
    const bool reverse = in.boolean("fader reverse");
    const bool grandMaster = in.boolean("fader grand master");
    if (!in.ok()) return false;
    if (!isChannelOffset(offset) || (two && !isChannelOffset(high))) {
        in.fail("fader channel offset outside 0..8191");
        return false;
    }
    if (!validRange(minimum, maximum)) {
        in.fail("fader range " + std::to_string(minimum) + ".." + std::to_string(maximum) +
                " is not 0 <= minimum <= maximum <= 65535");
        return false;
    }
    layout_ = layout;
    name_ = std::move(name);
    twoChannels_ = two;
    highChannelOffset_ = high;
    channelOffset_ = offset;
    minimum_ = minimum;
    maximum_ = maximum;
    reverse_ = reverse;
    grandMasterControlled_ = grandMaster;
    place();
    return true;
}

// Built twice where the compiler can: for processors with AVX2 and for any x86-64; the
// loader picks the one the processor runs. Not in sanitizer builds: the loader runs the
// picker before the sanitizer's run-time exists, and the instrumented picker crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
[[gnu::target_clones("avx2", "default")]]
#endif
void FaderRender::addRun8(const common::DmxFrame& values, common::RenderBuffer& buffer,
                          common::Level k, int32_t count) const {
    // The same arithmetic as add8(), 16 channels at a time in vector lanes (the
    // compiler's vector extensions: plain SIMD instructions on any target), then the
    // rest channel by channel.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Lanes = int32_t __attribute__((vector_size(64)));
    using UnsignedLanes = uint32_t __attribute__((vector_size(64)));
    constexpr int32_t BLOCK = 16;
    // Both frames are indexed from the run's first channel, so element i belongs to the fader on
    // channel at + i.
    uint8_t* out = buffer.values.data() + at;
    const uint8_t* in = values.data() + at;
    const int32_t low = outLow, high = outHigh, floor = minimum;
    int32_t i = 0;
    // Whole blocks of 16 come first: count 37 gives two blocks and leaves 5 channels for the loop
    // below.
    for (; i + BLOCK <= count; i += BLOCK) {
        Bytes currentBytes, storedBytes;
        std::memcpy(&currentBytes, out + i, sizeof currentBytes);
        std::memcpy(&storedBytes, in + i, sizeof storedBytes);
        // Widened to 32-bit lanes so that a stored value below the minimum gives a negative
        // difference instead of wrapping.
        const Lanes current = __builtin_convertvector(currentBytes, Lanes);
        const Lanes stored = __builtin_convertvector(storedBytes, Lanes);
        // scaleByLevel: the product in unsigned 32 bits, then an arithmetic shift.
        const Lanes scaled =
            reinterpret_cast<Lanes>(reinterpret_cast<UnsignedLanes>(stored - floor) *
                                    static_cast<uint32_t>(k)) >>
            common::LEVEL_SHIFT;
        // As in added(): the larger of current and minimum plus the scaled difference, followed by
        // the two clamps of limited().
        Lanes v = (current > floor ? current : floor) + scaled;
        v = v < low ? low : v;
        v = v > high ? high : v;
        // After the clamps every lane lies within outLow..outHigh, at most 255 for a one-channel
        // fader, so narrowing loses nothing.
        const Bytes result = __builtin_convertvector(v, Bytes);
        std::memcpy(out + i, &result, sizeof result);
    }
    for (; i < count; ++i) {
        const int32_t current = out[i];
        const int32_t v =
            (current > floor ? current : floor) + common::scaleByLevel(in[i] - floor, k);
        out[i] = static_cast<uint8_t>(v < low ? low : (v > high ? high : v));
    }
}

}  // namespace j4::show
