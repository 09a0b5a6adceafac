#include "links/sacn/sacn_packets.h"

#include <arpa/inet.h>

#include <cstring>

namespace j4::links {

namespace {

constexpr uint8_t ACN_IDENTIFIER[12] = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
constexpr uint32_t VECTOR_ROOT_DATA = 0x00000004;
constexpr uint32_t VECTOR_FRAMING_DATA = 0x00000002;
constexpr uint8_t VECTOR_DMP_SET_PROPERTY = 0x02;
// Address type and data type of the DMP layer: one-byte values, a range of addresses.
constexpr uint8_t DMP_ADDRESS_AND_DATA_TYPE = 0xa1;

void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void put32(uint8_t* p, uint32_t v) {
    put16(p, v >> 16);
    put16(p + 2, v);
}

// The flags (0x7) and the length of a layer that starts at `offset` of a packet of
// `size` bytes.
void putLayerLength(uint8_t* packet, size_t offset, size_t size) {
    put16(packet + offset, 0x7000u | static_cast<uint32_t>(size - offset));
}

}  // namespace

std::string_view sourceNamePrefix(std::string_view name) {
    size_t n = std::min(name.size(), SOURCE_NAME_BYTES - 1);
    // Back up over continuation bytes so that no character is cut.
    if (n < name.size())
        while (n > 0 && (static_cast<uint8_t>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}

size_t writeSacnHeader(uint8_t* packet, const SacnSource& source, uint16_t universe,
                       uint8_t sequence, uint8_t options, int length) {
    const size_t size = SACN_HEADER_SIZE + static_cast<size_t>(length);
    // Root layer.
    put16(packet, 0x0010);  // preamble size
    put16(packet + 2, 0);   // postamble size
    std::memcpy(packet + 4, ACN_IDENTIFIER, sizeof ACN_IDENTIFIER);
    putLayerLength(packet, 16, size);
    put32(packet + 18, VECTOR_ROOT_DATA);
    std::memcpy(packet + 22, source.cid.data(), CID_BYTES);
    // Framing layer.
    putLayerLength(packet, 38, size);
    put32(packet + 40, VECTOR_FRAMING_DATA);
    const std::string_view name = sourceNamePrefix(source.name);
    std::memset(packet + 44, 0, SOURCE_NAME_BYTES);
    std::memcpy(packet + 44, name.data(), name.size());
    packet[SACN_PRIORITY_OFFSET] = source.priority;
    put16(packet + 109, 0);  // no synchronisation universe
    packet[SACN_SEQUENCE_OFFSET] = sequence;
    packet[SACN_OPTIONS_OFFSET] = options;
    put16(packet + SACN_UNIVERSE_OFFSET, universe);
    // DMP layer.
    putLayerLength(packet, 115, size);
    packet[117] = VECTOR_DMP_SET_PROPERTY;
    packet[118] = DMP_ADDRESS_AND_DATA_TYPE;
    put16(packet + 119, 0);                                  // first address
    put16(packet + 121, 1);                                  // address increment
    put16(packet + 123, static_cast<uint32_t>(length + 1));  // the start code and the levels
    packet[125] = 0;                                         // start code: levels
    return size;
}

uint32_t sacnGroup(uint16_t universe) {
    return htonl((239u << 24) | (255u << 16) | universe);
}

}  // namespace j4::links
