// Save and Save As on a real library in a private folder: certified Templates (546),
// shared channels (534), existing names (545), read-only files (544), names that cannot
// be file names (512 before anything is written), and what a successful save leaves.

#include "ui/template_editor/template_saving.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/string_table.h"
#include "show/fader_control.h"
#include "show/new_identity.h"
#include "show/template_file.h"
#include "testing/temp_folder.h"

namespace j4::ui::template_editor {
namespace {

namespace fs = std::filesystem;
using common::PromptAnswer;

// Builds one fader per offset, in the order given; a fader that rejects its offset fails the test
// through EXPECT_TRUE but is still appended.
show::ControlList faders(std::initializer_list<int> offsets) {
    show::ControlList out;
    for (int offset : offsets) {
        auto f = std::make_unique<show::FaderControl>();
        EXPECT_TRUE(f->setChannelOffset(offset));
        out.push_back(std::move(f));
    }
    return out;
}

// Each test gets its own temporary folder whose library root "templates" holds a "Movers" folder
// with two Templates. "Certified" has one fader on offset 0 and a logo image, and "Plain" has
// faders on 0 and 1 and no logo.
class TemplateSaving : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir / "templates";
        fs::create_directories(root + "/Movers");
        // Written with a logo image; the tests below expect the certified-overwrite notice for
        // this Template and not for "Plain".
        write("Certified", {0}, true);
        write("Plain", {0, 1}, false);
        // The scan must report MessageId::None, and `movers` is looked up only after it, because
        // folderIndex reads what the scan found.
        ASSERT_EQ(store.scanFolder(root), show::MessageId::None);
        movers = store.folderIndex("Movers");
    }
    void write(const std::string& name, std::initializer_list<int> offsets, bool logo) {
        show::TemplateHeader header;
        header.identity = show::newIdentity();
        header.controlCount = static_cast<int32_t>(offsets.size());
        header.name = name;
        const std::vector<uint8_t> image{0x89, 'P', 'N', 'G'};
        ASSERT_TRUE(show::writeTemplateFile(root + "/Movers/" + name + ".tpl", header,
                                            faders(offsets), logo ? &image : nullptr, nullptr));
    }
    // Sorted so that comparing two listings ignores directory order; an equal listing shows that a
    // refused save left no new file and no backup behind.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root + "/Movers"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    show::Template& named(const std::string& name) { return *store.findByName(movers, name); }

    j4::testing::TempFolder dir;
    std::string root;
    show::TemplateStore store;
    int movers = -1;
    common::ScriptedPrompt prompt;
    // A default Authoring, which these tests use as a non-authoring installation.
    const show::Authoring notAuthoring{};
};

// With no answer queued, the certified Template is refused after the one notice. A shared channel
// asks a question: No writes nothing, and Yes writes the controls and keeps a backup.
TEST_F(TemplateSaving, SaveWritesTheControlsUnlessCertifiedOrDeclined) {
    show::Template& certified = named("Certified");
    const auto before = files();
    EXPECT_FALSE(saveTemplate(certified, faders({3}), notAuthoring, prompt));
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{common::MSG_TEMPLATE_CERTIFIED_OVERWRITE});
    EXPECT_EQ(files(), before);

    show::Template& plain = named("Plain");
    prompt.queueAnswer(PromptAnswer::No);
    // Both faders sit on offset 4, so the shared-channel question is asked, and No leaves the
    // folder as it was.
    EXPECT_FALSE(saveTemplate(plain, faders({4, 4}), notAuthoring, prompt));
    EXPECT_EQ(prompt.askedTextIds().back(), common::MSG_CONTROLS_SHARE_CHANNEL);
    EXPECT_EQ(files(), before);

    prompt.queueAnswer(PromptAnswer::Yes);
    // Yes accepts the shared offset 4, so all three controls are written.
    ASSERT_TRUE(saveTemplate(plain, faders({4, 4, 5}), notAuthoring, prompt));
    show::TemplateHeader header;
    show::ControlList read;
    ASSERT_TRUE(show::readTemplateFile(plain.path(), header, read, nullptr));
    EXPECT_EQ(read.size(), 3u);
    // The earlier file survives at the backup path beside the saved one.
    EXPECT_TRUE(fs::exists(show::templateBackupPath(plain.path())));

    // An authoring installation may overwrite a certified Template.
    const std::string logo = root + "/logo.png";
    { std::ofstream(logo) << "image"; }
    // The authoring flag is set and the logo file exists, so the certified Template is written.
    show::Authoring authoring{true, logo, 77};
    EXPECT_TRUE(saveTemplate(certified, faders({6}), authoring, prompt));
}

// A read-only file is refused with its own message. A failed write, here from an unreadable logo,
// reports a save failure and leaves the old contents readable.
TEST_F(TemplateSaving, ReadOnlyAndFailedWritesKeepTheFile) {
    show::Template& plain = named("Plain");
    // Mode 0444 removes write permission for everyone.
    ASSERT_EQ(::chmod(plain.path().c_str(), 0444), 0);
    EXPECT_FALSE(saveTemplate(plain, faders({9}), notAuthoring, prompt));
    EXPECT_EQ(prompt.askedTextIds().back(), common::MSG_TEMPLATE_READ_ONLY);
    // Write permission is restored so that the next save gets past the read-only check and fails
    // at the logo instead.
    ASSERT_EQ(::chmod(plain.path().c_str(), 0644), 0);

    // An authoring installation whose logo cannot be read cannot write.
    show::Authoring broken{true, root + "/missing.png", 1};
    EXPECT_FALSE(saveTemplate(plain, faders({9}), broken, prompt));
    EXPECT_EQ(prompt.askedTextIds().back(), common::MSG_TEMPLATE_SAVE_FAILED);
    show::TemplateHeader header;
    show::ControlList read;
    ASSERT_TRUE(show::readTemplateFile(plain.path(), header, read, nullptr));
    // Two controls are still the ones SetUp wrote, so the failed save did not disturb the file.
    EXPECT_EQ(read.size(), 2u);
}

// The name check and the certified check are separate steps: confirmSaveAsName asks about the
// existing name, and saveTemplateAs still refuses a certified target.
TEST_F(TemplateSaving, SaveAsOverACertifiedTemplateAsks545Then546) {
    SaveAsChoice choice{movers, "certified", nullptr};
    prompt.queueAnswer(PromptAnswer::No);
    // "certified" matches the stored "Certified", so the name lookup here ignores case.
    EXPECT_FALSE(confirmSaveAsName(store, choice, prompt)) << "No returns to the dialog";
    EXPECT_EQ(choice.overwrite, nullptr);

    prompt.queueAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(confirmSaveAsName(store, choice, prompt));
    EXPECT_EQ(choice.overwrite, &named("Certified"));
    const auto before = files();
    // Even with the overwrite confirmed, saving over the certified Template is refused, which is
    // the third prompt in the list below.
    EXPECT_FALSE(saveTemplateAs(store, choice, faders({1}), notAuthoring, prompt));
    EXPECT_EQ(prompt.askedTextIds(),
              (std::vector<int>{common::MSG_TEMPLATE_EXISTS, common::MSG_TEMPLATE_EXISTS,
                                common::MSG_TEMPLATE_CERTIFIED_OVERWRITE}));
    EXPECT_EQ(files(), before);

    // Over a plain one the file is replaced and nothing new is listed.
    SaveAsChoice plain{movers, "PLAIN", nullptr};
    // "PLAIN" matches "Plain", so Yes here confirms replacing it.
    prompt.queueAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(confirmSaveAsName(store, plain, prompt));
    const auto saved = saveTemplateAs(store, plain, faders({1, 2, 3}), notAuthoring, prompt);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->added);
    EXPECT_EQ(saved->tpl, &named("Plain"));
    // The count stays at two because the existing Template was rewritten, not added.
    EXPECT_EQ(store.folder(movers)->count(), 2);
}

// A fresh name passes without any prompt and creates "<name>.tpl". The names below also pass the
// name check, but saveTemplateAs refuses each one before writing anything.
TEST_F(TemplateSaving, SaveAsCreatesANewTemplateOrRefusesItsName) {
    SaveAsChoice choice{movers, "Wash 1", nullptr};
    ASSERT_TRUE(confirmSaveAsName(store, choice, prompt));
    EXPECT_TRUE(prompt.askedTextIds().empty());
    const auto saved = saveTemplateAs(store, choice, faders({0, 1}), notAuthoring, prompt);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->added);
    EXPECT_EQ(saved->tpl->name(), "Wash 1");
    EXPECT_TRUE(fs::exists(root + "/Movers/Wash 1.tpl"));

    const auto before = files();
    // The names cover path separators and parent references, a control character and an embedded
    // NUL, 300 characters, spaces only, and '?'. The NUL string is built with an explicit length
    // of 5 so that the NUL and the "x" after it are kept.
    for (const std::string& bad :
         {std::string("../escape"), std::string(".."), std::string("a/b"), std::string("a\\b"),
          std::string("tab\there"), std::string("nul\0x", 5), std::string(300, 'n'),
          std::string("  "), std::string("what?")}) {
        SaveAsChoice refused{movers, bad, nullptr};
        ASSERT_TRUE(confirmSaveAsName(store, refused, prompt));
        EXPECT_FALSE(saveTemplateAs(store, refused, faders({0}), notAuthoring, prompt)) << bad;
        EXPECT_EQ(prompt.askedTextIds().back(), common::MSG_TEMPLATE_SAVE_FAILED) << bad;
        EXPECT_EQ(files(), before) << bad;
    }
    // Neither the library root nor the temporary folder above it gained a file from "../escape".
    EXPECT_FALSE(fs::exists(root + "/escape.tpl"));
    EXPECT_FALSE(fs::exists(dir / "escape.tpl"));
}

TEST(TemplateChannels, OnlyTopLevelChannelsCount) {
    EXPECT_TRUE(channelsUnique(faders({0, 1, 2})));
    EXPECT_FALSE(channelsUnique(faders({0, 1, 0})));
    // An empty list counts as unique.
    EXPECT_TRUE(channelsUnique({}));
}

}  // namespace
}  // namespace j4::ui::template_editor
