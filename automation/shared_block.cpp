#include "automation/shared_block.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/lock_file.h"

namespace j4::automation {

namespace {

// Another process may be initialising the block under the same flock; it holds it for
// microseconds, so a bounded retry is enough and a stopped process cannot hang us.
bool lockForInit(int fd) {
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const timespec oneMs{0, 1'000'000};
        nanosleep(&oneMs, nullptr);
    }
    return false;
}

bool initialise(BlockLayout* b, std::string* error) {
    std::memset(static_cast<void*>(b), 0, sizeof *b);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    const int rc = pthread_mutex_init(&b->postLock, &attr);
    pthread_mutexattr_destroy(&attr);
    if (rc != 0) {
        *error = "cannot initialise the queue lock: " + std::string(std::strerror(rc));
        return false;
    }
    b->version = BLOCK_VERSION;
    b->size = sizeof(BlockLayout);
    // The magic goes last: a block without it was never finished.
    std::atomic_ref<uint32_t>(b->magic).store(BLOCK_MAGIC, std::memory_order_release);
    return true;
}

std::string describe(const std::string& name, const std::string& problem) {
    return "shared block " + name + ": " + problem;
}

// Unlocks and closes the descriptor; the mapping, if any, stays valid without it.
struct Descriptor {
    int fd;
    ~Descriptor() {
        // Explicitly: the mapping keeps the open file alive, and with it the flock.
        flock(fd, LOCK_UN);
        close(fd);
    }
};

using Problem = SharedBlock::Problem;

SharedBlock::Opened failure(Problem problem, std::string error) {
    return {nullptr, problem, std::move(error)};
}

// Every check on an open descriptor that needs no mapping: whose it is and its size.
// `fresh` is set for an empty object.
std::optional<SharedBlock::Opened> checkFile(int fd, const std::string& name, bool& fresh) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return failure(Problem::Refused, describe(name, std::strerror(errno)));
    // Another user could have made the name first: never share a block with them.
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        return failure(Problem::Refused,
                       describe(name, "belongs to another user or is open to others"));
    fresh = st.st_size == 0;
    if (!fresh && st.st_size != static_cast<off_t>(sizeof(BlockLayout)))
        return failure(Problem::OtherLayout,
                       describe(name, "its size does not match this library's version"));
    return std::nullopt;
}

bool sameHeader(const BlockLayout& b) {
    return b.version == BLOCK_VERSION && b.size == sizeof(BlockLayout);
}

}  // namespace

SharedBlock::~SharedBlock() {
    munmap(layout_, sizeof(BlockLayout));
}

std::string SharedBlock::defaultName() {
    const char* forced = std::getenv("J4_AUTOMATION_BLOCK");
    if (forced != nullptr && forced[0] != '\0') return forced;
    return "/j4auto-" + std::to_string(getuid());
}

bool SharedBlock::isValidName(std::string_view name) {
    return name.size() >= 2 && name.size() <= 201 && name[0] == '/' &&
           name.find('/', 1) == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

SharedBlock::Opened SharedBlock::open(const std::string& name, Access access) {
    if (!isValidName(name))
        return failure(Problem::Refused,
                       describe(name, "invalid name (expected \"/\" and a name without \"/\")"));
    const bool create = access == Access::CreateIfMissing;
    const int fd =
        shm_open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
        if (!create && errno == ENOENT) return failure(Problem::Missing, {});
        return failure(Problem::Refused, describe(name, std::strerror(errno)));
    }
    Descriptor closer{fd};

    if (!lockForInit(fd))
        return failure(Problem::Refused, describe(name, "cannot lock it for initialisation"));
    bool fresh = false;
    if (auto problem = checkFile(fd, name, fresh)) return std::move(*problem);
    // Empty: its creator has not sized it yet (or died first). Only a console finishes it.
    if (fresh && !create) return failure(Problem::Missing, {});
    if (fresh && ftruncate(fd, sizeof(BlockLayout)) != 0)
        return failure(Problem::Refused, describe(name, std::strerror(errno)));
    void* mapped = mmap(nullptr, sizeof(BlockLayout), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return failure(Problem::Refused, describe(name, std::strerror(errno)));
    auto* layout = static_cast<BlockLayout*>(mapped);
    std::unique_ptr<SharedBlock> block(new SharedBlock(name, layout));

    const uint32_t magic = std::atomic_ref<uint32_t>(layout->magic).load(std::memory_order_acquire);
    if (fresh || magic == 0) {
        // magic 0 with the right size: the creator died before finishing. We hold the
        // init lock, so nobody else is initialising it now.
        if (!create) return failure(Problem::Missing, {});
        std::string error;
        if (!initialise(layout, &error)) return failure(Problem::Refused, describe(name, error));
    } else if (magic != BLOCK_MAGIC || !sameHeader(*layout)) {
        return failure(Problem::OtherLayout,
                       describe(name, "its header does not match this library's version"));
    }
    return {std::move(block), Problem::None, {}};
}

std::unique_ptr<SharedBlock> SharedBlock::attach(const std::string& name, std::string* error) {
    Opened opened = open(name, Access::CreateIfMissing);
    if (error != nullptr) *error = opened.error;
    return std::move(opened.block);
}

bool SharedBlock::removeOtherLayout(const std::string& name) {
    if (!isValidName(name)) return false;
    const int fd = shm_open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0) return false;
    Descriptor closer{fd};
    // Under the init lock of the old block: two new consoles starting at once take it in
    // turn, and the second finds the name no longer refers to what it opened.
    if (!lockForInit(fd)) return false;
    bool fresh = false;
    const auto problem = checkFile(fd, name, fresh);
    if (fresh || (problem && problem->problem != Problem::OtherLayout)) return false;
    if (!problem) {
        void* mapped = mmap(nullptr, sizeof(BlockLayout), PROT_READ, MAP_SHARED, fd, 0);
        if (mapped == MAP_FAILED) return false;
        const auto* b = static_cast<const BlockLayout*>(mapped);
        const uint32_t magic = std::atomic_ref<uint32_t>(const_cast<uint32_t&>(b->magic))
                                   .load(std::memory_order_acquire);
        const bool ours = magic == 0 || (magic == BLOCK_MAGIC && sameHeader(*b));
        munmap(mapped, sizeof(BlockLayout));
        if (ours) return false;
    }
    // A console of that version may still run on it: its clients must keep finding it.
    if (platform::LockFile::isHeld(consoleLockPathFor(name))) return false;
    struct stat mine {};
    struct stat named {};
    const int again = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
    if (again < 0) return false;
    const bool same = fstat(fd, &mine) == 0 && fstat(again, &named) == 0 &&
                      mine.st_ino == named.st_ino && mine.st_dev == named.st_dev;
    close(again);
    return same && shm_unlink(name.c_str()) == 0;
}

bool SharedBlock::remove(const std::string& name) {
    return shm_unlink(name.c_str()) == 0;
}

std::string SharedBlock::consoleLockPathFor(const std::string& name) {
    if (!isValidName(name)) return {};
    return platform::LockFile::runtimeFolder() + "/" + name.substr(1) + ".console";
}

std::string SharedBlock::consoleLockPath() const {
    return consoleLockPathFor(name_);
}

}  // namespace j4::automation
