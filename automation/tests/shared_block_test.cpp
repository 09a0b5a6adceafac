// Attaching refuses blocks it cannot trust and finishes ones whose creator died.

#include "automation/shared_block.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "automation/console_side.h"
#include "automation/j4_automation.h"
#include "automation/tests/test_block.h"
#include "platform/event.h"
#include "platform/lock_file.h"

namespace j4::automation {
namespace {

// Runs `spoil` on the raw shared-memory object and returns whether attaching succeeds.
bool attachesAfter(const std::function<void(int fd, BlockLayout*)>& spoil) {
    // The block starts out properly made, so the only fault afterwards is what spoil did.
    testing::TestBlock block;  // created properly
    const int fd = shm_open(block.name().c_str(), O_RDWR, 0);
    EXPECT_GE(fd, 0);
    // The mapping covers the whole layout, so spoil can change header fields directly.
    void* m = mmap(nullptr, sizeof(BlockLayout), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    spoil(fd, static_cast<BlockLayout*>(m));
    munmap(m, sizeof(BlockLayout));
    close(fd);
    std::string error;
    const bool ok = SharedBlock::attach(block.name(), &error) != nullptr;
    if (!ok) {
        // Every refusal must come with an error text.
        EXPECT_FALSE(error.empty());
    }
    return ok;
}

// The magic, the version, the recorded size, the object's real size and its permissions are all
// checked. Flipping one magic bit, a later version, a size of 840 bytes either recorded or real,
// or read access for group and others each make attaching fail.
TEST(SharedBlock, AttachChecksTheHeaderAndTheOwner) {
    EXPECT_TRUE(attachesAfter([](int, BlockLayout*) {}));
    EXPECT_FALSE(attachesAfter([](int, BlockLayout* b) { b->magic ^= 1; }));
    EXPECT_FALSE(attachesAfter([](int, BlockLayout* b) { b->version = BLOCK_VERSION + 1; }));
    EXPECT_FALSE(attachesAfter([](int, BlockLayout* b) { b->size = 840; }));
    EXPECT_FALSE(attachesAfter([](int fd, BlockLayout*) { ASSERT_EQ(ftruncate(fd, 840), 0); }));
    EXPECT_FALSE(attachesAfter([](int fd, BlockLayout*) { ASSERT_EQ(fchmod(fd, 0644), 0); }));
}

TEST(SharedBlock, ABlockLeftHalfMadeIsFinished) {
    testing::TestBlock block;
    // A zero magic marks a block whose creator died before finishing it.
    block.layout().magic = 0;  // its creator died before the last step
    block.layout().writeIndex = 7;
    std::string error;
    auto again = SharedBlock::attach(block.name(), &error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->layout().magic, BLOCK_MAGIC);
    // Finishing the block also resets queue state, so the leftover writeIndex of 7 goes back to 0.
    EXPECT_EQ(again->layout().writeIndex, 0);
}

TEST(SharedBlock, IsPrivateToTheUser) {
    testing::TestBlock block;
    struct stat st {};
    const int fd = shm_open(block.name().c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fstat(fd, &st), 0);
    close(fd);
    // The block must be readable and writable by its owner alone, and owned by the effective user.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, geteuid());
}

// Any error other than ENOENT counts as existing, for example a refused open, so only an object
// that is truly absent reads as gone.
bool exists(const std::string& name) {
    const int fd = shm_open(name.c_str(), O_RDONLY, 0);
    if (fd >= 0) close(fd);
    return fd >= 0 || errno != ENOENT;
}

// A client opens what a console made and leaves alone what a console is still making.
TEST(SharedBlock, AClientOpensOnlyAFinishedBlock) {
    using Problem = SharedBlock::Problem;
    struct Case {
        const char* what;
        std::function<void(testing::TestBlock&, int fd)> prepare;
        Problem expected;
    } cases[] = {
        {"made by a console", [](testing::TestBlock&, int) {}, Problem::None},
        {"no block", [](testing::TestBlock& b, int) { SharedBlock::remove(b.name()); },
         Problem::Missing},
        {"not sized yet", [](testing::TestBlock&, int fd) { ASSERT_EQ(ftruncate(fd, 0), 0); },
         Problem::Missing},
        {"not initialised yet", [](testing::TestBlock& b, int) { b.layout().magic = 0; },
         Problem::Missing},
        {"another version", [](testing::TestBlock& b, int) { b.layout().version = 1; },
         Problem::OtherLayout},
        {"open to others", [](testing::TestBlock&, int fd) { ASSERT_EQ(fchmod(fd, 0644), 0); },
         Problem::Refused},
    };
    // Each case gets a fresh properly made block that prepare then spoils through a descriptor to
    // the real object.
    for (const Case& c : cases) {
        testing::TestBlock block;
        const int fd = shm_open(block.name().c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        c.prepare(block, fd);
        struct stat before {};
        ASSERT_EQ(fstat(fd, &before), 0);
        close(fd);
        // Recorded before opening so the test can check that the client neither created nor
        // removed the object.
        const bool existed = exists(block.name());
        // An emptied object's mapping must not be touched.
        const uint32_t magic = before.st_size > 0 ? block.layout().magic : 0;

        // ExistingOnly is the client's way of opening: it may report a problem but must never
        // create or change the object.
        const SharedBlock::Opened opened =
            SharedBlock::open(block.name(), SharedBlock::Access::ExistingOnly);
        EXPECT_EQ(opened.problem, c.expected) << c.what;
        EXPECT_EQ(opened.block != nullptr, c.expected == Problem::None) << c.what;
        // Missing is an ordinary state with no error text, while OtherLayout and Refused carry
        // one.
        EXPECT_EQ(opened.error.empty(),
                  c.expected == Problem::None || c.expected == Problem::Missing)
            << c.what;
        // Whatever it found, the client created, sized, initialised or repaired nothing.
        EXPECT_EQ(exists(block.name()), existed) << c.what;
        if (existed) {
            const int again = shm_open(block.name().c_str(), O_RDONLY, 0);
            struct stat after {};
            ASSERT_EQ(fstat(again, &after), 0);
            close(again);
            // Unchanged size and mode show that nothing was sized or given new permissions.
            EXPECT_EQ(after.st_size, before.st_size) << c.what;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        }
        if (before.st_size > 0) {
            // An unchanged magic shows that the client initialised nothing.
            EXPECT_EQ(block.layout().magic, magic) << c.what;
        }
    }
}

// A client run while no console ever ran leaves nothing behind in /dev/shm.
TEST(SharedBlock, AClientWithoutAConsoleLeavesNoBlockBehind) {
    testing::TestBlock block;
    // Removing the object the test block made leaves a state in which no console has run.
    SharedBlock::remove(block.name());
    {
        J4Automation client(block.name());
        EXPECT_TRUE(client.error().empty()) << client.error();
        EXPECT_EQ(client.IsConnected(), 0);
        // Without a block the clock reads as all defaults.
        EXPECT_EQ(client.clock(), ClockValues{});
        EXPECT_EQ(client.Stop(), PostResult::NotConnected);
        // Nothing was queued, so waitExecuted reports Executed at once.
        EXPECT_EQ(client.waitExecuted(std::chrono::milliseconds(0)), PostResult::Executed);
        EXPECT_FALSE(client.attached());
    }
    // The client was destroyed without leaving an object behind.
    EXPECT_FALSE(exists(block.name()));

    // A console that starts later makes the block; a waiting client then finds it.
    J4Automation client(block.name());
    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    console.publishClock({1'000, 0, 0, 0});
    // The client made before the block existed still finds it once the console has made it, and
    // reads the clock it published.
    EXPECT_EQ(client.IsConnected(), 1);
    EXPECT_EQ(client.clock().time, 1'000);
    EXPECT_EQ(client.Stop(), PostResult::Posted);
}

// After an update, a block the previous version left behind must not keep the console
// from offering automation; while a console of that version runs, both sides refuse.
TEST(SharedBlock, AnOlderVersionsBlockIsReplacedOnlyWhenNoConsoleRunsOnIt) {
    // Runs once with no console on the old block and once with a console holding its lock file.
    for (const bool oldConsoleRuns : {false, true}) {
        testing::TestBlock block;
        block.layout().version = BLOCK_VERSION - 1;
        platform::LockFile oldConsole;
        if (oldConsoleRuns) {
            // Holding the console lock path makes the old block look as if a console of that
            // version is running on it.
            ASSERT_EQ(oldConsole.tryLock(block.block().consoleLockPath()),
                      platform::LockFile::Result::Acquired);
        }

        J4Automation client(block.name());
        EXPECT_NE(client.error().find("version"), std::string::npos) << client.error();
        EXPECT_EQ(client.IsConnected(), 0) << "a console this client cannot talk to";
        // With an old console running, the client refuses with Failed; with none, it treats the
        // console as absent.
        EXPECT_EQ(client.Stop(), oldConsoleRuns ? PostResult::Failed : PostResult::NotConnected);

        platform::Event wakeUp;  // outlives the console's registration
        ConsoleSide console(block.name());
        // The new console attaches only when no console holds the lock, and otherwise reports a
        // version error and leaves the old block as it is.
        EXPECT_EQ(console.attached(), !oldConsoleRuns) << console.error();
        if (oldConsoleRuns) {
            EXPECT_NE(console.error().find("version"), std::string::npos) << console.error();
            EXPECT_EQ(block.layout().version, BLOCK_VERSION - 1) << "left to the old console";
            continue;
        }
        ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
        J4Automation fresh(block.name());
        // A client opened after the replacement attaches to the current version without error.
        EXPECT_TRUE(fresh.error().empty()) << fresh.error();
        EXPECT_EQ(fresh.Stop(), PostResult::Posted);
        // The fresh client works while this mapping still shows the old version, so the console
        // made a new object under the name rather than rewriting the old one in place.
        EXPECT_EQ(block.layout().version, BLOCK_VERSION - 1) << "the old mapping is left as it was";
    }
}

}  // namespace
}  // namespace j4::automation
