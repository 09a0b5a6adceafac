// The pieces under the link: the private runtime folder's checks, the panel's socket
// messages with their bounded waits, and the exchange file's operations.

#include "console/panel_link/exchange_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "console/panel_link/tests/link_test_folder.h"
#include "panel/data/panel_data_file.h"
#include "platform/message_socket.h"
#include "platform/private_runtime.h"

namespace j4::console::panel_link {
namespace {

using platform::CompoundFile;
using testing::LinkFolderTest;

class RuntimeFolderTest : public LinkFolderTest {};

TEST_F(RuntimeFolderTest, OnlyPrivateFilesOfThisUserDirectlyInTheFolderAreAccepted) {
    const std::string good = createExchangeFile(runtime_);
    ASSERT_FALSE(good.empty());
    struct stat st {};
    ASSERT_EQ(::stat(good.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::ofstream(runtime_ + "/open") << "x";
    ::chmod((runtime_ + "/open").c_str(), 0644);
    ::symlink(good.c_str(), (runtime_ + "/link").c_str());
    ::mkdir((runtime_ + "/sub").c_str(), 0700);
    std::ofstream(runtime_ + "/sub/inner") << "x";
    ::chmod((runtime_ + "/sub/inner").c_str(), 0600);
    std::ofstream(file("outside")) << "x";
    ::chmod(file("outside").c_str(), 0600);

    struct Case {
        std::string path;
        bool accepted;
    };
    const Case cases[] = {
        {good, true},
        {runtime_ + "/open", false},        // others may read it
        {runtime_ + "/link", false},        // a link, even to a good file
        {runtime_ + "/sub", false},         // a folder
        {runtime_ + "/sub/inner", false},   // not directly in the folder
        {runtime_ + "/../outside", false},  // leaves the folder
        {file("outside"), false},           // another folder
        {runtime_ + "/missing", false},
        {runtime_ + "/", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::isPrivateEntryIn(runtime_, c.path), c.accepted) << c.path;
    // What the exchange operations make of a refused path: nothing is opened.
    EXPECT_FALSE(exportExtraData(runtime_ + "/link", nullptr).ok);
    EXPECT_FALSE(readChangeFlag(runtime_ + "/link").has_value());
}

TEST_F(RuntimeFolderTest, AFolderThatIsALinkOrOpenToOthersIsMadePrivateOrRefused) {
    // Open to others: made private again.
    ::chmod(runtime_.c_str(), 0755);
    EXPECT_EQ(platform::privateRuntimeFolder(), runtime_);
    struct stat st {};
    ASSERT_EQ(::stat(runtime_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A link planted under the folder's name: refused.
    std::filesystem::remove_all(runtime_);
    ::mkdir(file("elsewhere").c_str(), 0700);
    ASSERT_EQ(::symlink(file("elsewhere").c_str(), runtime_.c_str()), 0);
    EXPECT_EQ(platform::privateRuntimeFolder(), "");
}

class MessageSocketTest : public LinkFolderTest {};

TEST_F(MessageSocketTest, AMessageIsEchoedAndEveryWaitIsBounded) {
    const std::string path = runtime_ + "/test.sock";
    EXPECT_EQ(platform::sendMessage(path, 1224, 50), platform::SendResult::NoReceiver);

    platform::MessageServer server;
    ASSERT_TRUE(server.listen(path));
    // Listening but never serving (a hung panel): the sender gives up.
    EXPECT_EQ(platform::sendMessage(path, 1224, 50), platform::SendResult::NoAnswer);
    // A receiver that was only slow still gets the message the sender gave up on (a
    // slow panel still closes); nothing else waits.
    EXPECT_EQ(server.receive(50), 1224u);
    EXPECT_EQ(server.receive(50), std::nullopt);

    std::optional<uint32_t> received;
    std::thread receiver([&] {
        pollfd p{server.fd(), POLLIN, 0};
        if (::poll(&p, 1, 5000) == 1) received = server.receive(5000);
    });
    EXPECT_EQ(platform::sendMessage(path, 1225, 5000), platform::SendResult::Delivered);
    receiver.join();
    EXPECT_EQ(received, 1225u);

    // A second server never takes over a path that is not a socket.
    std::ofstream(runtime_ + "/plain") << "x";
    platform::MessageServer other;
    EXPECT_FALSE(other.listen(runtime_ + "/plain"));
    server.close();
    EXPECT_FALSE(std::filesystem::exists(path));
}

class ExchangeFileTest : public LinkFolderTest {
  protected:
    // A compound file standing in for a show, with the panel's data when `sequence`.
    platform::Storage showWith(const char* sequence) {
        const std::string path = file("show" + std::to_string(++shows_) + ".cfb");
        show_ = CompoundFile::create(path).value();
        EXPECT_TRUE(show_.commit().ok());
        show_.close();
        if (sequence) {
            panel::Sequence s;
            s.used = true;
            s.cues = {3, 4};
            s.name = sequence;
            s.saved.cues = true;
            EXPECT_TRUE(panel::data::saveSequence(path, 2, 1, 3, s).ok);
        }
        show_ = CompoundFile::openRead(path).value();
        return show_.root();
    }
    static std::string nameAt(const std::string& path) {
        panel::data::PanelData data;
        if (!panel::data::loadPanelData(path, data).ok) return "<unreadable>";
        return data.at(2, 1, 3).name;
    }

    CompoundFile show_;
    int shows_ = 0;
};

TEST_F(ExchangeFileTest, ExportCopiesTheShowsExtraDataOrLeavesTheFileEmpty) {
    const std::string a = createExchangeFile(runtime_);
    const std::string b = createExchangeFile(runtime_);
    EXPECT_NE(a, b);
    const platform::Storage withData = showWith("Wash");
    ASSERT_TRUE(exportExtraData(a, &withData).ok);
    EXPECT_EQ(nameAt(a), "Wash");
    EXPECT_EQ(readChangeFlag(a), 1);  // as the show file holds it

    // Without "Extra Data", or no show at all: an empty file again.
    const platform::Storage empty = showWith(nullptr);
    for (const platform::Storage* root : {&empty, static_cast<const platform::Storage*>(nullptr)}) {
        ASSERT_TRUE(exportExtraData(a, &withData).ok);
        ASSERT_TRUE(exportExtraData(a, root).ok);
        EXPECT_TRUE(CompoundFile::openRead(a)->root().children().empty());
    }
    deleteExchangeFile(runtime_, a);
    EXPECT_FALSE(std::filesystem::exists(a));
}

TEST_F(ExchangeFileTest, TheFlagIsClearedOnlyWhenNoPanelChangeCameAfterTheCopy) {
    const std::string path = createExchangeFile(runtime_);
    const platform::Storage withData = showWith("Wash");

    for (bool panelSavedMeanwhile : {false, true}) {
        SCOPED_TRACE(panelSavedMeanwhile);
        ASSERT_TRUE(exportExtraData(path, &withData).ok);  // "Info" 1, as in the show
        auto target = CompoundFile::create(file("target.cfb")).value();
        platform::Storage root = target.root();
        FileVersion copied;
        ASSERT_TRUE(copyExtraDataInto(path, root, &copied).ok);
        // The copy carries the data with "Info" = 0; the exchange file keeps its flag.
        ASSERT_TRUE(target.commit().ok());
        target.close();
        EXPECT_EQ(nameAt(file("target.cfb")), "Wash");
        EXPECT_EQ(readChangeFlag(file("target.cfb")).value_or(-1), -1);  // not a private file
        auto reread = CompoundFile::openRead(file("target.cfb")).value();
        auto info = reread.root().openStorage("Extra Data")->openStream("Info")->readAll();
        EXPECT_EQ(info, (std::vector<uint8_t>{0, 0, 0, 0}));
        EXPECT_EQ(readChangeFlag(path), 1);

        if (panelSavedMeanwhile) {
            panel::Sequence s;
            s.used = true;
            s.name = "Later";
            ASSERT_TRUE(panel::data::saveSequence(path, 0, 0, 0, s).ok);
        }
        ASSERT_TRUE(clearChangeFlag(path, copied).ok);
        EXPECT_EQ(readChangeFlag(path), panelSavedMeanwhile ? 1 : 0);
    }
}

TEST_F(ExchangeFileTest, ABrokenExchangeFileIsRefusedWithoutTouchingTheShow) {
    const std::string path = createExchangeFile(runtime_);
    {
        std::ofstream out(path, std::ios::trunc);
        out << "not a compound file";
    }
    auto target = CompoundFile::create(file("target.cfb")).value();
    platform::Storage root = target.root();
    ASSERT_TRUE(root.createStorage("Keep").ok());
    FileVersion copied;
    const ExchangeResult r = copyExtraDataInto(path, root, &copied);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, platform::CompoundErrorCode::Corrupt) << r.error;
    EXPECT_FALSE(readChangeFlag(path).has_value());
    EXPECT_TRUE(root.contains("Keep"));
}

}  // namespace
}  // namespace j4::console::panel_link
