#pragma once
// The bytes of one message on olad's RPC stream that hands a universe's levels to olad:
// a 4-byte header (protocol version 1 in the top 4 bits, the size of what follows in the
// low 28), then an RpcMessage {type STREAM_REQUEST, id, name "StreamDmxData", buffer}
// in protocol-buffer encoding, its buffer a DmxData {universe, data, priority}. olad
// never answers a streamed call, so nothing here reads.
//
// Written by hand (varints and length-delimited fields) so the OLA output's thread
// sends a frame without building a message object or a string: the caller owns the
// memory, sized once by OLA_STREAM_MESSAGE_MAX.
//
// Threads: any; pure, allocates nothing.
// Failure: 0 bytes when the levels are longer than a universe or `out` is too small for
// the message; `out` is then left as it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace j4::links {

// The most levels a message carries: one universe.
inline constexpr size_t OLA_STREAM_MAX_LEVELS = 512;
// The longest message: 4 header bytes, the RpcMessage's type (2), id (up to 6), name
// (15) and buffer key and length (3), and the DmxData's universe (up to 11: a universe
// above 2^31 is a negative int32, sign-extended to ten varint bytes), data key and
// length (3), 512 levels and priority (up to 3).
inline constexpr size_t OLA_STREAM_MESSAGE_MAX = 559;
// What a message adds to its levels at most.
inline constexpr size_t OLA_STREAM_OVERHEAD_MAX = OLA_STREAM_MESSAGE_MAX - OLA_STREAM_MAX_LEVELS;

struct OlaDmxMessage {
    uint32_t id = 0;  // the RPC's sequence number; olad does not answer streamed calls
    uint32_t universe = 0;
    std::span<const uint8_t> levels;
    std::optional<uint8_t> priority;  // absent: olad takes its default
};

// Writes `message` at the start of `out`: the number of bytes written, or 0.
[[nodiscard]] size_t encodeOlaStreamDmx(const OlaDmxMessage& message, std::span<uint8_t> out);

}  // namespace j4::links
