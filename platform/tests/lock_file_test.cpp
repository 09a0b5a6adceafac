/*
 * Tests LockFile: exclusion within one process and across processes, moving a held lock, refusing
 * paths that cannot be lock files, release when the holder dies, and how runtimeFolder depends on
 * XDG_RUNTIME_DIR. Every path lies under testFolder, whose root J4_SETTINGS_ROOT can move.
 */
#include "platform/lock_file.h"

#include "platform/file_util.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace j4::platform {
namespace {

// The cases of this file run in parallel processes sharing one folder: each makes sure
// it exists first, so no case can take the folder's name for a lock file of its own.
std::string testFolder() {
    const char* root = std::getenv("J4_SETTINGS_ROOT");
    const std::string folder =
        std::string(root != nullptr ? root : "/tmp/j4-platform-test") + "/locks";
    EXPECT_TRUE(makeFolders(folder));
    return folder;
}

TEST(LockFile, SecondHolderInTheSameProcessSeesInUse) {
    const std::string path = testFolder() + "/deep/er/same.lock";
    LockFile first, second;
    ASSERT_EQ(first.tryLock(path), LockFile::Result::Acquired);  // creates the folders
    EXPECT_TRUE(first.locked());
    EXPECT_EQ(second.tryLock(path), LockFile::Result::InUse);
    EXPECT_FALSE(second.locked());
    EXPECT_TRUE(LockFile::isHeld(path));

    // The moved-from object must report unlocked and the moved-to one must keep the lock, so
    // second still gets InUse.
    LockFile moved(std::move(first));
    EXPECT_FALSE(first.locked());
    EXPECT_TRUE(moved.locked());
    EXPECT_EQ(second.tryLock(path), LockFile::Result::InUse);
    // Unlocking through the moved-to object releases the lock: isHeld turns false and second can
    // now acquire it.
    moved.unlock();
    EXPECT_FALSE(LockFile::isHeld(path));
    EXPECT_EQ(second.tryLock(path), LockFile::Result::Acquired);
}

TEST(LockFile, RefusesWhatCannotBeALockFile) {
    LockFile lock;
    EXPECT_EQ(lock.tryLock(""), LockFile::Result::Failed);
    EXPECT_EQ(lock.tryLock(testFolder()), LockFile::Result::Failed);  // a folder
    EXPECT_FALSE(LockFile::isHeld(testFolder() + "/never-created.lock"));
    const std::string link = testFolder() + "/planted.lock";
    // Clears a link left by an earlier run, since symlink fails when the name already exists.
    unlink(link.c_str());
    ASSERT_EQ(symlink("/tmp/elsewhere.lock", link.c_str()), 0);
    // A symbolic link at the lock path must be refused, not followed to its target.
    EXPECT_EQ(lock.tryLock(link), LockFile::Result::Failed);
}

TEST(LockFile, HeldByAnotherProcessUntilThatProcessDies) {
    const std::string path = testFolder() + "/cross.lock";
    // The pipe makes the parent wait until the child has tried the lock, so the InUse check below
    // cannot run before the child holds it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LockFile lock;
        const char answer = lock.tryLock(path) == LockFile::Result::Acquired ? 'y' : 'n';
        // _exit leaves the forked child without running the exit handlers it copied from the test
        // process.
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        for (;;) pause();  // holds the lock until killed
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    LockFile mine;
    EXPECT_EQ(mine.tryLock(path), LockFile::Result::InUse);
    EXPECT_TRUE(LockFile::isHeld(path));

    // A crash must not leave the resource marked in use.
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child makes sure it has died before isHeld is checked.
    waitpid(child, &status, 0);
    EXPECT_FALSE(LockFile::isHeld(path));
    EXPECT_EQ(mine.tryLock(path), LockFile::Result::Acquired);
}

TEST(LockFile, RuntimeFolderFollowsTheEnvironment) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = saved != nullptr ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    // With XDG_RUNTIME_DIR set, the folder is that path plus one fixed name; without it, a fixed
    // /tmp name ending in the numeric uid.
    EXPECT_EQ(LockFile::runtimeFolder(), "/run/user/4242/corvanta-j4");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(LockFile::runtimeFolder(), "/tmp/corvanta-j4-" + std::to_string(getuid()));
    // Restored only when it was set before; otherwise the unsetenv above has already left it
    // unset.
    if (saved != nullptr) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}

}  // namespace
}  // namespace j4::platform
