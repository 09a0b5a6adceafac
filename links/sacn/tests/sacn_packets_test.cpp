// The sACN data packet byte by byte for one source, the layer lengths for every size
// of universe, the multicast groups and where a long source name is cut.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>
#include <vector>

#include "links/sacn/sacn_packets.h"
#include "links/sender/interface_address.h"

namespace j4::links {
namespace {

// Appends one byte at a time (g++ 12 warns wrongly on a range insert into a vector).
template <class Range>
void append(std::vector<uint8_t>& to, const Range& bytes) {
    for (uint8_t b : bytes) to.push_back(b);
}

const Cid CID = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x48,
                 0x89, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10};

TEST(SacnPackets, HeaderOfAThreeChannelPacketIsExact) {
    std::vector<uint8_t> packet(SACN_MAX_SIZE, 0xEE);
    const size_t size =
        writeSacnHeader(packet.data(), {CID, "Desk", 150}, 0x0102, 0xFE, SACN_STREAM_TERMINATED, 3);
    ASSERT_EQ(size, 129u);
    std::vector<uint8_t> expected = {
        0x00, 0x10, 0x00, 0x00, 'A', 'S', 'C', '-',  'E',
        '1',  '.',  '1',  '7',  0,   0,   0,   0x70, 129 - 16,  // root flags and length
        0x00, 0x00, 0x00, 0x04};                                // root vector: data
    append(expected, CID);
    const std::vector<uint8_t> framing = {0x70, 129 - 38, 0x00, 0x00, 0x00, 0x02};
    append(expected, framing);
    std::vector<uint8_t> name(SOURCE_NAME_BYTES, 0);
    name[0] = 'D', name[1] = 'e', name[2] = 's', name[3] = 'k';
    append(expected, name);
    const std::vector<uint8_t> rest = {
        150,         // priority
        0x00, 0x00,  // synchronisation universe
        0xFE,        // sequence
        0x40,        // options: stream terminated
        0x01, 0x02,  // universe
        0x70, 129 - 115, 0x02, 0xa1, 0x00,
        0x00, 0x00,      0x01, 0x00, 0x04,  // property values: start code and 3 levels
        0x00};                              // start code
    append(expected, rest);
    ASSERT_EQ(expected.size(), SACN_HEADER_SIZE);
    EXPECT_EQ(std::vector<uint8_t>(packet.begin(), packet.begin() + SACN_HEADER_SIZE), expected);
    EXPECT_EQ(packet[SACN_HEADER_SIZE], 0xEE) << "the levels are the caller's";
}

TEST(SacnPackets, LayerLengthsFollowTheLevelCount) {
    for (int length : {0, 1, 32, 511, 512}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> p(SACN_MAX_SIZE);
        const size_t size = writeSacnHeader(p.data(), {CID, "x", 100}, 1, 0, 0, length);
        EXPECT_EQ(size, SACN_HEADER_SIZE + length);
        const auto field = [&](size_t at) { return (p[at] << 8) | p[at + 1]; };
        EXPECT_EQ(field(16), 0x7000 | (size - 16));
        EXPECT_EQ(field(38), 0x7000 | (size - 38));
        EXPECT_EQ(field(115), 0x7000 | (size - 115));
        EXPECT_EQ(field(123), length + 1);
    }
}

TEST(SacnPackets, GroupsAndSourceNames) {
    const std::pair<uint16_t, const char*> groups[] = {
        {1, "239.255.0.1"}, {256, "239.255.1.0"}, {63999, "239.255.249.255"}};
    for (const auto& [universe, text] : groups) EXPECT_EQ(ipv4Text(sacnGroup(universe)), text);

    const std::string e = "\xc3\xa9";  // two bytes of UTF-8
    const std::pair<std::string, std::string> names[] = {
        {"Corvanta J4", "Corvanta J4"},
        {std::string(70, 'a'), std::string(63, 'a')},
        // 62 bytes and a character of two: the whole character does not fit.
        {std::string(62, 'a') + e, std::string(62, 'a')},
        {std::string(61, 'a') + e + "b", std::string(61, 'a') + e},
    };
    for (const auto& [name, prefix] : names) EXPECT_EQ(sourceNamePrefix(name), prefix);
}

}  // namespace
}  // namespace j4::links
