/*
 * Reads a fixture XML text into a FixtureDefinition through nested readers, one per element kind.
 * readDefinition reads the header fields, then every Channel, then every Mode, each through
 * readUnique, which counts the children before reading any and rejects repeated names. Any failed
 * check calls refuse, which throws a Refused carrying the reason. Only readFixture catches it, so
 * one bad capability anywhere refuses the whole fixture and no partial definition is returned.
 * readFixtureFile bounds how much of a file it loads, then hands the bytes to readFixture.
 */
#include "show/fixture_import/qxf_reader.h"

#include <charconv>
#include <fstream>
#include <set>

#include <pugixml.hpp>

#include "show/fixture_import/fixture_limits.h"

namespace j4::show::fixture_import {

namespace {

// The refusal carried out of the nested readers below.
struct Refused {
    Refusal refusal;
};

// Throwing lets each reader simply return its value, and every call to refuse is reached from
// readDefinition inside readFixture's try.
[[noreturn]] void refuse(SkipReason reason, std::string detail) {
    throw Refused{{reason, std::move(detail)}};
}

// Strips spaces, tabs, CR and LF at both ends, so "  ab " plus a newline gives "ab", and an empty
// or all-blank text gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// A text of the file, trimmed, refused beyond MAX_TEXT_BYTES.
std::string text(const char* raw, const char* what) {
    // The limit is checked after trimming, so blanks around a text never count against it.
    std::string t = trimmed(raw);
    if (t.size() > MAX_TEXT_BYTES)
        refuse(SkipReason::TooLarge,
               std::string(what) + " longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    return t;
}

// Accepts only a whole decimal int32, because from_chars must consume every byte: "12x", "+12" and
// an empty text give nothing, and so does a value outside int32, while "-3" gives -3.
std::optional<int32_t> number(std::string_view t) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// A missing attribute reads as an empty text and is refused like any other non-number;
// readCapability checks the range itself.
int32_t rangeValue(const pugi::xml_node& capability, const char* attribute,
                   const std::string& channel) {
    const std::string t = trimmed(capability.attribute(attribute).value());
    const auto value = number(t);
    if (!value)
        refuse(SkipReason::BadRange, "channel \"" + channel + "\": capability " + attribute +
                                         " \"" + t + "\" is not a number");
    return *value;
}

// Counts the children of one name, refusing beyond `limit` before any is read.
std::size_t countChildren(const pugi::xml_node& node, const char* name, std::size_t limit,
                          const std::string& what) {
    // Refuses at the first child past `limit`, so a file with millions of children costs at most
    // limit + 1 steps here and nothing is read into memory first.
    std::size_t n = 0;
    for (auto child = node.child(name); child; child = child.next_sibling(name))
        if (++n > limit)
            refuse(SkipReason::TooLarge, what + ": more than " + std::to_string(limit));
    return n;
}

Capability readCapability(const pugi::xml_node& node, const std::string& channel) {
    Capability c;
    c.min = rangeValue(node, "Min", channel);
    c.max = rangeValue(node, "Max", channel);
    // Rejects a negative min, a max above 255 and a reversed pair such as Min 10, Max 5; a
    // single-value range such as 7..7 passes.
    if (c.min < 0 || c.max > 255 || c.min > c.max)
        refuse(SkipReason::BadRange, "channel \"" + channel + "\": capability range " +
                                         std::to_string(c.min) + ".." + std::to_string(c.max) +
                                         " is not inside 0..255");
    c.text = text(node.child_value(), "a capability text");
    c.preset = text(node.attribute("Preset").value(), "a preset name");
    // The count comes first, so an oversized alias list is refused before any alias is read.
    countChildren(node, "Alias", MAX_ALIASES, "channel \"" + channel + "\": aliases");
    for (auto a = node.child("Alias"); a; a = a.next_sibling("Alias"))
        c.aliases.push_back({text(a.attribute("Mode").value(), "an alias mode"),
                             text(a.attribute("Channel").value(), "an alias channel"),
                             text(a.attribute("With").value(), "an alias channel")});
    return c;
}

ChannelDefinition readChannel(const pugi::xml_node& node) {
    ChannelDefinition ch;
    ch.name = text(node.attribute("Name").value(), "a channel name");
    if (ch.name.empty()) refuse(SkipReason::MissingName, "a channel without a name");
    ch.preset = text(node.attribute("Preset").value(), "a preset name");
    if (const auto group = node.child("Group")) {
        ch.group = text(group.child_value(), "a group name");
        // Only a trimmed Byte of exactly "1" gives 1; any other value, or none, gives 0. Without a
        // Group element, both group and byte keep their defaults.
        ch.byte = trimmed(group.attribute("Byte").value()) == "1" ? 1 : 0;
    }
    ch.colour = text(node.child("Colour").child_value(), "a colour name");
    countChildren(node, "Capability", MAX_CAPABILITIES,
                  "channel \"" + ch.name + "\": capabilities");
    for (auto c = node.child("Capability"); c; c = c.next_sibling("Capability"))
        ch.capabilities.push_back(readCapability(c, ch.name));
    return ch;
}

ModeDefinition readMode(const pugi::xml_node& node) {
    ModeDefinition mode;
    mode.name = text(node.attribute("Name").value(), "a mode name");
    const std::size_t slots =
        countChildren(node, "Channel", MAX_MODE_SLOTS, "mode \"" + mode.name + "\": channels");
    mode.slots.reserve(slots);
    // `next` advances for every Channel, numbered or not, so an unnumbered channel takes its place
    // in the list. Three unnumbered channels get offsets 0, 1 and 2, and an unnumbered third after
    // two numbered ones gets 2.
    int32_t next = 0;
    for (auto c = node.child("Channel"); c; c = c.next_sibling("Channel"), ++next) {
        ModeSlot slot;
        slot.channel = text(c.child_value(), "a channel name");
        // The number is checked with the mode (a bad one refuses only the mode); a
        // missing one means the place in the list.
        const auto numberText = trimmed(c.attribute("Number").value());
        if (numberText.empty()) {
            slot.offset = next;
        } else {
            const auto value = number(numberText);
            // -1 marks a number that does not parse. A number that parses is kept unchecked here,
            // and convertMode judges it for its mode alone.
            slot.offset = value ? *value : -1;
        }
        mode.slots.push_back(std::move(slot));
    }
    return mode;
}

// Reads every `element` child with `read` into `out`, refusing more than `limit` of
// them and two of one name.
template <class T, class Read>
void readUnique(const pugi::xml_node& root, const char* element, std::size_t limit, Read read,
                SkipReason duplicate, const std::string& what, std::vector<T>& out) {
    // Counting first bounds the work before any child is read. The duplicate test runs after
    // `read`, so a child that fails its own checks is refused for that reason before its name is
    // compared.
    countChildren(root, element, limit, what + "s");
    std::set<std::string> names;
    for (auto node = root.child(element); node; node = node.next_sibling(element)) {
        T item = read(node);
        // Names compare byte for byte, so "Dimmer" and "dimmer" count as two names.
        if (!names.insert(item.name).second)
            refuse(duplicate, what + " \"" + item.name + "\" is defined twice");
        out.push_back(std::move(item));
    }
}

FixtureDefinition readDefinition(const pugi::xml_node& root) {
    FixtureDefinition f;
    // Type may stay empty. Manufacturer and model are checked before any channel is read, so a
    // nameless fixture is refused without reading its channels.
    f.manufacturer = text(root.child("Manufacturer").child_value(), "the manufacturer");
    f.model = text(root.child("Model").child_value(), "the model");
    f.type = text(root.child("Type").child_value(), "the type");
    if (f.manufacturer.empty()) refuse(SkipReason::MissingName, "no manufacturer");
    if (f.model.empty()) refuse(SkipReason::MissingName, "no model");

    // Modes are not matched against these channels here; convertMode does that for each mode.
    readUnique(root, "Channel", MAX_CHANNELS, readChannel, SkipReason::DuplicateChannel, "channel",
               f.channels);
    readUnique(root, "Mode", MAX_MODES, readMode, SkipReason::DuplicateMode, "mode", f.modes);
    // A fixture with channels but no Mode element is refused; one with modes but no channels
    // passes here.
    if (f.modes.empty()) refuse(SkipReason::NoModes, "the fixture defines no mode");
    return f;
}

}  // namespace

// A linear search that returns the first channel of that name, or nullptr. For a definition read
// here, readUnique keeps names unique, so the first match is the only one.
const ChannelDefinition* FixtureDefinition::channel(std::string_view name) const {
    for (const ChannelDefinition& c : channels)
        if (c.name == name) return &c;
    return nullptr;
}

ReadResult readFixture(std::string_view xml) {
    // Checked before parsing, so an oversized text never reaches pugixml.
    if (xml.size() > MAX_FILE_BYTES)
        return {std::nullopt, {SkipReason::TooLarge, "the file is larger than 4 MiB"}};
    pugi::xml_document doc;
    // Plain parse: no document type declarations, so no entity of the file is ever
    // expanded.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        return {std::nullopt,
                {SkipReason::MalformedXml,
                 std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset)}};
    // doc.child finds only a top-level element of exactly this name; any other root is refused as
    // not a fixture.
    const pugi::xml_node root = doc.child("FixtureDefinition");
    if (!root) return {std::nullopt, {SkipReason::NotAFixture, "no FixtureDefinition element"}};
    // The readers above leave by exception only inside this function, and only for a
    // refusal; the allocation failures of a huge file are refusals too.
    try {
        return {readDefinition(root), {}};
    } catch (const Refused& r) {
        return {std::nullopt, r.refusal};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, {SkipReason::TooLarge, "out of memory"}};
    }
}

ReadResult readFixtureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, {SkipReason::Unreadable, "cannot open " + path}};
    // Read in pieces up to one byte past the limit, so a huge file costs no more than
    // the limit and is still recognised as too large.
    std::string bytes;
    char piece[65536];
    // The loop stops once more than MAX_FILE_BYTES are held, so at most one 64 KiB piece past the
    // limit is read, and readFixture then refuses the text as too large. A short last read at end
    // of file still appends its gcount bytes.
    while (bytes.size() <= MAX_FILE_BYTES && in.read(piece, sizeof piece).gcount() > 0)
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    // Only bad() counts as an error, because the final read at end of file sets failbit and eofbit
    // as a matter of course.
    if (in.bad()) return {std::nullopt, {SkipReason::Unreadable, "cannot read " + path}};
    return readFixture(bytes);
}

}  // namespace j4::show::fixture_import
