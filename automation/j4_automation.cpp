/*
 * Lets a client queue console commands in the user's shared block and read back the console's
 * clock. The block is opened lazily and kept once found. Each post is refused when its arguments
 * are out of range, the name is invalid, or no console holds the lock file; otherwise it goes
 * through CommandQueue. The receipt of the last queued command is kept so a later waitExecuted can
 * wait for the console to execute it.
 */
#include "automation/j4_automation.h"

#include "automation/shared_block.h"
#include "platform/lock_file.h"

namespace j4::automation {

namespace {
constexpr int32_t code(CommandCode c) {
    return static_cast<int32_t>(c);
}
}  // namespace

J4Automation::J4Automation() : J4Automation(SharedBlock::defaultName()) {}

// For an invalid name, consoleLockPathFor gives an empty path; consoleRunning checks validName_
// first, so that path is never tested.
J4Automation::J4Automation(const std::string& blockName)
    : validName_(SharedBlock::isValidName(blockName)),
      name_(blockName),
      lockPath_(SharedBlock::consoleLockPathFor(blockName)) {
    block();  // sets error() at once for a block that cannot be used
}

J4Automation::~J4Automation() = default;

// While block_ is null, each call tries to open the block again and overwrites error_, so a later
// successful open clears an earlier error.
SharedBlock* J4Automation::block() const {
    if (block_) return block_.get();
    SharedBlock::Opened opened = SharedBlock::open(name_, SharedBlock::Access::ExistingOnly);
    error_ = opened.error;  // empty when missing: not an error
    block_ = std::move(opened.block);
    return block_.get();
}

bool J4Automation::attached() const {
    return block_ != nullptr;
}

bool J4Automation::consoleRunning() const {
    return validName_ && platform::LockFile::isHeld(lockPath_);
}

// The && short-circuits, so the block is only opened once a console holds the lock file.
int32_t J4Automation::IsConnected() const {
    // A running console of another version is not one this client can talk to.
    return consoleRunning() && block() != nullptr ? 1 : 0;
}

ClockValues J4Automation::clock() const {
    const SharedBlock* b = block();
    // No usable block yields a default ClockValues, which the read-backs return as their values.
    return b ? readClock(b->layout()) : ClockValues{};
}

PostResult J4Automation::post(int32_t c, int32_t argument1, int32_t argument2,
                              std::string_view path) {
    // The order of checks decides the result: arguments are checked first, so a bad argument gives
    // OutOfRange even with no console, and NotConnected comes before any attempt to open the
    // block.
    if (checkCommand(c, argument1, argument2, path) != CommandCheck::Valid)
        return PostResult::OutOfRange;
    if (!validName_) return PostResult::Failed;
    if (!consoleRunning()) return PostResult::NotConnected;
    SharedBlock* b = block();
    if (b == nullptr) return PostResult::Failed;
    Receipt receipt;
    const PostResult r = CommandQueue(b->layout())
                             .post(
                                 c, argument1, argument2, path, postTimeout_,
                                 [this] { return consoleRunning(); }, &receipt);
    if (r != PostResult::Posted) return r;
    // Only a queued command updates the receipt, so a dropped or refused post leaves waitExecuted
    // waiting on the previous one.
    lastPosted_ = receipt;
    // With executeTimeout_ at 0 (the default), the caller gets Posted back at once.
    return executeTimeout_.count() > 0 ? waitExecuted(executeTimeout_) : r;
}

PostResult J4Automation::waitExecuted(std::chrono::milliseconds timeout) {
    // Ticket 0 is never handed out, so it marks an object that has queued nothing.
    if (lastPosted_.ticket == 0) return PostResult::Executed;
    // Something was posted, so the block is open.
    switch (automation::waitExecuted(block_->layout(), lastPosted_, timeout,
                                     [this] { return consoleRunning(); })) {
        case WaitResult::Executed:
            return PostResult::Executed;
        case WaitResult::TimedOut:
            return PostResult::NotExecuted;
        case WaitResult::ConsoleGone:
            return PostResult::ConsoleGone;
    }
    // Only reached for a WaitResult outside the three cases handled.
    return PostResult::Failed;
}

// Commands with one argument pass 0 as argument2; ranges are enforced by checkCommand in post.
PostResult J4Automation::SetSubmasterLevel(int32_t sub, int32_t level) {
    return post(code(CommandCode::SetSubmasterLevel), sub, level);
}
PostResult J4Automation::RecallPreset(int32_t preset) {
    return post(code(CommandCode::RecallPreset), preset, 0);
}
PostResult J4Automation::SetGrandmasterLevel(int32_t level) {
    return post(code(CommandCode::SetGrandmasterLevel), level, 0);
}
PostResult J4Automation::SetXLevel(int32_t xfader, int32_t level) {
    return post(code(CommandCode::SetXLevel), xfader, level);
}
PostResult J4Automation::SetYLevel(int32_t yfader, int32_t level) {
    return post(code(CommandCode::SetYLevel), yfader, level);
}
PostResult J4Automation::SetSubmasterCue(int32_t sub, int32_t cue) {
    return post(code(CommandCode::SetSubmasterCue), sub, cue);
}
PostResult J4Automation::SetXCue(int32_t xfader, int32_t cue) {
    return post(code(CommandCode::SetXCue), xfader, cue);
}
PostResult J4Automation::SetYCue(int32_t yfader, int32_t cue) {
    return post(code(CommandCode::SetYCue), yfader, cue);
}
PostResult J4Automation::SetTransportMode(int32_t mode) {
    return post(code(CommandCode::SetTransportMode), mode, 0);
}
PostResult J4Automation::Play(int32_t startTime) {
    return post(code(CommandCode::Play), startTime, 0);
}
PostResult J4Automation::Stop() {
    return post(code(CommandCode::Stop), 0, 0);
}
PostResult J4Automation::Record(int32_t startTime) {
    return post(code(CommandCode::Record), startTime, 0);
}
PostResult J4Automation::Automate(int32_t startTime, int32_t stopTime) {
    return post(code(CommandCode::Automate), startTime, stopTime);
}
PostResult J4Automation::Load(std::string_view path) {
    return post(code(CommandCode::Load), 0, 0, path);
}
PostResult J4Automation::SetAuxSubLevel(int32_t auxsub, int32_t level) {
    return post(code(CommandCode::SetAuxSubLevel), auxsub, level);
}
PostResult J4Automation::SetAuxSubCue(int32_t auxsub, int32_t cue) {
    return post(code(CommandCode::SetAuxSubCue), auxsub, cue);
}

}  // namespace j4::automation
