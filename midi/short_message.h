#pragma once
// One short MIDI message as the library reports it: a status byte, up to two data bytes
// and the time it arrived in milliseconds since its port was started. Messages with one
// data byte (program change, channel pressure, song select, quarter frame) and none
// (tune request, real-time bytes) carry zeros in the unused bytes.
//
// The packed form puts the status in bits 0-7, the first data byte in bits 8-15 and the
// second in bits 16-23: the layout clients of the flat C interface read.

#include <cstdint>

#include "midi/midivane.h"

namespace j4::midi {

struct ShortMessage {
    uint8_t status = 0;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    uint32_t timeMs = 0;

    uint32_t packed() const {
        return uint32_t(status) | uint32_t(byte1) << 8 | uint32_t(byte2) << 16;
    }
    friend bool operator==(const ShortMessage&, const ShortMessage&) = default;
};

inline bool isStatusByte(uint8_t b) {
    return (b & 0x80) != 0;
}
inline bool isRealTime(uint8_t status) {
    return status >= 0xF8;
}

// How many data bytes follow `status` in a short message; -1 for bytes that do not
// start one (data bytes, SysEx start and end, the undefined 0xF4 and 0xF5).
MIDIVANE_API int dataLength(uint8_t status);

}  // namespace j4::midi
