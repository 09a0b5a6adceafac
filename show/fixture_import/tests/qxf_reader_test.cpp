// The reader of fixture definitions: a well-formed file comes out whole, and every kind
// of malformed or hostile input is refused with its reason and no crash.
#include <gtest/gtest.h>

#include <string>

#include "show/fixture_import/fixture_limits.h"
#include "show/fixture_import/qxf_reader.h"

namespace j4::show::fixture_import {
namespace {

// J4_FIXTURE_TEST_DIR must expand to a string literal, joined by adjacent-literal concatenation.
const std::string FIXTURES = J4_FIXTURE_TEST_DIR "/fixtures/";

// A fixture around the given channels and modes.
std::string fixtureXml(const std::string& body, const std::string& maker = "Maker",
                       const std::string& model = "Model") {
    // Maker and model go in unescaped. This lets cases pass blank names and entity references.
    return "<?xml version=\"1.0\"?><FixtureDefinition "
           "xmlns=\"http://www.qlcplus.org/FixtureDefinition\"><Manufacturer>" +
           maker + "</Manufacturer><Model>" + model + "</Model>" + body + "</FixtureDefinition>";
}

// A minimal mode mapping offset 0 to channel A. Cases append it so they do not stop at the
// missing-mode check.
const std::string ONE_MODE = "<Mode Name=\"M\"><Channel Number=\"0\">A</Channel></Mode>";

// Zero times gives an empty string. The reserve avoids regrowth for the large repeat counts.
std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(QxfReader, ReadsTheMovingHeadWhole) {
    const ReadResult r = readFixtureFile(FIXTURES + "moving_head_16bit.qxf");
    ASSERT_TRUE(r.fixture) << r.refusal.detail;
    const FixtureDefinition& f = *r.fixture;
    EXPECT_EQ(f.manufacturer, "Testworks");
    EXPECT_EQ(f.model, "Spot 575/16");
    ASSERT_EQ(f.channels.size(), 10u);
    EXPECT_EQ(f.channels[1].preset, "PositionPanFine");
    // Lookup by name, which the test expects to return null when absent.
    const ChannelDefinition* gobo = f.channel("Gobo wheel");
    ASSERT_NE(gobo, nullptr);
    EXPECT_EQ(gobo->group, "Gobo");
    ASSERT_EQ(gobo->capabilities.size(), 3u);
    EXPECT_EQ(gobo->capabilities[1].min, 8);
    EXPECT_EQ(gobo->capabilities[1].max, 15);
    EXPECT_EQ(gobo->capabilities[2].text, "Star");  // surrounding white space trimmed
    ASSERT_EQ(f.modes.size(), 2u);
    EXPECT_EQ(f.modes[1].name, "Basic");
    ASSERT_EQ(f.modes[1].slots.size(), 4u);
    // The fourth slot of Basic is Dimmer at offset 3, matching "fader 3 gm Dimmer" in the
    // converter test.
    EXPECT_EQ(f.modes[1].slots[3].channel, "Dimmer");
    EXPECT_EQ(f.modes[1].slots[3].offset, 3);
}

TEST(QxfReader, ReadsAliasesOfAModeSwitch) {
    const ReadResult r = readFixtureFile(FIXTURES + "mode_switch.qxf");
    ASSERT_TRUE(r.fixture) << r.refusal.detail;
    const ChannelDefinition* function = r.fixture->channel("Function");
    ASSERT_NE(function, nullptr);
    ASSERT_EQ(function->capabilities.size(), 3u);
    EXPECT_EQ(function->capabilities[1].text, "Macro mode");
    // This is the alias that makes page 100 of mode Full a Macros select in place of the Effect
    // fader.
    ASSERT_EQ(function->capabilities[1].aliases.size(), 2u);
    EXPECT_EQ(function->capabilities[1].aliases[0].mode, "Full");
    EXPECT_EQ(function->capabilities[1].aliases[0].channel, "Effect");
    EXPECT_EQ(function->capabilities[1].aliases[0].with, "Macros");
}

TEST(QxfReader, RefusesMalformedAndHostileInput) {
    // Left open on purpose. Each case closes it after its capabilities.
    const std::string channelA = "<Channel Name=\"A\"><Group Byte=\"0\">Effect</Group>";
    // One byte past the text limit.
    const std::string bigText(MAX_TEXT_BYTES + 1, 'x');
    struct Case {
        const char* what;
        std::string xml;
        SkipReason reason;
    } cases[] = {
        {"empty input", "", SkipReason::MalformedXml},
        {"not XML", "Manufacturer: Maker", SkipReason::MalformedXml},
        {"unclosed element", "<FixtureDefinition><Manufacturer>M", SkipReason::MalformedXml},
        {"cut short", fixtureXml(ONE_MODE).substr(0, 120), SkipReason::MalformedXml},
        {"another document", "<Workspace><Engine/></Workspace>", SkipReason::NotAFixture},
        {"no manufacturer", "<FixtureDefinition><Model>M</Model></FixtureDefinition>",
         SkipReason::MissingName},
        {"blank model", fixtureXml("<Channel Name=\"A\"/>" + ONE_MODE, "Maker", "  "),
         SkipReason::MissingName},
        {"channel without a name", fixtureXml("<Channel/>" + ONE_MODE), SkipReason::MissingName},
        {"duplicate channel", fixtureXml("<Channel Name=\"A\"/><Channel Name=\"A\"/>" + ONE_MODE),
         SkipReason::DuplicateChannel},
        {"range above 255",
         fixtureXml(channelA + "<Capability Min=\"0\" Max=\"256\">x</Capability></Channel>" +
                    ONE_MODE),
         SkipReason::BadRange},
        {"negative range",
         fixtureXml(channelA + "<Capability Min=\"-1\" Max=\"10\">x</Capability></Channel>" +
                    ONE_MODE),
         SkipReason::BadRange},
        {"min above max",
         fixtureXml(channelA + "<Capability Min=\"20\" Max=\"10\">x</Capability></Channel>" +
                    ONE_MODE),
         SkipReason::BadRange},
        {"range not a number",
         fixtureXml(channelA + "<Capability Min=\"0x10\" Max=\"20\">x</Capability></Channel>" +
                    ONE_MODE),
         SkipReason::BadRange},
        {"range missing",
         fixtureXml(channelA + "<Capability Max=\"20\">x</Capability></Channel>" + ONE_MODE),
         SkipReason::BadRange},
        {"range beyond int",
         fixtureXml(channelA +
                    "<Capability Min=\"0\" Max=\"99999999999\">x</Capability></Channel>" +
                    ONE_MODE),
         SkipReason::BadRange},
        {"no mode", fixtureXml("<Channel Name=\"A\"/>"), SkipReason::NoModes},
        {"duplicate mode", fixtureXml("<Channel Name=\"A\"/>" + ONE_MODE + ONE_MODE),
         SkipReason::DuplicateMode},
        {"too many channels",
         fixtureXml(repeated("<Channel Name=\"A\"/>", MAX_CHANNELS + 1) + ONE_MODE),
         SkipReason::TooLarge},
        {"too many capabilities",
         fixtureXml(
             channelA +
             repeated("<Capability Min=\"0\" Max=\"0\">x</Capability>", MAX_CAPABILITIES + 1) +
             "</Channel>" + ONE_MODE),
         SkipReason::TooLarge},
        {"too many modes",
         fixtureXml("<Channel Name=\"A\"/>" +
                    repeated("<Mode><Channel>A</Channel></Mode>", MAX_MODES + 1)),
         SkipReason::TooLarge},
        {"absurd name", fixtureXml("<Channel Name=\"" + bigText + "\"/>" + ONE_MODE),
         SkipReason::TooLarge},
        {"absurd file", std::string(MAX_FILE_BYTES + 1, ' '), SkipReason::TooLarge},
    };
    // EXPECT rather than ASSERT, so every case runs even after one fails.
    for (const Case& c : cases) {
        const ReadResult r = readFixture(c.xml);
        EXPECT_FALSE(r.fixture) << c.what;
        // "too many channels" repeats the name A and "absurd file" is only spaces. Both expect
        // TooLarge, so the size limits are reported before duplicates or bad XML.
        EXPECT_EQ(r.refusal.reason, c.reason) << c.what << ": " << r.refusal.detail;
        EXPECT_FALSE(r.refusal.detail.empty()) << c.what;
    }
}

// The declared entities would grow: b is 15 copies of the 16-byte a, 240 bytes, and four of them
// make 960.
TEST(QxfReader, EntitiesOfTheFileAreNeverExpanded) {
    // A document type with an entity that would grow without bound if expanded.
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE FixtureDefinition [<!ENTITY a "
        "\"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
        fixtureXml("<Channel Name=\"A\"/>" + ONE_MODE, "&b;&b;&b;&b;").substr(21);
    // substr(21) drops fixtureXml's own 21-byte XML declaration, so the DOCTYPE follows the one
    // declaration above.
    const ReadResult r = readFixture(xml);
    // Either a refusal or a manufacturer under 100 bytes passes. 960 expanded bytes would not.
    if (r.fixture) {
        EXPECT_LT(r.fixture->manufacturer.size(), 100u);
    }
}

TEST(QxfReader, AMissingFileIsRefused) {
    const ReadResult r = readFixtureFile(FIXTURES + "no_such_fixture.qxf");
    EXPECT_FALSE(r.fixture);
    // A missing file is Unreadable, apart from the MalformedXml of bad content.
    EXPECT_EQ(r.refusal.reason, SkipReason::Unreadable);
}

}  // namespace
}  // namespace j4::show::fixture_import
