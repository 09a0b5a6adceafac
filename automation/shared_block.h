#pragma once
// The block of memory every automation client and the console share: POSIX shared
// memory private to the user (mode 0600, owner checked on attach), starting with a
// header that names its layout, so that a stranger's or another version's block is
// refused instead of misread.
//
// Only the console creates the block; clients open it when it exists, so a client run
// while no console ever ran leaves nothing behind in /dev/shm.
//
// Nothing in the block is trusted: readers validate every index before use.

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "automation/commands.h"
#include "automation/j4auto.h"

namespace j4::automation {

inline constexpr uint32_t BLOCK_MAGIC = 0x4A344155;  // "UA4J" in memory order
// 2: command tickets and the executed ticket (clients can wait for execution).
inline constexpr uint32_t BLOCK_VERSION = 2;
// 25 slots: the queue is full when one is left, so 24 commands wait at most.
inline constexpr int32_t SLOT_COUNT = 25;

struct CommandSlot {
    uint32_t ticket;  // see BlockLayout::lastTicket
    int32_t code;
    int32_t argument1;
    int32_t argument2;
    char path[PATH_FIELD_BYTES];
};

// All 32-bit fields are accessed through std::atomic_ref.
struct BlockLayout {
    uint32_t magic;
    uint32_t version;
    uint32_t size;  // sizeof(BlockLayout): differs between ABIs, so it is checked too
    uint32_t reserved;

    // The console's clock, published every frame under a sequence count (odd while
    // being written) so that a reader gets the four values of one frame.
    uint32_t clockSequence;
    int32_t clock[4];  // time ms, mode, state, timecode status

    // Bumped after every post; the console's waiter sleeps on it as a futex word.
    uint32_t wakeSequence;

    int32_t writeIndex;  // next slot to fill, 0..24: clients under postLock
    int32_t readIndex;   // next slot to take, 0..24: the console only

    // Every queued command gets the ticket lastTicket + 1 (never 0; clients under
    // postLock). After executing a command, or discarding it as malformed, the console
    // stores its ticket in executedTicket, which waiting clients sleep on as a futex
    // word. Tickets wrap: they are compared by their difference.
    uint32_t lastTicket;
    uint32_t executedTicket;
    // Bumped under postLock whenever the console discards the queued commands (a new
    // console starting, damaged indexes): a ticket handed out before the bump is never
    // executed, whatever executedTicket reaches later.
    uint32_t queueGeneration;

    // Serialises posting clients. Process-shared and robust: a client that dies while
    // holding it hands the next locker EOWNERDEAD instead of wedging everyone.
    pthread_mutex_t postLock;

    CommandSlot commandSlots[SLOT_COUNT];
};

class SharedBlock {
  public:
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // $J4_AUTOMATION_BLOCK when set (tests use a name of their own), else
    // "/j4auto-<uid>".
    static std::string defaultName();
    // A POSIX shared-memory name: "/" followed by 1..200 characters without "/".
    J4AUTO_API static bool isValidName(std::string_view name);

    enum class Access {
        CreateIfMissing,  // the console
        ExistingOnly,     // clients: never create the block
    };
    enum class Problem {
        None,
        Missing,      // ExistingOnly: no block, or one whose creator has not finished it
        OtherLayout,  // another version's block (its size or header differs)
        Refused,      // invalid name, another user's, open to others, or a system error
    };
    struct Opened {
        std::unique_ptr<SharedBlock> block;  // null unless problem is None
        Problem problem = Problem::None;
        std::string error;  // why not, except for Missing
    };
    // Opens the block. CreateIfMissing also creates and initialises it, and finishes a
    // block whose creator died half way; ExistingOnly leaves such a block alone.
    [[nodiscard]] static Opened open(const std::string& name, Access access);

    // open(name, CreateIfMissing): nullptr with `error` set when it fails.
    static std::unique_ptr<SharedBlock> attach(const std::string& name, std::string* error);

    // Deletes the name when it holds another version's block, it is ours and no
    // console holds its lock: a block left behind by an earlier version must not keep
    // a newer console from offering automation. Processes that have the old block
    // mapped keep it. True when the name was deleted.
    [[nodiscard]] static bool removeOtherLayout(const std::string& name);

    // Deletes the name; processes that have the block mapped keep it. Tests only.
    static bool remove(const std::string& name);

    // The console's lock file for the block `name` (see consoleLockPath()).
    static std::string consoleLockPathFor(const std::string& name);

    BlockLayout& layout() { return *layout_; }
    const BlockLayout& layout() const { return *layout_; }
    const std::string& name() const { return name_; }

    // The lock file a running console holds: the kernel drops it when the console
    // dies, so "connected" can never outlive the console.
    std::string consoleLockPath() const;

  private:
    SharedBlock(std::string name, BlockLayout* layout) : name_(std::move(name)), layout_(layout) {}

    std::string name_;
    BlockLayout* layout_;
};

}  // namespace j4::automation
