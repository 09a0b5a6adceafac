// The builder program as the build runs it: it writes a skin file the panel's reader
// takes back unchanged, renders the review pictures, and refuses a broken description
// or a skin that breaks a rule with a message, writing nothing and leaving an existing
// skin file as it was.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>

#include "panel/skin/skin_reader.h"
#include "testing/child_process.h"
#include "tools/skinbuilder/skin_inventory.h"
#include "tools/skinbuilder/tests/skin_test_support.h"

namespace j4::tools::skinbuilder {
namespace {

using j4::testing::TempDir;

// Exit code and combined output of one run of the builder program.
struct BuilderRun {
    int code;
    std::string output;  // stdout and stderr
};

BuilderRun runBuilder(const std::vector<std::string>& args) {
    // sh receives the builder path as $0 and the test's arguments as "$@". 2>&1 merges stderr into
    // the captured output, and exec makes the reported exit code the builder's own.
    std::vector<std::string> argv = {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", J4_SKINBUILDER_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    BuilderRun run{};
    run.code = j4::testing::runCommand(argv, &run.output);
    return run;
}

// Returns the path so a call can write the file and pass its name in one expression.
std::string write(const std::string& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    return path;
}

// Sizes are asserted first so that pictures of different sizes are never compared. Both pictures
// are converted to Format_ARGB32 so that only pixel values count, not the stored format.
void expectSamePicture(const QImage& built, const QImage& read, const std::string& where) {
    ASSERT_EQ(built.size(), read.size()) << where;
    EXPECT_EQ(built.convertToFormat(QImage::Format_ARGB32),
              read.convertToFormat(QImage::Format_ARGB32))
        << where;
}

class BuilderProgram : public ::testing::TestWithParam<testing::ShippedSkin> {};

// Runs the real program to write the skin file, reads it back with the panel's loader, and walks
// both inventories in the same order. Positions, shapes, fonts and every pixel must match the
// in-process build.
TEST_P(BuilderProgram, WritesASkinFileTheReaderTakesBackUnchanged) {
    TempDir dir("j4-skinbuilder");
    const std::string out = dir.path() + "/" + GetParam().name + ".qsk";
    const BuilderRun run = runBuilder({testing::layoutPath(GetParam().file), out});
    ASSERT_EQ(run.code, 0) << run.output;

    const panel::skin::LoadedSkin loaded = panel::skin::loadSkin(out);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const std::vector<SkinItem> built = inventoryOf(testing::shippedSkin(GetParam().file));
    const std::vector<SkinItem> read = inventoryOf(*loaded.skin);
    ASSERT_EQ(built.size(), read.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        const std::string where = (built[i].panel + QLatin1Char('/') + built[i].name).toStdString();
        ASSERT_EQ(built[i].pictures.size(), read[i].pictures.size()) << where;
        EXPECT_EQ(built[i].text, read[i].text) << where;
        EXPECT_EQ(built[i].button, read[i].button) << where;
        // Fonts are compared only for items whose built entry has a font; the read entry is then
        // expected to have one too.
        if (built[i].font) {
            EXPECT_EQ(built[i].font->family, read[i].font->family) << where;
            EXPECT_EQ(built[i].font->points, read[i].font->points) << where;
            EXPECT_EQ(built[i].font->colour, read[i].font->colour) << where;
            EXPECT_EQ(built[i].font->style, read[i].font->style) << where;
        }
        for (std::size_t k = 0; k < built[i].pictures.size(); ++k) {
            const auto* a = built[i].pictures[k].image;
            const auto* b = read[i].pictures[k].image;
            EXPECT_EQ(a->origin, b->origin) << where;
            EXPECT_EQ(a->shape, b->shape) << where;
            expectSamePicture(a->picture, b->picture, where);
        }
    }
}

// The face must be exactly the window size and keep the transparent corner at (0,0). The contact
// sheet must be taller than the face.
TEST_P(BuilderProgram, RendersTheContactSheetAndTheFace) {
    TempDir dir("j4-skinbuilder");
    const std::string face = dir.path() + "/face.png";
    const std::string sheet = dir.path() + "/sheet.png";
    ASSERT_EQ(runBuilder({"--face", testing::layoutPath(GetParam().file), face}).code, 0);
    ASSERT_EQ(runBuilder({"--sheet", testing::layoutPath(GetParam().file), sheet}).code, 0);
    const QImage faceImage(QString::fromStdString(face));
    EXPECT_EQ(faceImage.size(), testing::shippedSkin(GetParam().file).windowSize());
    EXPECT_EQ(qAlpha(faceImage.pixel(0, 0)), 0) << "the face keeps the window's outline";
    EXPECT_GT(QImage(QString::fromStdString(sheet)).height(), faceImage.height());
}

TEST_P(BuilderProgram, ChecksTheSkinAndCountsItsPictures) {
    const BuilderRun run = runBuilder({"--check", testing::layoutPath(GetParam().file)});
    EXPECT_EQ(run.code, 0) << run.output;
    // 5 General images, 11 buttons and 4 toggles; the masters, sequences, pages; and
    // the Active and InActive sets of 2 crossfaders and 4 chasers.
    const int general = 5 + 11 * 3 + 4 * 6;
    const int masters = (4 * 3 + 21) + (5 * 3 + 5 * 6 + 21) + 2 + 24 * 6;
    const int crossfader = 1 + 4 * 3 + 2 * 6 + 21;
    const int chaser = 1 + 2 * (4 * 3 + 21) + 8 * 6 + 2 * 3 + 10;
    const int pictures = general + masters + 2 * 2 * crossfader + 4 * 2 * chaser;
    EXPECT_NE(run.output.find("every rule kept; " + std::to_string(pictures) + " pictures"),
              std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Skins, BuilderProgram, ::testing::ValuesIn(testing::SHIPPED_SKINS),
                         [](const auto& info) { return std::string(info.param.name); });

// First builds a good Graphite skin file. Each broken description is then run against that
// existing file and against a new name. Every run must exit with 1 and print its message, leave
// the old file byte for byte as it was, and never create the new file.
TEST(BuilderProgramRefusals, ABrokenDescriptionOrSkinWritesNothingAndKeepsTheOldFile) {
    TempDir dir("j4-skinbuilder");
    const std::string out = dir.path() + "/Graphite.qsk";
    ASSERT_EQ(runBuilder({testing::layoutPath("graphite.json"), out}).code, 0);
    const std::string before = j4::testing::readFile(out);
    const QJsonObject graphite = testing::layoutJson("graphite.json");

    struct Case {
        const char* path;
        QJsonValue value;
        const char* message;
    };
    const Case cases[] = {
        {"chaser.speed.full", QJsonValue::Undefined, "missing key \"chaser.speed.full\""},
        {"window.size", QJsonArray{1180}, "\"window.size\" must be [width, height]"},
        {"pages.gap", QJsonArray{-5, 0}, "Pages/1 overlaps Pages/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string layout =
            write(dir.path() + "/broken.json", testing::edited(graphite, c.path, c.value));
        for (const std::string& target : {out, dir.path() + "/New.qsk"}) {
            const BuilderRun run = runBuilder({layout, target});
            EXPECT_EQ(run.code, 1);
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
        EXPECT_EQ(j4::testing::readFile(out), before) << "the old skin file is untouched";
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/New.qsk"));
    }
}

// Each wrong command line (no arguments, too few, or an unknown option) must exit with 2 and print
// the usage line. --help prints the same usage and exits with 0.
TEST(BuilderProgramRefusals, AWrongCommandLineShowsTheUsage) {
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"only-one.json"}, {"--sheet", "a.json"}, {"--bogus", "a.json", "b.png"}};
    for (const auto& args : wrong) {
        const BuilderRun run = runBuilder(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.output.find("usage: j4_skinbuilder"), std::string::npos);
    }
    const BuilderRun help = runBuilder({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("usage: j4_skinbuilder"), std::string::npos);
}

}  // namespace
}  // namespace j4::tools::skinbuilder
