#include "show/fixture_import/template_identity.h"

#include <cstdint>

namespace j4::show::fixture_import {

namespace {

// FNV-1a over the key, then a strong final mix (splitmix64's), with a seed per half
// so the two 64-bit halves are independent hashes.
uint64_t hashHalf(uint64_t seed, std::string_view key) {
    uint64_t h = 0xcbf29ce484222325ull ^ seed;
    for (unsigned char c : key) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    h += 0x9e3779b97f4a7c15ull;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

}  // namespace

common::Identity importedTemplateIdentity(std::string_view manufacturer, std::string_view model,
                                          std::string_view mode) {
    // NUL separates the parts: no text of a file holds one, so ("ab", "c") and
    // ("a", "bc") give different keys.
    std::string key = "qxf";
    for (std::string_view part : {manufacturer, model, mode}) {
        key += '\0';
        key += part;
    }
    const uint64_t halves[2] = {hashHalf(0x5a17, key), hashHalf(0xc0ffee, key)};
    common::Identity id;
    for (int i = 0; i < 16; ++i) id.bytes[i] = static_cast<uint8_t>(halves[i / 8] >> (8 * (i % 8)));
    // Stored in file order with the third group little-endian: byte 7 carries the
    // version nibble, byte 8 the variant.
    id.bytes[7] = static_cast<uint8_t>((id.bytes[7] & 0x0F) | 0x80);
    id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3F) | 0x80);
    return id;
}

}  // namespace j4::show::fixture_import
