#include "links/ola/ola_stream_encoder.h"

#include <cstring>
#include <string_view>

namespace j4::links {

namespace {

constexpr uint32_t PROTOCOL_VERSION = 1;
constexpr uint32_t SIZE_MASK = 0x0fffffff;
constexpr uint64_t STREAM_REQUEST = 10;
constexpr std::string_view METHOD = "StreamDmxData";
constexpr size_t HEADER_SIZE = 4;

// A field's key: its number and wire type (0 a varint, 2 length-delimited).
constexpr uint8_t varintKey(int field) {
    return static_cast<uint8_t>(field << 3);
}
constexpr uint8_t bytesKey(int field) {
    return static_cast<uint8_t>(field << 3 | 2);
}

constexpr size_t varintSize(uint64_t v) {
    size_t n = 1;
    for (; v >= 0x80; v >>= 7) ++n;
    return n;
}

// An int32 field holds a negative value as its 64-bit two's complement, so a universe
// above 2^31 (a negative int32 to olad) takes ten bytes, as olad's own clients write it.
constexpr uint64_t int32Varint(uint32_t value) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)));
}

constexpr size_t dmxDataSize(uint32_t universe, size_t levels, std::optional<uint8_t> priority) {
    return 1 + varintSize(int32Varint(universe)) + 1 + varintSize(levels) + levels +
           (priority ? 1 + varintSize(*priority) : 0);
}

constexpr size_t rpcMessageSize(uint32_t id, size_t dmxData) {
    return 1 + varintSize(STREAM_REQUEST) + 1 + varintSize(id) + 1 + varintSize(METHOD.size()) +
           METHOD.size() + 1 + varintSize(dmxData) + dmxData;
}

static_assert(HEADER_SIZE + rpcMessageSize(0xffffffff,
                                           dmxDataSize(0xffffffff, OLA_STREAM_MAX_LEVELS, 0xff)) ==
              OLA_STREAM_MESSAGE_MAX);

// Appends to memory already known to be large enough.
class Writer {
  public:
    explicit Writer(uint8_t* at) : at_(at) {}
    void byte(uint8_t b) { *at_++ = b; }
    void varint(uint64_t v) {
        for (; v >= 0x80; v >>= 7) byte(static_cast<uint8_t>(v | 0x80));
        byte(static_cast<uint8_t>(v));
    }
    void bytes(const void* from, size_t n) {
        if (n > 0) std::memcpy(at_, from, n);
        at_ += n;
    }

  private:
    uint8_t* at_;
};

}  // namespace

size_t encodeOlaStreamDmx(const OlaDmxMessage& message, std::span<uint8_t> out) {
    if (message.levels.size() > OLA_STREAM_MAX_LEVELS) return 0;
    const size_t dmxData = dmxDataSize(message.universe, message.levels.size(), message.priority);
    const size_t rpcMessage = rpcMessageSize(message.id, dmxData);
    if (out.size() < HEADER_SIZE + rpcMessage) return 0;

    Writer w(out.data());
    // olad reads the header as a 32-bit number in its own byte order, as its clients
    // write it: a local olad shares ours.
    const uint32_t header =
        PROTOCOL_VERSION << 28 | (static_cast<uint32_t>(rpcMessage) & SIZE_MASK);
    w.bytes(&header, sizeof header);

    w.byte(varintKey(1));  // type
    w.varint(STREAM_REQUEST);
    w.byte(varintKey(2));  // id
    w.varint(message.id);
    w.byte(bytesKey(3));  // name: the method olad calls
    w.varint(METHOD.size());
    w.bytes(METHOD.data(), METHOD.size());
    w.byte(bytesKey(4));  // buffer: the DmxData
    w.varint(dmxData);

    w.byte(varintKey(1));  // universe
    w.varint(int32Varint(message.universe));
    w.byte(bytesKey(2));  // data
    w.varint(message.levels.size());
    w.bytes(message.levels.data(), message.levels.size());
    if (message.priority) {
        w.byte(varintKey(3));
        w.varint(*message.priority);
    }
    return HEADER_SIZE + rpcMessage;
}

}  // namespace j4::links
