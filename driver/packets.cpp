/*
 * Lays out the bytes of the packets the driver sends to an interface and reads the timecode out of
 * its status packets. The module also fills the millisecond tables that the clock steps through.
 * transportPacket turns a millisecond time into two-digit hh:mm:ss:ff fields. decodeTimecode masks
 * and range-checks each of the eight digits before converting them to seconds of the day and a
 * frame index. frameMilliseconds and framesPerSecond interpret the rate bits, and decodeTimecode
 * guarantees a frame index the tables can take.
 */
#include "driver/packets.h"

#include "common/clock_rules.h"

namespace j4::driver {

namespace {
// These are the highest tens and units digits of hh, mm, ss and ff in turn. An hours value such as
// 29 passes here and is refused later by the hours > 23 check.
constexpr uint8_t MAX_TIMECODE_DIGITS[8] = {2, 9, 5, 9, 5, 9, 2, 9};
}  // namespace

const std::array<int32_t, 30> OFFSET30 = common::frameOffsets<30>();
const std::array<int32_t, 24> OFFSET24 = common::frameOffsets<24>();
const std::array<int32_t, 30> INC30 = common::FRAME_STEPS;
const std::array<int32_t, 24> INC24 = common::frameSteps<24>();
const std::array<int32_t, 30> INC2997 = [] {
    std::array<int32_t, 30> steps{};
    // The steps telescope to 30 × 1001 / 30 = 1001. The first ones are 33, 33 and 34 (33 − 0, 66 −
    // 33, 100 − 66).
    for (int n = 0; n < 30; ++n) steps[n] = (n + 1) * 1001 / 30 - n * 1001 / 30;
    return steps;
}();

VendorRequestBytes cpuResetRequest(uint16_t cpuRegister, bool hold) {
    // The register is written little-endian in bytes 2-3 and the hold flag in byte 9. The
    // simulated device accepts only exactly this shape.
    return {0xA0,
            0,
            static_cast<uint8_t>(cpuRegister & 0xFF),
            static_cast<uint8_t>(cpuRegister >> 8),
            0,
            0,
            1,
            0,
            0,
            static_cast<uint8_t>(hold ? 1 : 0)};
}

Packet dataHeaderPacket() {
    Packet p{};
    p[0] = 1;
    return p;
}

TransportPacket transportPacket(int32_t timeMs, int32_t mode, int32_t state, int32_t rateCode) {
    TransportPacket p{};
    p[0] = 2;
    // A mode of 1 puts 2 in byte 1, which the simulated device reads as following external
    // timecode.
    p[1] = mode == 1 ? 2 : 1;
    p[2] = state == 0 ? 3 : state == 2 ? 4 : (mode == 2 ? 3 : 0);
    // Negative times clamp to zero, and hours wrap modulo 24.
    const int32_t t = timeMs < 0 ? 0 : timeMs;
    const int32_t hours = t / 3'600'000 % 24;
    const int32_t minutes = t % 3'600'000 / 60'000;
    const int32_t seconds = t % 60'000 / 1000;
    const int32_t m = t % 1000;
    const int32_t rest = m % 100;
    // Frames are counted at 30 a second: three per 100 ms, plus 0, 1 or 2 from the remainder. For
    // example, m = 567 gives 15 + 2 = 17.
    const int32_t frames = 3 * (m / 100) + (rest < 33 ? 0 : rest < 67 ? 1 : 2);
    const int32_t fields[4] = {hours, minutes, seconds, frames};
    for (int i = 0; i < 4; ++i) {
        // Each field becomes a tens byte and a units byte, from byte 3 through byte 10.
        p[3 + 2 * i] = static_cast<uint8_t>(fields[i] / 10);
        p[4 + 2 * i] = static_cast<uint8_t>(fields[i] % 10);
    }
    p[11] = static_cast<uint8_t>(rateCode);
    return p;
}

Packet configPacket(const std::array<uint8_t, 4>& blocks, int32_t inputBase) {
    Packet p{};
    p[0] = 3;
    for (int i = 0; i < 4; ++i) p[1 + i] = blocks[i];
    // The input base goes big-endian into bytes 5-6.
    p[5] = static_cast<uint8_t>((inputBase >> 8) & 0xFF);
    p[6] = static_cast<uint8_t>(inputBase & 0xFF);
    return p;
}

int framesPerSecond(uint8_t flags) {
    switch (flags & FLAG_RATE_MASK) {
        case FLAG_RATE_25:
            return 25;
        case FLAG_RATE_24:
            return 24;
        default:
            return 30;
    }
}

// frameIndex must be below the rate's frame count, or the table lookup runs past its end.
int32_t frameMilliseconds(uint8_t flags, int32_t frameIndex) {
    switch (flags & FLAG_RATE_MASK) {
        case FLAG_RATE_25:
            return 40 * frameIndex;
        case FLAG_RATE_24:
            return OFFSET24[frameIndex];
        default:
            return OFFSET30[frameIndex];
    }
}

std::optional<Timecode> decodeTimecode(const Packet& s) {
    if (!(s[0] & FLAG_TIMECODE) || (s[1] & STATUS_SKIP_TIMECODE)) return std::nullopt;
    // Each mask keeps only the bits that digit's position can use, before the range check.
    static constexpr uint8_t MASKS[8] = {0x03, 0x0F, 0x07, 0x0F, 0x07, 0x0F, 0x03, 0x0F};
    uint8_t d[8];
    for (int i = 0; i < 8; ++i) {
        d[i] = s[2 + i] & MASKS[i];
        if (d[i] > MAX_TIMECODE_DIGITS[i]) return std::nullopt;
    }
    const int hours = 10 * d[0] + d[1];
    const int frame = 10 * d[6] + d[7];
    // For example, frame digits 2 and 4 at 24 fps give 24, which is not below 24 and is refused.
    if (hours > 23 || frame >= framesPerSecond(s[0])) return std::nullopt;
    Timecode tc;
    tc.flags = s[0];
    // For example, 01:23:45 gives 3600 + 1200 + 180 + 40 + 5 = 5025 seconds.
    tc.seconds = 3600 * hours + 600 * d[2] + 60 * d[3] + 10 * d[4] + d[5];
    tc.frameIndex = frame;
    return tc;
}

void encodeTimecodeDigits(Packet& s, int hours, int minutes, int seconds, int frames) {
    const int fields[4] = {hours, minutes, seconds, frames};
    for (int i = 0; i < 4; ++i) {
        // The digits are written at bytes 2-9, the same layout decodeTimecode reads.
        s[2 + 2 * i] = static_cast<uint8_t>(fields[i] / 10);
        s[3 + 2 * i] = static_cast<uint8_t>(fields[i] % 10);
    }
}

}  // namespace j4::driver
