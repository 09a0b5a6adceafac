#pragma once
// The sACN (E1.31) data packet the sACN output sends: the root layer (the source's CID),
// the framing layer (source name, priority, sequence number, options, universe) and the
// DMP layer (start code 0 and the levels). UDP port 5568; multicast to the universe's
// group 239.255.hi.lo.
//
// Threads: plain functions; the sender thread writes into its own buffers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace j4::links {

inline constexpr uint16_t SACN_PORT = 5568;
inline constexpr size_t SACN_HEADER_SIZE = 126;
inline constexpr size_t SACN_MAX_SIZE = SACN_HEADER_SIZE + 512;
inline constexpr size_t CID_BYTES = 16;
// The source name field holds 63 bytes of UTF-8 and a terminating zero.
inline constexpr size_t SOURCE_NAME_BYTES = 64;
inline constexpr uint8_t SACN_MAX_PRIORITY = 200;
inline constexpr uint8_t SACN_DEFAULT_PRIORITY = 100;
inline constexpr long SACN_LOWEST_UNIVERSE = 1;
inline constexpr long SACN_HIGHEST_UNIVERSE = 63999;
// The options bit that tells receivers this source stops sending the universe.
inline constexpr uint8_t SACN_STREAM_TERMINATED = 0x40;
// Offsets of the fields a round changes, and of the levels.
inline constexpr size_t SACN_PRIORITY_OFFSET = 108;
inline constexpr size_t SACN_SEQUENCE_OFFSET = 111;
inline constexpr size_t SACN_OPTIONS_OFFSET = 112;
inline constexpr size_t SACN_UNIVERSE_OFFSET = 113;

using Cid = std::array<uint8_t, CID_BYTES>;

// What identifies the source in every packet.
struct SacnSource {
    Cid cid{};
    std::string_view name;  // cut to 63 bytes
    uint8_t priority = SACN_DEFAULT_PRIORITY;
};

// Writes the whole header of a packet carrying `length` levels (0..512) of `universe`
// and returns the packet's size (126 + length); the caller copies the levels to
// packet + SACN_HEADER_SIZE.
size_t writeSacnHeader(uint8_t* packet, const SacnSource& source, uint16_t universe,
                       uint8_t sequence, uint8_t options, int length);

// The multicast group of a universe, 239.255.hi.lo (network byte order).
uint32_t sacnGroup(uint16_t universe);

// The longest prefix of `name` of at most 63 bytes that does not cut a UTF-8 character.
std::string_view sourceNamePrefix(std::string_view name);

}  // namespace j4::links
