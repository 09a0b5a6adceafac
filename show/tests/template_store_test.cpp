// The Template library on disk: scanning, folders, Templates, names, read-only and
// certified rules, authoring installations; and the effect library scan.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/settings_names.h"
#include "platform/settings_store.h"
#include "show/effect_file.h"
#include "show/effect_library.h"
#include "show/new_identity.h"
#include "show/template_file.h"
#include "show/template_store.h"
#include "show_test_fixtures.h"
#include "testing/temp_folder.h"

namespace j4::show {
namespace {

namespace fs = std::filesystem;
using j4::testing::TempFolder;

// A value-initialized Authoring, used wherever an operation runs on an installation that is not
// authoring; with no settings, fromSettings also reports authoring as false.
const Authoring NOT_AUTHORING{};

// faderTemplate gives one control per channel, so controlCount matches: the default 2 reads back
// as 2 controls. No logo is written, so these Templates are not certified. The ASSERT returns only
// from this helper, and the calling test goes on.
void writeTemplate(const std::string& path, const std::string& name, int channels = 2) {
    const Template tpl = testing::faderTemplate(name, channels);
    TemplateHeader header;
    header.identity = newIdentity();
    header.controlCount = channels;
    header.name = name;
    ASSERT_TRUE(writeTemplateFile(path, header, tpl.controls(), nullptr, nullptr));
}

// Writes the text as is with no newline, so "" leaves an empty file.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const TemplateFolder& folder) {
    std::vector<std::string> names;
    for (const auto& tpl : folder.templates()) names.push_back(tpl->name());
    return names;
}

// Root holds Movers (Spot.TPL with an upper-case extension, and Beam.tpl), LED (Par.tpl, a text
// file and a folder named nested.tpl) and an empty folder. The store starts unscanned and each
// test scans it. dir is declared first, so it is destroyed last, after the store.
class TemplateLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir / "templates";
        fs::create_directories(root + "/Movers");
        fs::create_directories(root + "/LED");
        fs::create_directories(root + "/Empty");
        writeTemplate(root + "/Movers/Spot.TPL", "Spot");
        writeTemplate(root + "/Movers/Beam.tpl", "Beam");
        writeTemplate(root + "/LED/Par.tpl", "Par");
        writeText(root + "/LED/readme.txt", "not a Template");
        fs::create_directories(root + "/LED/nested.tpl");  // a folder is not a Template
    }
    j4::testing::TempFolder dir;
    std::string root;
    TemplateStore store;
};

TEST_F(TemplateLibrary, ScanListsFoldersAndTemplatesByName) {
    // Folders come sorted by name (Empty, LED, Movers), and so do the Templates inside a folder
    // whatever the case of their extension; the text file and the nested.tpl folder are not
    // listed.
    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    ASSERT_EQ(store.folderCount(), 3);
    EXPECT_EQ(store.folder(0)->name(), "Empty");
    EXPECT_EQ(store.folder(1)->name(), "LED");
    EXPECT_EQ(store.folder(2)->name(), "Movers");
    EXPECT_EQ(store.folder(0)->count(), 0);
    EXPECT_EQ(namesIn(*store.folder(1)), (std::vector<std::string>{"Par"}));
    EXPECT_EQ(namesIn(*store.folder(2)), (std::vector<std::string>{"Beam", "Spot"}));
    // Name lookup ignores case: "spot" finds Spot and "PAR" finds Par.
    const Template* spot = store.findByName(2, "spot");
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->fileName(), "Spot.TPL");
    EXPECT_FALSE(spot->loaded()) << "the scan reads only the header";
    Template* par = store.findByName(1, "PAR");
    ASSERT_TRUE(par && par->loadControls());
    EXPECT_EQ(par->channelCount(), 2);
}

TEST_F(TemplateLibrary, UnreadableTemplatesAreDroppedWithMessage521) {
    // A file that is not a compound file makes the scan report a message while it still lists the
    // readable Templates.
    writeText(root + "/LED/Broken.tpl", "garbage");
    EXPECT_EQ(store.scanFolder(root), MessageId::SomeTemplatesNotLoaded);
    EXPECT_EQ(namesIn(*store.folder(1)), (std::vector<std::string>{"Par"}));
}

TEST_F(TemplateLibrary, SettingsAndMissingFolders) {
    platform::SettingsStore settings(platform::SettingsScope::Machine, dir / "settings");
    // Each case gives its own result: no template path setting, then a path to a folder that does
    // not exist, then the real root.
    EXPECT_EQ(store.scan(settings), MessageId::TemplateSettingsMissing);
    ASSERT_TRUE(
        settings.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH, dir / "nowhere"));
    EXPECT_EQ(store.scan(settings), MessageId::TemplateFolderMissing);
    ASSERT_TRUE(settings.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH, root));
    EXPECT_EQ(store.scan(settings), MessageId::None);
    EXPECT_EQ(store.root(), root);
}

TEST_F(TemplateLibrary, FoldersAreCreatedRenamedWithTrimmingAndDeleted) {
    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    const int index = store.newFolder("Scanners");
    // Scanners sorts after the three existing folders, so 3 is its index whether it is appended or
    // sorted in.
    ASSERT_EQ(index, 3);
    EXPECT_TRUE(fs::is_directory(root + "/Scanners"));
    EXPECT_EQ(store.newFolder("scanners"), -1) << "same name ignoring case";

    const int movers = store.folderIndex("Movers");
    // The leading and trailing spaces and the trailing dot are trimmed. The same index still names
    // the folder afterwards, so a rename does not re-sort the folder list, and Template paths
    // follow the new folder name.
    ASSERT_TRUE(store.renameFolder(movers, " Heads. "));
    EXPECT_EQ(store.folder(movers)->name(), "Heads");
    EXPECT_TRUE(fs::exists(root + "/Heads/Spot.TPL"));
    EXPECT_EQ(store.findByName(movers, "Spot")->path(), root + "/Heads/Spot.TPL");
    EXPECT_FALSE(store.renameFolder(movers, "LED")) << "an existing folder is never replaced";
    EXPECT_TRUE(fs::exists(root + "/LED/Par.tpl"));

    ASSERT_TRUE(store.deleteFolder(movers));
    EXPECT_FALSE(fs::exists(root + "/Heads"));
    EXPECT_EQ(store.folderIndex("Heads"), -1);
    // A folder holding other files cannot be removed: its Templates go, it stays.
    const int led = store.folderIndex("LED");
    // LED still holds readme.txt and the nested.tpl folder, so false comes back after its
    // Templates have been deleted.
    EXPECT_FALSE(store.deleteFolder(led));
    EXPECT_EQ(store.folder(led)->count(), 0);
    EXPECT_FALSE(fs::exists(root + "/LED/Par.tpl"));
}

TEST_F(TemplateLibrary, UnsafeNamesNeverTouchTheDisk) {
    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    // Lists the whole temporary folder recursively, not just root, so a name that escaped the root
    // would also show as a change.
    const auto before = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto snapshot = before();
    // Empty and dot-only names, path separators of both kinds, a colon, characters reserved on
    // Windows, a tab, and names ending in dots or spaces.
    for (const char* name : {"", "..", ".", "../escape", "a/b", "a\\b", "x:y", "what?", "tab\there",
                             "star*", "pi|pe", "quote\"", "...", " . "}) {
        EXPECT_EQ(store.newFolder(name), -1) << name;
        EXPECT_EQ(store.newTemplate(1, name, nullptr, NOT_AUTHORING), -1) << name;
        EXPECT_FALSE(store.renameTemplate(1, 0, name, NOT_AUTHORING)) << name;
        // "../escape" is left out of folder renames, because their trimming turns it into a safe
        // name, as "../Lights" shows below.
        if (std::string_view(name) != "../escape") {
            EXPECT_FALSE(store.renameFolder(1, name)) << name;
        }
        EXPECT_FALSE(store.findByName(1, name)) << name;
    }
    // The string is built with its length so that the NUL stays inside the name; a plain C string
    // would end at it and leave "nul".
    EXPECT_FALSE(store.newFolder(std::string("nul\0byte", 8)) >= 0);
    EXPECT_EQ(before(), snapshot);
    EXPECT_EQ(store.folder(1)->name(), "LED");
    // Trimming takes the leading "../" off a folder rename: it stays inside the root.
    ASSERT_TRUE(store.renameFolder(1, "../Lights"));
    EXPECT_TRUE(fs::is_directory(root + "/Lights"));
    // The trimming rule applies to folder renames only, then the name must be safe.
    EXPECT_EQ(TemplateStore::trimName(" /Movers. "), "Movers");
    // Trimming can leave nothing, and an empty name is refused like the "" case above.
    EXPECT_EQ(TemplateStore::trimName("<|:>"), "");
}

TEST_F(TemplateLibrary, NewSaveRenameAndDeleteTemplates) {
    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    const int led = store.folderIndex("LED");
    const Template rgb = testing::faderTemplate("unused", 3);
    // The new Template takes its controls from the fader Template (3 channels) but its name from
    // the argument.
    const int index = store.newTemplate(led, "RGB Par", &rgb.controls(), NOT_AUTHORING);
    ASSERT_GE(index, 0);
    Template* tpl = store.folder(led)->at(index);
    EXPECT_EQ(tpl->name(), "RGB Par");
    EXPECT_EQ(tpl->channelCount(), 3);
    EXPECT_EQ(store.newTemplate(led, "rgb par", nullptr, NOT_AUTHORING), -1) << "taken";

    // Every save of controls brings a new identity; the scan sees what was saved.
    const common::Identity first = tpl->identity();
    ASSERT_EQ(tpl->saveWithNewControls(testing::faderTemplate("x", 5).controls(), NOT_AUTHORING),
              Template::SaveResult::Ok);
    EXPECT_NE(tpl->identity(), first);
    const common::Identity second = tpl->identity();

    // A rename keeps the identity and rewrites the name inside the file.
    ASSERT_TRUE(store.renameTemplate(led, index, "Wash", NOT_AUTHORING));
    EXPECT_EQ(tpl->fileName(), "Wash.tpl");
    EXPECT_FALSE(fs::exists(root + "/LED/RGB Par.tpl"));
    TemplateHeader header;
    // Reading the file directly shows the new name and the identity of the last save, with the 5
    // controls that save wrote.
    ASSERT_TRUE(readTemplateHeader(root + "/LED/Wash.tpl", header, nullptr));
    EXPECT_EQ(header.name, "Wash");
    EXPECT_EQ(header.identity, second);
    EXPECT_EQ(header.controlCount, 5);
    // This is refused because Par already uses the name when case is ignored, and Par.tpl stays in
    // place.
    EXPECT_FALSE(store.renameTemplate(led, index, "PAR", NOT_AUTHORING)) << "another's name";
    EXPECT_TRUE(fs::exists(root + "/LED/Par.tpl"));

    ASSERT_TRUE(store.deleteTemplate(led, index));
    EXPECT_FALSE(fs::exists(root + "/LED/Wash.tpl"));
}

TEST_F(TemplateLibrary, SavesKeepThePreviousFileAsBackupThatDeletesTakeAlong) {
    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    const int led = store.folderIndex("LED");
    Template* par = store.findByName(led, "Par");
    ASSERT_TRUE(par->loadControls());
    const common::Identity before = par->identity();
    ASSERT_EQ(par->saveWithNewControls(testing::faderTemplate("x", 4).controls(), NOT_AUTHORING),
              Template::SaveResult::Ok);
    // The file holds the new controls, the backup the old ones; the scan lists neither
    // backup nor anything else new.
    TemplateHeader header;
    ControlList controls;
    // The backup keeps the old identity and the 2 old controls, while the file itself now has 4.
    ASSERT_TRUE(readTemplateFile(templateBackupPath(par->path()), header, controls, nullptr));
    EXPECT_EQ(header.identity, before);
    EXPECT_EQ(controls.size(), 2u);
    ASSERT_TRUE(readTemplateFile(par->path(), header, controls, nullptr));
    EXPECT_EQ(controls.size(), 4u);
    // A fresh store scanning the same root lists Par once, so the .bak file is not taken for a
    // Template.
    TemplateStore again;
    ASSERT_EQ(again.scanFolder(root), MessageId::None);
    EXPECT_EQ(namesIn(*again.folder(again.folderIndex("LED"))), std::vector<std::string>{"Par"});

    // A rename takes no stale backup along; deleting the folder removes every backup.
    ASSERT_TRUE(store.renameTemplate(led, 0, "Wash", NOT_AUTHORING));
    EXPECT_FALSE(fs::exists(root + "/LED/Par.tpl.bak"));
    EXPECT_TRUE(fs::exists(root + "/LED/Wash.tpl.bak"));
    writeText(root + "/LED/Old.tpl.bak", "left by an earlier rename");
    // With the text file and the nested folder gone, LED holds only Templates and backups,
    // including the stray Old.tpl.bak, so deleting the folder succeeds and removes it whole.
    fs::remove_all(root + "/LED/nested.tpl");
    fs::remove(root + "/LED/readme.txt");
    EXPECT_TRUE(store.deleteFolder(led));
    EXPECT_FALSE(fs::exists(root + "/LED"));
}

TEST_F(TemplateLibrary, ReadOnlyIsTheWriteBitsAndAFailedWriteKeepsTheTemplate) {
    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    Template* par = store.findByName(1, "Par");
    ASSERT_TRUE(par->loadControls());
    const common::Identity identity = par->identity();
    const std::string path = par->path();
    // 0444 clears every write bit; readOnly goes by these bits, not by whether the process could
    // write anyway.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(par->readOnly());  // even for root, who may write anyway
    // Both the save and the rename below are refused while the write bits are clear, and the file
    // stays.
    EXPECT_EQ(par->saveWithNewControls({}, NOT_AUTHORING), Template::SaveResult::ReadOnly);
    EXPECT_FALSE(store.renameTemplate(1, 0, "Other", NOT_AUTHORING));
    EXPECT_TRUE(fs::exists(path));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(par->readOnly());

    // With the folder removed the save fails, and the identity and controls stay as they were
    // loaded.
    fs::remove_all(root + "/LED");  // the write cannot create its file any more
    EXPECT_EQ(par->saveWithNewControls({}, NOT_AUTHORING), Template::SaveResult::Failed);
    EXPECT_EQ(par->identity(), identity);
    EXPECT_EQ(par->controls().size(), 2u);
}

TEST_F(TemplateLibrary, AuthoringInstallationsCertifyTemplates) {
    platform::SettingsStore settings(platform::SettingsScope::Machine, dir / "settings");
    // Neither empty settings nor a logo path alone make an installation authoring; adding a
    // creator id does.
    EXPECT_FALSE(Authoring::fromSettings(settings).authoring);
    const std::string logo = dir / "logo.png";
    writeText(logo, "\x89PNG fake image");
    ASSERT_TRUE(settings.writeString(common::SETTINGS_KEY, common::SETTING_LOGO_PATH, logo));
    EXPECT_FALSE(Authoring::fromSettings(settings).authoring) << "LogoPath alone";
    ASSERT_TRUE(settings.writeNumber(common::SETTINGS_KEY, common::SETTING_CREATOR_ID, 4242));
    const Authoring authoring = Authoring::fromSettings(settings);
    ASSERT_TRUE(authoring.authoring);
    EXPECT_EQ(authoring.creatorId, 4242);

    ASSERT_EQ(store.scanFolder(root), MessageId::None);
    const int led = store.folderIndex("LED");
    // Made on an authoring installation, the Template is certified and carries the creator id. It
    // is protected from installations that are not authoring, but not from authoring ones.
    const int index = store.newTemplate(led, "Certified", nullptr, authoring);
    ASSERT_GE(index, 0);
    Template* tpl = store.folder(led)->at(index);
    EXPECT_TRUE(tpl->certified());
    EXPECT_TRUE(tpl->protectedFrom(NOT_AUTHORING));
    EXPECT_FALSE(tpl->protectedFrom(authoring));
    EXPECT_EQ(tpl->creatorId(), 4242);

    // A rename outside an authoring installation keeps the logo in the file.
    ASSERT_TRUE(store.renameTemplate(led, index, "Still Certified", NOT_AUTHORING));
    EXPECT_TRUE(tpl->certified());
    std::vector<uint8_t> stored;
    ASSERT_TRUE(readTemplateLogo(tpl->path(), stored));
    EXPECT_EQ(std::string(stored.begin(), stored.end()), "\x89PNG fake image");

    // An empty logo file makes an authoring save fail.
    writeText(logo, "");
    EXPECT_EQ(tpl->saveWithNewControls({}, authoring), Template::SaveResult::Failed);
    // Index 1 is LED; its Par was written without a logo and is not certified.
    EXPECT_FALSE(store.findByName(1, "Par")->certified());
}

TEST(EffectLibrary, ScansEffFilesByNameAndSkipsBadOnes) {
    j4::testing::TempFolder dir;
    const std::string folder = dir / "effects";
    fs::create_directories(folder);
    std::vector<common::Identity> ids;
    // The shapes are written out of order, and c-eight gets an upper-case extension, so both the
    // sorted listing and the case of the extension are tested.
    for (const char* name : {"b-square", "a-circle", "c-eight"}) {
        EffectShape shape;
        shape.identity = newIdentity();
        shape.name = name;
        ids.push_back(shape.identity);
        const std::string file = std::string(name) + (name[0] == 'c' ? ".EFF" : ".eff");
        ASSERT_TRUE(writeEffectFile(folder + "/" + file, shape, nullptr));
    }
    // A non-compound file and a Template with the .eff extension are both skipped without changing
    // the scan's result.
    writeText(folder + "/junk.eff", "not a compound file");
    writeTemplate(folder + "/template.eff", "a Template is not an effect");

    platform::SettingsStore settings(platform::SettingsScope::Machine, dir / "settings");
    EffectLibrary library;
    // As with Templates: first a missing setting, then a missing folder, then the real folder.
    EXPECT_EQ(library.scan(settings), MessageId::EffectSettingsMissing);
    ASSERT_TRUE(
        settings.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, dir / "none"));
    EXPECT_EQ(library.scan(settings), MessageId::EffectFolderMissing);
    ASSERT_TRUE(settings.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, folder));
    ASSERT_EQ(library.scan(settings), MessageId::None);
    ASSERT_EQ(library.count(), 3);
    EXPECT_EQ(library.at(0)->name, "a-circle");
    EXPECT_EQ(library.at(1)->name, "b-square");
    EXPECT_EQ(library.at(2)->name, "c-eight");
    // Lookup is by identity: ids[2] is c-eight, at index 2 after sorting, and an identity that was
    // never written finds nothing.
    EXPECT_EQ(library.find(ids[2]), library.at(2));
    EXPECT_EQ(library.find(newIdentity()), nullptr);
}

}  // namespace
}  // namespace j4::show
