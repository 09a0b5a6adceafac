// The show document saving and opening through the panel link, in process. The panel's
// side is played by the panel data code the panel program itself uses.

#include "console/panel_link/panel_link.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/panel_link_names.h"
#include "console/panel_link/tests/link_test_folder.h"
#include "console/tests/show_harness.h"
#include "panel/data/panel_data_file.h"
#include "platform/message_socket.h"
#include "testing/child_process.h"

namespace j4::console::panel_link {
namespace {

using platform::CompoundFile;
using show::testing::ShowHarness;

// What an independent reader (python3-olefile) sees of the panel's data in a file.
std::string readPanelData(const std::string& path) {
    std::string out;
    (void)j4::testing::runCommand({"/usr/bin/python3", PANEL_READ_DATA_SCRIPT, path}, &out);
    return out;
}

panel::Sequence named(const std::string& name, std::vector<int32_t> cues = {1, 2}) {
    panel::Sequence s;
    s.used = true;
    s.cues = std::move(cues);
    s.name = name;
    s.saved.cues = true;
    return s;
}

// The name of the Sequence at page 0, row 1, column 2 in a file with the panel's data.
std::string sequenceName(const std::string& path) {
    panel::data::PanelData data;
    if (!panel::data::loadPanelData(path, data).ok) return "<unreadable>";
    return data.at(0, 1, 2).name;
}

class PanelLinkTest : public testing::LinkFolderTest {
  protected:
    void SetUp() override {
        LinkFolderTest::SetUp();
        settings_ = std::make_unique<platform::SettingsStore>(platform::SettingsScope::User,
                                                              file("settings"));
    }
    std::unique_ptr<PanelLink> makeLink(int busyWaitMs = 2000) {
        auto link =
            std::make_unique<PanelLink>(*settings_, PanelLinkOptions{"", false, 200, busyWaitMs});
        EXPECT_TRUE(link->start());
        return link;
    }
    std::string published() const {
        return settings_->readString(common::PANEL_SETTINGS_KEY, common::SETTING_EXCHANGE_FILE)
            .value_or("");
    }
    // A show file whose "Extra Data" holds a Sequence named `name`.
    void writeShow(const std::string& path, const std::string& name) {
        ShowHarness h;
        show::testing::buildRichShow(h);
        ASSERT_TRUE(h.document.save(path).ok());
        ASSERT_TRUE(panel::data::saveSequence(path, 0, 1, 2, named(name)).ok);
    }

    std::unique_ptr<platform::SettingsStore> settings_;
};

TEST_F(PanelLinkTest, OpenSaveAndNewCarryThePanelDataWithTheShow) {
    writeShow(file("show.j4"), "Opening");
    ShowHarness h;
    auto link = makeLink();
    h.document.setExtraData(link.get());
    const std::string first = published();
    ASSERT_EQ(first, link->exchangePath());

    // Open: a new exchange file, published, holding the show's data.
    ASSERT_TRUE(h.document.open(file("show.j4")).ok());
    EXPECT_NE(published(), first);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(sequenceName(published()), "Opening");

    // The panel stores a Sequence: the show counts as changed before the question.
    EXPECT_FALSE(h.document.changed());
    ASSERT_TRUE(panel::data::saveSequence(published(), 0, 1, 2, named("Stored")).ok);
    h.document.noteOutsideChanges();
    EXPECT_TRUE(h.document.changed());

    // Each save writes the panel's current data into the show, keeps the old show as
    // .bak and clears the panel's flag.
    for (const char* name : {"Stored", "Again"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(panel::data::saveSequence(published(), 0, 1, 2, named(name)).ok);
        ASSERT_TRUE(h.document.save(file("show.j4")).ok());
        EXPECT_FALSE(h.document.changed());
        EXPECT_EQ(sequenceName(file("show.j4")), name);
        EXPECT_EQ(readChangeFlag(published()), 0);
        h.document.noteOutsideChanges();
        EXPECT_FALSE(h.document.changed());
    }
    EXPECT_EQ(sequenceName(file("show.j4.bak")), "Stored");
    // An independent reader sees the data inside the show file, with "Info" 0.
    const std::string seen = readPanelData(file("show.j4"));
    EXPECT_NE(seen.find("Info 0\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Page 0/Sequence 9 "), std::string::npos) << seen;
    EXPECT_NE(seen.find("name=Again"), std::string::npos) << seen;

    // New: an empty exchange file.
    h.document.discard();
    EXPECT_TRUE(CompoundFile::openRead(published())->root().children().empty());

    // A failed open leaves an empty show and empty panel data, never the old show's.
    ASSERT_TRUE(h.document.open(file("show.j4")).ok());
    std::ofstream(file("broken.j4")) << "no show";
    EXPECT_FALSE(h.document.open(file("broken.j4")).ok());
    EXPECT_TRUE(CompoundFile::openRead(published())->root().children().empty());

    // Exit: the exchange file goes.
    const std::string last = published();
    link->close();
    EXPECT_FALSE(std::filesystem::exists(last));
}

TEST_F(PanelLinkTest, APanelHoldingTheExchangeFileFailsTheSaveAndTheOldShowStays) {
    writeShow(file("show.j4"), "Old");
    ShowHarness h;
    auto link = makeLink(50);
    h.document.setExtraData(link.get());
    ASSERT_TRUE(h.document.open(file("show.j4")).ok());
    ASSERT_TRUE(panel::data::saveSequence(published(), 0, 1, 2, named("New")).ok);
    {
        // The panel is in the middle of an operation for longer than the save waits.
        auto held = CompoundFile::openReadWrite(published());
        ASSERT_TRUE(held.ok());
        const SaveResult r = h.document.save(file("show.j4"));
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.reason.find("performance panel"), std::string::npos) << r.reason;
    }
    EXPECT_EQ(sequenceName(file("show.j4")), "Old");
    EXPECT_EQ(readChangeFlag(published()), 1);
    // Once the panel let go, the save carries its data.
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    EXPECT_EQ(sequenceName(file("show.j4")), "New");
}

TEST_F(PanelLinkTest, AHungPanelNeverHoldsTheConsole) {
    ShowHarness h;
    auto link = makeLink();
    h.document.setExtraData(link.get());
    // A panel that listens but never answers.
    platform::MessageServer hung;
    ASSERT_TRUE(hung.listen(link->socketPath()));
    h.document.discard();  // RELOAD goes unanswered
    const std::string last = published();
    link->close();  // CLOSE goes unanswered; the console goes on
    EXPECT_FALSE(std::filesystem::exists(last));
}

TEST_F(PanelLinkTest, AKilledSaveLeavesTheShowWithTheOldOrTheNewPanelDataNeverBroken) {
    // A child saves generation after generation: the panel stores a Sequence named after
    // the generation, the show's Cue 1 takes the same name, the show is saved. The parent
    // kills it at random moments. The show file must always open, its panel data must
    // always read, and both must come from the same save.
    writeShow(file("show.j4"), "-1");
    std::mt19937 rng(4321);
    int lastSeen = -1;
    for (int round = 0; round < 10; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ShowHarness h;
            PanelLink link(*settings_, PanelLinkOptions{"", false, 50, 2000});
            if (!link.start()) ::_exit(3);
            h.document.setExtraData(&link);
            if (!h.document.open(file("show.j4")).ok()) ::_exit(4);
            for (int generation = round * 1000;; ++generation) {
                const std::string name = std::to_string(generation);
                if (!panel::data::saveSequence(link.exchangePath(), 0, 1, 2, named(name)).ok)
                    ::_exit(5);
                {
                    std::lock_guard guard(h.engine.lock());
                    h.cues.find(1)->setName(name);
                }
                if (!h.document.save(file("show.j4")).ok()) ::_exit(6);
            }
        }
        ::usleep(30000 + rng() % 70000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving child stopped by itself: " << WEXITSTATUS(status);
        ShowHarness reader;
        ASSERT_TRUE(reader.document.open(file("show.j4")).ok()) << "round " << round;
        const std::string cueName = reader.cues.find(1)->name();
        const std::string panelName = sequenceName(file("show.j4"));
        EXPECT_EQ(panelName, cueName.starts_with("Cue ") ? "-1" : cueName) << "round " << round;
        const int generation = std::stoi(panelName);
        EXPECT_GE(generation, lastSeen);
        lastSeen = generation;
    }
    EXPECT_GE(lastSeen, 0);
}

}  // namespace
}  // namespace j4::console::panel_link
