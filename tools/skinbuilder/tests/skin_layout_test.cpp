// The layout descriptions: the shipped ones decode completely; a broken one is refused
// with the full path of the first bad key, and nothing is decoded half.

#include <gtest/gtest.h>

#include <QJsonArray>

#include "tools/skinbuilder/tests/skin_test_support.h"

namespace j4::tools::skinbuilder {
namespace {

using testing::edited;
using testing::layoutJson;
using testing::SHIPPED_SKINS;

// Runs once for each entry of `SHIPPED_SKINS`, and each entry supplies a layout file and its
// expected name.
class ShippedLayout : public ::testing::TestWithParam<testing::ShippedSkin> {};

TEST_P(ShippedLayout, DecodesWithAWindowThatFitsALaptopScreen) {
    const SkinLayout layout = testing::shippedLayout(GetParam().file);
    EXPECT_EQ(layout.name, QString::fromLatin1(GetParam().name));
    EXPECT_LE(layout.window.width(), 1180);
    EXPECT_LE(layout.window.height(), 700);
    EXPECT_GT(layout.cornerRadius, 0) << "the window's outline has rounded corners";
    EXPECT_EQ(layout.chaser.notes.size(), 2u) << "LEVEL and SPEED headings";
}

// Uses each skin's name as the test name, so the names must be distinct and valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Skins, ShippedLayout, ::testing::ValuesIn(SHIPPED_SKINS),
                         [](const auto& info) { return std::string(info.param.name); });

// One edit to a valid description: a dotted key path, the value put there, and a fragment the
// error must contain.
struct Breakage {
    const char* path;
    QJsonValue value;  // undefined: the key is removed
    const char* error;
};

TEST(LayoutDescription, ABrokenKeyIsNamedWithItsPathAndNothingIsDecoded) {
    // Errors are matched as substrings. The label case at x −2000000000 has a positive size, yet
    // it still fails on position, and its message goes on past "within".
    const Breakage cases[] = {
        {"chaser.level.up", QJsonValue::Undefined, "missing key \"chaser.level.up\""},
        {"palette.accent", QJsonValue::Undefined, "missing key \"palette.accent\""},
        {"titleStrip.buttons.Close", QJsonValue::Undefined,
         "missing key \"titleStrip.buttons.Close\""},
        {"random.row.4", QJsonValue::Undefined, "missing key \"random.row.4\""},
        {"chaserAt", QJsonValue::Undefined, "missing key \"chaserAt\""},
        {"grandmaster.meter", QJsonArray{1, 2, 3},
         "\"grandmaster.meter\" must be [x, y, width, height]"},
        {"grandmaster.meter", QJsonArray{1, 2, 3, "4"},
         "\"grandmaster.meter\" must be [x, y, width, height]"},
        {"chaser.speed.off.rect", QJsonArray{1, 2, 0, 4},
         "\"chaser.speed.off.rect\" must have a positive width and height"},
        {"sequences.cell", QJsonArray{64, 0},
         "\"sequences.cell\" must have a positive width and height"},
        {"window.size", QJsonArray{100000, 100000},
         "\"window.size\" must have a positive width and height up to 4096"},
        {"chaser.indicator", QJsonArray{0, 0, 5000, 10},
         "\"chaser.indicator\" must have a positive width and height up to 4096"},
        {"grandmaster.label", QJsonArray{-2000000000, 0, 10, 10},
         "\"grandmaster.label\" must have a positive width and height up to 4096, within"},
        {"titleStrip.titleAt", QJsonArray{1e9, 3}, "\"titleStrip.titleAt\" must lie within 4096"},
        {"chaserAt.2", QJsonArray{0, 99999}, "\"chaserAt\" must list places within 4096"},
        {"fonts.title.points", 5000, "\"fonts.title.points\" must be a positive number up to 200"},
        {"sequences.textInset", 40, "\"sequences.textInset\" must leave room for text"},
        {"fonts.label.family", "", "\"fonts.label.family\" must be a non-empty text"},
        {"fonts.label.points", -3, "\"fonts.label.points\" must be a positive number"},
        {"fonts.title.bold", "yes", "\"fonts.title.bold\" must be true or false"},
        {"palette.face", "not a colour", "\"palette.face\" must be a colour"},
        {"chaserAt", QJsonArray{QJsonArray{0, 0}, QJsonArray{1, 1}, QJsonArray{2, 2}},
         "\"chaserAt\" must list 4 places"},
        {"crossfaderAt.1", QJsonArray{1}, "\"crossfaderAt\" must list places as [x, y]"},
        {"pages.columns", 0, "\"pages.columns\" must be 1 to 24"},
        {"random.none.look", "round", "\"random.none.look\" must be \"lamp\" or \"key\""},
        {"window.cornerRadius", 400, "\"window.cornerRadius\" must fit the window"},
        {"chaser.notes", "LEVEL", "\"chaser.notes\" must be a list"},
        {"chaser.notes.0.rect", QJsonValue::Undefined, "missing key \"chaser.notes.0.rect\""},
        {"submasters", 7, "\"submasters\" must be an object"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case edits a fresh copy of graphite.json, so it holds exactly one fault and its
        // error is the first one found.
        const QByteArray json =
            edited(layoutJson("graphite.json"), QString::fromLatin1(c.path), c.value);
        const LayoutResult result = readSkinLayout(json, QStringLiteral("graphite.json"));
        EXPECT_FALSE(result.layout.has_value());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // An `rfind` at position 0 is a starts-with test: the error must begin with the source
        // name and ": ".
        EXPECT_EQ(result.error.rfind("graphite.json: ", 0), 0u) << "names its source first";
    }
}

TEST(LayoutDescription, TextThatIsNotAnObjectIsRefused) {
    // An empty text, a JSON array, a truncated object and plain text must all get the same
    // message, whether parsing fails or the root is not an object.
    const char* const cases[] = {"", "[1, 2]", "{\"name\": ", "not json at all"};
    for (const char* text : cases) {
        const LayoutResult result = readSkinLayout(QByteArray(text), QStringLiteral("x.json"));
        EXPECT_FALSE(result.layout.has_value()) << text;
        EXPECT_NE(result.error.find("not a layout description"), std::string::npos) << result.error;
    }
}

TEST(LayoutDescription, AMissingFileIsReportedByItsPath) {
    const LayoutResult result = loadSkinLayout(QStringLiteral("/nonexistent/skin.json"));
    EXPECT_FALSE(result.layout.has_value());
    // The loader names the file by the path it was given, followed by ": cannot be read".
    EXPECT_NE(result.error.find("/nonexistent/skin.json: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace j4::tools::skinbuilder
