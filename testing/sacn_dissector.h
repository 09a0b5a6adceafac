#pragma once
// Reading sACN captures with Wireshark's ACN dissector: it is a heuristic dissector of
// UDP that is off by default and shows levels only when asked to.

#include <cctype>
#include <string>
#include <vector>

namespace j4::testing {

// UDP port of sACN, and the options a UdpCapture of it reads the file with.
inline constexpr int SACN_CAPTURE_PORT = 5568;
inline std::vector<std::string> sacnReadOptions() {
    return {"--enable-heuristic",
            "acn",
            "-o",
            "acn.dmx_enable:TRUE",
            "-o",
            "acn.dmx_display_zeros:TRUE",
            "-o",
            "acn.dmx_display_leading_zeros:TRUE"};
}

// The levels of the field acn.dmx.data as upper-case hex without spaces. The dissector
// writes a line of column numbers, then rows such as "001-020: 00 1F 3E ... | 36 55 ...",
// the lines joined by commas.
inline std::string dissectedSacnLevels(const std::string& field) {
    std::string levels;
    const size_t rows = field.find(',');
    if (rows == std::string::npos) return levels;
    for (size_t i = rows; i < field.size(); ++i) {
        if (field[i] == ',') i = field.find(':', i);  // past the row's label
        if (i == std::string::npos) break;
        if (std::isxdigit(static_cast<unsigned char>(field[i]))) levels += field[i];
    }
    return levels;
}

}  // namespace j4::testing
