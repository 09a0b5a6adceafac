// Importing fixture files into a Template library on disk: what is written where, the
// stable identities that make a second import replace the first, what is never
// overwritten, and that the library scan and another implementation of compound files
// read the result. The last case imports the whole of the peer's fixture library when
// it is installed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "show/fixture_import/fixture_importer.h"
#include "show/fixture_import/template_identity.h"
#include "show/fixture_import/template_naming.h"
#include "show/template_file.h"
#include "show/template_store.h"
#include "testing/child_process.h"
#include "testing/temp_folder.h"

namespace j4::show::fixture_import {
namespace {

namespace fs = std::filesystem;

const std::string FIXTURES = J4_FIXTURE_TEST_DIR "/fixtures/";
const std::string PEER_LIBRARY = "/usr/share/qlcplus/fixtures";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below `root`, relative, with its size and modification time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> filesBelow(
    const std::string& root) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            out[fs::relative(e.path(), root).string()] = {e.file_size(), e.last_write_time()};
    return out;
}

TEST(FixtureImporter, WritesOneTemplatePerModeInTheMakersFolder) {
    testing::TempFolder library;
    FixtureImporter importer(library.path());
    const FixtureOutcome outcome = importer.importFile(FIXTURES + "moving_head_16bit.qxf");
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->detail;
    ASSERT_EQ(outcome.modes.size(), 2u);
    EXPECT_EQ(outcome.folder, "Testworks");
    // The model's "/" cannot be in a file name.
    EXPECT_EQ(outcome.modes[0].templateName, "Spot 575-16 (Extended)");
    EXPECT_EQ(outcome.modes[1].templateName, "Spot 575-16 (Basic)");

    TemplateHeader header;
    ControlList controls;
    std::string error;
    ASSERT_TRUE(readTemplateFile(library / "Testworks/Spot 575-16 (Extended).tpl", header, controls,
                                 &error))
        << error;
    EXPECT_EQ(header.name, "Spot 575-16 (Extended)");
    EXPECT_EQ(header.identity, importedTemplateIdentity("Testworks", "Spot 575/16", "Extended"));
    EXPECT_EQ(controls.size(), 6u);

    // The library scan lists both without message 521, and the Template patches.
    TemplateStore store;
    ASSERT_EQ(store.scanFolder(library.path()), MessageId::None);
    const int folder = store.folderIndex("Testworks");
    ASSERT_GE(folder, 0);
    EXPECT_EQ(store.folder(folder)->count(), 2);
    Template* tpl = store.findByName(folder, "spot 575-16 (basic)");
    ASSERT_NE(tpl, nullptr);
    ASSERT_TRUE(tpl->loadControls());
    EXPECT_EQ(tpl->channelCount(), 4);
    EXPECT_TRUE(tpl->channelsUnique());
}

TEST(TemplateNaming, NamesBecomeSafeFileNames) {
    const std::string longUtf8 = std::string(199, 'a') + "\xC3\xA9" + "b";  // "é" at 199..200
    struct Case {
        std::string text;
        std::optional<std::string> name;
    } cases[] = {
        {templateNameOf("Spot 575/16", "Extended"), "Spot 575-16 (Extended)"},
        {templateNameOf("Par", ""), "Par"},
        {"a\\b:c*d?e\"f<g>h|i\tj", "a-b-c-d-e-f-g-h-i-j"},
        {" .Movers. ", "Movers"},
        {"...", std::nullopt},
        {"", std::nullopt},
        {longUtf8, std::string(199, 'a')},  // cut before the character, not inside it
        {std::string(300, 'x'), std::string(MAX_IMPORTED_NAME_BYTES, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(libraryName(c.text), c.name) << c.text;
}

TEST(FixtureImporter, IdentitiesDependOnManufacturerModelAndModeOnly) {
    const auto id = importedTemplateIdentity("A", "B", "C");
    EXPECT_EQ(id, importedTemplateIdentity("A", "B", "C"));
    for (const auto& other :
         {importedTemplateIdentity("A", "B", "D"), importedTemplateIdentity("A", "BC", ""),
          importedTemplateIdentity("AB", "", "C"), importedTemplateIdentity("a", "B", "C")})
        EXPECT_NE(id, other);
    EXPECT_EQ(id.bytes[7] >> 4, 8);  // name-derived, never a random identity
    EXPECT_EQ(id.bytes[8] & 0xC0, 0x80);
}

TEST(FixtureImporter, ImportingAgainReplacesInsteadOfAdding) {
    testing::TempFolder library;
    const std::string path = library / "Testworks/Par RGBW (4 Channel).tpl";
    {
        FixtureImporter first(library.path());
        ASSERT_TRUE(first.importFile(FIXTURES + "rgbw_par.qxf").imported());
    }
    const auto before = filesBelow(library.path());
    TemplateHeader header;
    ControlList controls;
    ASSERT_TRUE(readTemplateFile(path, header, controls, nullptr));

    // The same file again: nothing is rewritten.
    {
        FixtureImporter second(library.path());
        const FixtureOutcome again = second.importFile(FIXTURES + "rgbw_par.qxf");
        for (const ModeOutcome& m : again.modes)
            EXPECT_EQ(m.state, ModeOutcome::State::Unchanged) << m.mode;
    }
    EXPECT_EQ(filesBelow(library.path()), before);

    // A changed definition replaces the Template under the same identity; the old
    // content stays as the backup.
    std::string xml = slurp(FIXTURES + "rgbw_par.qxf");
    xml.replace(xml.find("Name=\"White\""), 13, "Name=\"Warm\"  ");
    xml.replace(xml.find(">White<"), 7, ">Warm<");
    FixtureImporter third(library.path());
    const FixtureOutcome changed = third.importText(xml, "changed");
    ASSERT_EQ(changed.modes.size(), 2u);
    EXPECT_EQ(changed.modes[0].state, ModeOutcome::State::Written);
    TemplateHeader replaced;
    ASSERT_TRUE(readTemplateFile(path, replaced, controls, nullptr));
    EXPECT_EQ(replaced.identity, header.identity);
    EXPECT_EQ(controls[3]->name(), "Warm");
    EXPECT_TRUE(fs::exists(templateBackupPath(path)));
    TemplateStore store;
    ASSERT_EQ(store.scanFolder(library.path()), MessageId::None);
    EXPECT_EQ(store.folder(store.folderIndex("Testworks"))->count(), 2);
}

TEST(FixtureImporter, NeverOverwritesWhatItDidNotWrite) {
    testing::TempFolder library;
    fs::create_directories(library / "Testworks");
    // A hand-made Template, a file that is not a Template, and a read-only import.
    TemplateHeader mine;
    mine.name = "Par RGBW (4 Channel)";
    ASSERT_TRUE(writeTemplateFile(library / "Testworks/par rgbw (4 channel).TPL", mine, {}, nullptr,
                                  nullptr));
    std::ofstream(library / "Testworks/Par RGBW (10 Channel).tpl") << "not a Template";
    FixtureImporter head(library.path());
    ASSERT_TRUE(head.importFile(FIXTURES + "moving_head_16bit.qxf").imported());
    const std::string readOnly = library / "Testworks/Spot 575-16 (Basic).tpl";
    ::chmod(readOnly.c_str(), 0444);
    std::string xml = slurp(FIXTURES + "moving_head_16bit.qxf");
    // The Basic mode (the last one) puts another channel where the dimmer was.
    xml.replace(xml.rfind(">Dimmer<"), 8, ">Pan/Tilt speed<");
    const auto before = filesBelow(library.path());

    FixtureImporter importer(library.path());
    const FixtureOutcome par = importer.importFile(FIXTURES + "rgbw_par.qxf");
    ASSERT_EQ(par.modes.size(), 2u);
    for (const ModeOutcome& m : par.modes) {
        EXPECT_EQ(m.state, ModeOutcome::State::Skipped) << m.mode;
        ASSERT_TRUE(m.refusal) << m.mode;
        EXPECT_EQ(m.refusal->reason, SkipReason::ForeignTemplate) << m.mode;
    }
    EXPECT_FALSE(par.imported());
    const FixtureOutcome spot = importer.importText(xml, "changed spot");
    ASSERT_EQ(spot.modes.size(), 2u);
    EXPECT_EQ(spot.modes[1].state, ModeOutcome::State::Skipped);
    if (::geteuid() == 0) {
        // Root may write anyway; the import must still leave the file alone.
        ASSERT_TRUE(spot.modes[1].refusal);
        EXPECT_EQ(spot.modes[1].refusal->reason, SkipReason::ForeignTemplate);
    }
    // The Extended mode did not change at all.
    EXPECT_EQ(spot.modes[0].state, ModeOutcome::State::Unchanged);
    EXPECT_EQ(filesBelow(library.path()), before);
}

TEST(FixtureImporter, ARefusedFixtureWritesNothing) {
    testing::TempFolder library;
    FixtureImporter importer(library.path());
    std::string xml = slurp(FIXTURES + "moving_head_16bit.qxf");
    // A capability range outside 0..255 in a channel only the second mode uses.
    xml.replace(xml.find("Max=\"255\">Rainbow"), 9, "Max=\"256\"");
    const FixtureOutcome outcome = importer.importText(xml, "broken");
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->reason, SkipReason::BadRange);
    EXPECT_TRUE(fs::is_empty(library.path()));

    // A mode naming an unknown channel is skipped; the other mode is imported.
    xml = slurp(FIXTURES + "moving_head_16bit.qxf");
    xml.replace(xml.find("<Channel Number=\"3\">Dimmer</Channel>"), 36,
                "<Channel Number=\"3\">Dimmr</Channel>");
    const FixtureOutcome partly = importer.importText(xml, "one bad mode");
    ASSERT_FALSE(partly.refusal);
    EXPECT_EQ(partly.modes[0].state, ModeOutcome::State::Written);
    EXPECT_EQ(partly.modes[1].state, ModeOutcome::State::Skipped);
    EXPECT_EQ(partly.modes[1].refusal->reason, SkipReason::UnknownChannel);
    EXPECT_FALSE(fs::exists(library / "Testworks/Spot 575-16 (Basic).tpl"));
}

TEST(FixtureImporter, TwoFixturesOfOneNameDoNotOverwriteEachOther) {
    testing::TempFolder library;
    FixtureImporter importer(library.path());
    const std::string xml = slurp(FIXTURES + "rgbw_par.qxf");
    ASSERT_TRUE(importer.importText(xml, "first.qxf").imported());
    std::string other = xml;
    // Another spelling of the same maker and model: the same file names.
    other.replace(other.find("<Model>Par RGBW"), 15, "<Model>PAR RGBW");
    const FixtureOutcome second = importer.importText(other, "second.qxf");
    ASSERT_EQ(second.modes.size(), 2u);
    EXPECT_EQ(second.modes[0].refusal->reason, SkipReason::NameTaken);
    EXPECT_NE(second.modes[0].refusal->detail.find("first.qxf"), std::string::npos);
}

TEST(FixtureImporter, AnotherImplementationReadsTheTemplates) {
    testing::TempFolder library;
    FixtureImporter importer(library.path());
    ASSERT_TRUE(importer.importFile(FIXTURES + "mode_switch.qxf").imported());
    std::string out;
    const int status = testing::runCommand(
        {"/usr/bin/python3", J4_FIXTURE_TEST_DIR "/read_imported.py", library.path()}, &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out,
              "Testworks/Wash FX (Cross).tpl version=5 controls=2 kinds=1,2\n"
              "Testworks/Wash FX (Full).tpl version=5 controls=2 kinds=2,3\n");
}

TEST(FixtureImporter, FolderListingFindsFixturesInSubFolders) {
    testing::TempFolder root;
    fs::create_directories(root / "B/deep");
    for (const char* f : {"a.qxf", "B/c.QXF", "B/deep/d.qxf", "B/notes.txt"})
        std::ofstream(root / f) << "x";
    const auto files = fixtureFiles(root.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], root / "a.qxf");
    EXPECT_EQ(files[1], root / "B/c.QXF");
    EXPECT_EQ(files[2], root / "B/deep/d.qxf");
    EXPECT_EQ(fixtureFiles(root / "a.qxf"), std::vector<std::string>{root / "a.qxf"});
}

// A scratch folder in memory (/dev/shm) when the machine has one: every Template save
// syncs its file to the disk, which for thousands of Templates costs tens of seconds on
// a disk and nothing in memory, and this test is about what is written, not the disk.
class MemoryFolder {
  public:
    MemoryFolder() {
        // The library takes some 25 MB; a small /dev/shm (a container's) is not used.
        std::error_code ec;
        const bool roomy = fs::is_directory("/dev/shm", ec) &&
                           fs::space("/dev/shm", ec).available > (uintmax_t{256} << 20);
        std::string pattern =
            (roomy ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
            "/j4fixtures-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~MemoryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The peer's whole library (Debian's qlcplus-data): every file imported or skipped with
// a reason, no crash, and the library scan reads every Template written.
TEST(FixtureImporterWholeLibrary, EveryFixtureIsImportedOrSkippedWithAReason) {
    if (!fs::is_directory(PEER_LIBRARY))
        GTEST_SKIP() << PEER_LIBRARY << " is missing (Debian package qlcplus-data)";
    MemoryFolder library;
    ASSERT_FALSE(library.path().empty());
    FixtureImporter importer(library.path());
    ImportSummary summary;
    const auto files = fixtureFiles(PEER_LIBRARY);
    for (const std::string& file : files) {
        const FixtureOutcome outcome = importer.importFile(file);
        if (outcome.refusal) {
            EXPECT_FALSE(outcome.refusal->detail.empty()) << file;
        }
        for (const ModeOutcome& m : outcome.modes) {
            if (m.state == ModeOutcome::State::Skipped) {
                EXPECT_TRUE(m.refusal && !m.refusal->detail.empty()) << file << " " << m.mode;
            }
        }
        summary.add(outcome);
    }
    EXPECT_EQ(summary.fixturesImported + summary.fixturesSkipped, static_cast<int>(files.size()));
    EXPECT_GT(summary.fixturesImported, static_cast<int>(files.size()) * 9 / 10);
    TemplateStore store;
    ASSERT_EQ(store.scanFolder(library.path()), MessageId::None);
    int templates = 0;
    for (int f = 0; f < store.folderCount(); ++f) templates += store.folder(f)->count();
    EXPECT_EQ(templates, summary.modesWritten);
    std::cout << files.size() << " files: " << summary.fixturesImported << " fixtures imported ("
              << summary.modesWritten << " Templates), " << summary.fixturesSkipped << " skipped\n";
}

}  // namespace
}  // namespace j4::show::fixture_import
