/*
 * Runs the DMXDll operations over the interfaces found on a device bus. initialize locks the main
 * slot's file and opens the first model that answers. It then may take the paired slot or slots
 * 1-3, loads firmware, sends the configuration and a transport packet, and starts the frame
 * thread. cleanup undoes this and may run whether or not initialize succeeded. Output calls write
 * a header and each interface's share of the frame under the I/O lock. The input thread fills a
 * snapshot that getChannels diffs against its last report, and the frame thread drives the clock
 * from status packets and signals the frame semaphore.
 */
#include "driver/driver.h"

#include <chrono>
#include <system_error>

#include "driver/firmware_image.h"
#include "driver/packets.h"
#include "platform/thread_setup.h"

namespace j4::driver {

namespace {
constexpr int MAIN = 0;
// The paired interface keeps slot 0 and additional false, so configFor gives it universes 1-4 and
// setChannels sends it the frame from byte 0, like the main interface.
constexpr int PAIRED = 4;  // interfaces_[1..3] are the additional slots 1..3

// Called only for slots 1-3, so the empty first entry is never returned; a four-universe model
// names four universes per slot (slot 2 is U9-12), others one.
const char* openedTrace(Model model, int slot) {
    if (modelInfo(model).universes == 4) {
        static const char* const J4[] = {"", "U5-8 Opened", "U9-12 Opened", "U13-16 Opened"};
        return J4[slot];
    }
    static const char* const SINGLE[] = {"", "U2 Opened", "U3 Opened", "U4 Opened"};
    return SINGLE[slot];
}
}  // namespace

Driver::Driver(DriverEnvironment environment) : env_(std::move(environment)) {
    // 16 blocks of 32 channels is 512, so every universe starts at full length until
    // setMaximumChannel lowers it.
    for (auto& b : maxBlocks_) b = 16;
}

Driver::~Driver() {
    cleanup();
}

void Driver::trace(const char* text) const {
    if (env_.trace) env_.trace(text);
}

bool Driver::open() const {
    return interfaces_[MAIN].io != nullptr;
}

template <typename F>
void Driver::forEachInterface(F&& f) {
    for (auto& iface : interfaces_)
        if (iface.io) f(iface);
}

void Driver::closeAll() {
    std::lock_guard io(ioLock_);
    // Writers hold the I/O lock too, so no handle is dropped mid-write; with the handles gone no
    // universes are reported.
    for (auto& iface : interfaces_) iface.io.reset();
    universeMask_ = 0;
}

void Driver::releaseSlots() {
    mainLock_.unlock();
    for (auto& l : additionalLocks_) l.unlock();
    pairingLock_.unlock();
}

int32_t Driver::abandonInitialize() {
    // Every slot this attempt locked goes back: a console started next must be told
    // the interface failed, not that it is in use.
    closeAll();
    releaseSlots();
    return -1;
}

int32_t Driver::initialize(int32_t* version) {
    // On entry *version carries the requested slot index; it is overwritten with the library
    // version before any other check, so the caller sees it even when -1 or -2 follows.
    if (!version) return -1;
    const int32_t index = *version;
    *version = DMX_DLL_VERSION;
    if (open()) return -2;  // this process already owns its slot
    if (!env_.bus) return -1;

    // -1 asks for every slot with the main one at 0; any other index outside 0-7 also gives slot 0
    // but opens only that slot, e.g. 9 gives slot 0 alone.
    const bool allSlots = index == -1;
    mainSlot_ = index >= 0 && index <= 7 ? index : 0;

    // The lock is tried on a local and moved into mainLock_ only once acquired, so the early -2
    // and -1 returns leave nothing to release.
    platform::LockFile lock;
    switch (lock.tryLock(env_.lockFolder + "/" + slotLockName(mainSlot_))) {
        case platform::LockFile::Result::Acquired:
            break;
        case platform::LockFile::Result::InUse:
            return -2;
        case platform::LockFile::Result::Failed:
            return -1;
    }
    mainLock_ = std::move(lock);

    std::unique_ptr<DeviceIo> mainIo;
    // The first model whose device opens at the main slot fixes model_ for every later slot,
    // firmware image and transfer size.
    for (Model m : {Model::J4, Model::R2, Model::T6}) {
        mainIo = env_.bus->open(deviceName(m, mainSlot_));
        if (mainIo) {
            model_ = m;
            break;
        }
    }
    if (!mainIo) return abandonInitialize();
    mainName_ = deviceName(model_, mainSlot_);
    {
        std::lock_guard io(ioLock_);
        interfaces_[MAIN].io = std::move(mainIo);
        interfaces_[MAIN].slot = mainSlot_;
    }
    uint32_t mask = slotUniverseMask(model_, 0);

    if (allSlots) {
        const auto pairing = env_.readPairing ? env_.readPairing() : std::nullopt;
        // A pairing value of 1 takes slot 1 as a paired interface instead of scanning slots 1-3;
        // any other value, or no setting, scans. The pairing lock is let go when slot 1 has no
        // device.
        if (pairing && *pairing == 1) {
            trace("Pairing Requested");
            if (pairingLock_.tryLock(env_.lockFolder + "/" + slotLockName(1)) ==
                platform::LockFile::Result::Acquired) {
                auto io = env_.bus->open(deviceName(model_, 1));
                if (io) {
                    std::lock_guard g(ioLock_);
                    interfaces_[PAIRED].io = std::move(io);
                    trace("Aux J4 Opened");
                } else {
                    pairingLock_.unlock();
                }
            }
        } else {
            for (int k = 1; k <= 3; ++k) {
                auto& slotLock = additionalLocks_[k - 1];
                // A slot whose lock is held elsewhere or fails is skipped without error, and its
                // universes stay out of the mask.
                if (slotLock.tryLock(env_.lockFolder + "/" + slotLockName(k)) !=
                    platform::LockFile::Result::Acquired)
                    continue;
                auto io = env_.bus->open(deviceName(model_, k));
                if (!io) {
                    // Nothing is served from this slot, so do not keep others off it.
                    slotLock.unlock();
                    continue;
                }
                std::lock_guard g(ioLock_);
                interfaces_[k].io = std::move(io);
                interfaces_[k].slot = k;
                interfaces_[k].additional = true;
                mask |= slotUniverseMask(model_, k);
                trace(openedTrace(model_, k));
            }
        }
    }
    universeMask_ = mask;

    const ModelInfo& info = modelInfo(model_);
    forEachInterface([](Interface& i) { i.io->selectInterface(0, 1); });
    // A firmware failure on any open interface, paired or additional included, abandons the whole
    // initialize.
    if (!downloadFirmware(info.firmwareId)) return abandonInitialize();
    // Each of the model's pipes, 0 to pipeCount-1, is aborted then reset on every interface.
    for (uint32_t p = 0; p < info.pipeCount; ++p) {
        forEachInterface([p](Interface& i) {
            i.io->abortPipe(p);
            i.io->resetPipe(p);
        });
    }
    lost_ = false;
    {
        // Clock lock before I/O lock, the order the header sets; the clock restarts at mode 0,
        // state 0 and no timecode, and the transport packet goes to the main interface only.
        std::lock_guard clock(clockLock_);
        clock_.mode = 0;
        clock_.state = 0;
        clock_.timecodeStatus = 0;
        std::lock_guard io(ioLock_);
        sendConfigLocked();
        const auto packet = transportPacket(0, 0, 0, clock_.frameRateCode);
        interfaces_[MAIN].io->bulkWrite(OUTPUT_PIPE, packet);
    }

    {
        std::lock_guard g(threadHandleLock_);
        // Cleared before the thread starts so publishThreadHandle accepts its handle even after an
        // earlier cleanup set it.
        shuttingDown_ = false;
    }
    frameRun_ = true;
    try {
        frameThread_ = std::thread(&Driver::frameThread, this);
    } catch (const std::system_error&) {
        frameRun_ = false;
        return abandonInitialize();
    }
    platform::nameThread(frameThread_, "j4drv-frames");
    std::lock_guard io(ioLock_);
    inputSnapshot_.fill(0);
    previousInput_.fill(0);
    return 0;
}

// A missing image returns false before any interface is touched. Otherwise every CPU is held,
// every block goes to every interface and every CPU is released; a failed step does not stop the
// rest, so the release always runs, and the result is the AND of all steps.
bool Driver::downloadFirmware(int imageId) {
    const ModelInfo& info = modelInfo(model_);
    const auto text = env_.firmware.image(imageId);
    if (!text) return false;
    // The whole image is checked before the CPU is held, so a bad image leaves the
    // interface running what it ran.
    const FirmwareParse parsed = parseFirmware(*text, info.memoryBytes);
    if (!parsed.ok()) return false;
    bool ok = true;
    std::lock_guard io(ioLock_);
    forEachInterface(
        [&](Interface& i) { ok &= i.io->vendorRequest(cpuResetRequest(info.cpuRegister, true)); });
    for (const auto& block : parsed.blocks) {
        forEachInterface(
            [&](Interface& i) { ok &= i.io->downloadFirmwareBlock(block.start, block.bytes); });
    }
    forEachInterface(
        [&](Interface& i) { ok &= i.io->vendorRequest(cpuResetRequest(info.cpuRegister, false)); });
    return ok;
}

// Runs from the destructor and from callers: the device steps need an open main interface, while
// unregistering both signals and releasing every slot lock always happen, and the result is always
// 0.
int32_t Driver::cleanup() {
    if (open()) {
        const ModelInfo& info = modelInfo(model_);
        frameRun_ = false;
        inputRun_ = false;
        {
            // The run flags are cleared before this lock is taken, so a thread in startDelay
            // either sees them false in its predicate or is already waiting and is woken.
            std::lock_guard g(delayLock_);
            delayWake_.notify_all();
        }
        {
            std::lock_guard io(ioLock_);
            for (uint32_t p = 0; p < info.pipeCount; ++p)
                forEachInterface([p](Interface& i) { i.io->abortPipe(p); });
        }
        {
            // A thread that had not yet started its read when the pipes were aborted
            // would wait for ever; cancelling its handle ends that read too.
            std::lock_guard g(threadHandleLock_);
            shuttingDown_ = true;
            if (frameHandle_) frameHandle_->cancel();
            if (inputHandle_) inputHandle_->cancel();
        }
        // Joined without the I/O lock: the input thread and the frame thread's transport sends
        // take it, so holding it here could deadlock the join.
        if (frameThread_.joinable()) frameThread_.join();
        if (inputThread_.joinable()) inputThread_.join();
        {
            std::lock_guard io(ioLock_);
            for (uint32_t p = 0; p < 3; ++p)
                forEachInterface([p](Interface& i) { i.io->resetPipe(p); });
            inputThreadStarted_ = false;
        }
        downloadFirmware(FIRMWARE_IDLE);
        closeAll();
    }
    unregisterFrameSignal();
    unregisterInput();
    releaseSlots();
    return 0;
}

// ---- Registration -------------------------------------------------------------------

int32_t Driver::registerFrameSignal(const DMXDllSignal* s) {
    std::lock_guard g(signalLock_);
    frameSignal_ = s && s->signal ? *s : DMXDllSignal{nullptr, nullptr};
    return 0;
}

int32_t Driver::unregisterFrameSignal() {
    std::lock_guard g(signalLock_);
    frameSignal_ = {nullptr, nullptr};
    return 0;
}

int32_t Driver::registerInput(const DMXDllSignal* s) {
    std::lock_guard io(ioLock_);
    // Registering input also starts the input thread when open; the I/O lock comes before the
    // signal lock, as the header orders them.
    startInputThreadLocked();
    std::lock_guard g(signalLock_);
    inputSignal_ = s && s->signal ? *s : DMXDllSignal{nullptr, nullptr};
    return 0;
}

void Driver::unregisterInput() {
    std::lock_guard g(signalLock_);
    inputSignal_ = {nullptr, nullptr};
}

void Driver::signal(DMXDllSignal& which) {
    std::lock_guard g(signalLock_);
    if (which.signal) which.signal(which.context);
}

// ---- Output and configuration -------------------------------------------------------

Packet Driver::configFor(const Interface& iface) const {
    // Each of the four blocks takes one universe's limit. Main and paired interfaces use universes
    // 1-4. Additional slot k of a four-universe model uses 4k+1 to 4k+4 (slot 2: 9-12). On other
    // models block 0 uses k+1 and blocks 1-3 use 4k+2 to 4k+4 (slot 2: 3, 10, 11, 12).
    std::array<uint8_t, 4> blocks{};
    const int k = iface.slot;
    for (int i = 0; i < 4; ++i) {
        int universe;  // 1-16
        if (!iface.additional) {
            universe = 1 + i;
        } else if (modelInfo(model_).universes == 4) {
            universe = 4 * k + 1 + i;
        } else {
            universe = i == 0 ? k + 1 : 4 * k + 1 + i;
        }
        blocks[i] = maxBlocks_[universe - 1];
    }
    return configPacket(blocks, inputBase_);
}

// Caller holds ioLock_. Every interface is written even after one fails; any failure makes the
// result false.
bool Driver::sendConfigLocked() {
    bool ok = true;
    forEachInterface([&](Interface& i) { ok &= i.io->bulkWrite(OUTPUT_PIPE, configFor(i)); });
    return ok;
}

// Called with clockLock_ held; it takes ioLock_ itself, keeping the clock-then-I/O order, and
// writes nothing once the main interface is closed.
void Driver::sendTransportLocked() {
    const auto packet =
        transportPacket(clock_.time, clock_.mode, clock_.state, clock_.frameRateCode);
    std::lock_guard io(ioLock_);
    if (interfaces_[MAIN].io) interfaces_[MAIN].io->bulkWrite(OUTPUT_PIPE, packet);
}

int32_t Driver::setMaximumChannel(int32_t universe, int32_t channel) {
    if (universe < 1 || universe > 16 || channel < 1 || channel > 512) return -1;
    // Rounds up to 32-channel blocks: 1 and 32 give 1 block, 33 gives 2, 512 gives 16.
    maxBlocks_[universe - 1] = static_cast<uint8_t>((channel + 31) / 32);
    std::lock_guard io(ioLock_);
    const bool ok = sendConfigLocked();
    // A successful write still returns -1 once the frame thread has marked the interface lost.
    return ok && !lost_ ? 0 : -1;
}

int32_t Driver::setInputBase(int32_t channel) {
    if (channel < 1 || channel > 512) return -1;
    inputBase_ = channel;
    std::lock_guard io(ioLock_);
    const bool ok = sendConfigLocked();
    return ok && !lost_ ? 0 : -1;
}

int32_t Driver::getInputBase(int32_t* channel) {
    if (!channel) return -1;
    *channel = inputBase_;
    return 0;
}

int32_t Driver::setChannels(int32_t, int32_t length, const uint8_t* frame) {
    // Any length other than a full frame returns 0 and sends nothing, as does a call while closed;
    // a null frame of full length is -1.
    if (length != DMX_DLL_FRAME_BYTES) return 0;
    if (!frame) return -1;
    const int transfer = modelInfo(model_).transferBytes;
    const int perSlot = modelInfo(model_).universes * 512;
    static const Packet HEADER = dataHeaderPacket();
    bool ok = true;
    std::lock_guard io(ioLock_);
    if (!interfaces_[MAIN].io) return 0;
    forEachInterface([&](Interface& i) { ok &= i.io->bulkWrite(OUTPUT_PIPE, HEADER); });
    forEachInterface([&](Interface& i) {
        // Additional slot k sends its own part of the frame: with four universes perSlot is 2048,
        // so slot 2 starts at byte 4096.
        const int from = i.additional ? perSlot * i.slot : 0;
        ok &= i.io->bulkWrite(OUTPUT_PIPE, std::span<const uint8_t>(frame + from, transfer));
    });
    // Reported, unlike the original contract: the console shows its lost-communication
    // message on a non-zero result.
    return ok && !lost_ ? 0 : -1;
}

// ---- Input --------------------------------------------------------------------------

void Driver::startInputThreadLocked() {
    // Runs at most once per initialize and only while open; if the thread cannot be created
    // inputThreadStarted_ stays false and the next call tries again.
    if (inputThreadStarted_ || !interfaces_[MAIN].io) return;
    inputRun_ = true;
    try {
        inputThread_ = std::thread(&Driver::inputThread, this);
        inputThreadStarted_ = true;
    } catch (const std::system_error&) {
        inputRun_ = false;
    }
    platform::nameThread(inputThread_, "j4drv-input");
}

int32_t Driver::getChannels(uint32_t* masks, uint8_t* input) {
    if (!masks || !input) return -1;
    std::lock_guard io(ioLock_);
    startInputThreadLocked();
    for (int i = 0; i < DMX_DLL_INPUT_CHANNELS; ++i) input[i] = inputSnapshot_[i];
    // The first call after construction sets every mask bit so all levels are read; after that
    // channel i sets bit i%32 of masks[i/32] only when it changed, e.g. channel 40 sets bit 8 of
    // masks[1].
    const uint32_t all = reportAll_ ? 0xFFFFFFFFu : 0u;
    reportAll_ = false;
    masks[0] = all;
    masks[1] = all;
    for (int i = 0; i < DMX_DLL_INPUT_CHANNELS; ++i) {
        if (input[i] != previousInput_[i]) {
            masks[i / 32] |= 1u << (i % 32);
            previousInput_[i] = input[i];
        }
    }
    return 0;
}

// ---- Clock --------------------------------------------------------------------------

int32_t Driver::setTime(int32_t timeMs, int32_t stopTimeMs) {
    std::lock_guard clock(clockLock_);
    return clock_.setTime(timeMs, stopTimeMs) ? 0 : -1;
}

int32_t Driver::getTime(int32_t* timeMs, int32_t* mode, int32_t* state, int32_t* status) {
    if (!timeMs || !mode || !state || !status) return -1;
    std::lock_guard clock(clockLock_);
    *timeMs = clock_.time;
    *mode = clock_.mode;
    *state = clock_.state;
    *status = clock_.timecodeStatus;
    return 0;
}

int32_t Driver::setTimecodeAuto(int32_t value) {
    // Only the low byte is kept, so 256 reads back as 0 and counts as off in the frame thread.
    keepRunningWhenLost_ = static_cast<uint8_t>(value & 0xFF);
    return 0;
}

int32_t Driver::getTimecodeAuto(uint8_t* value) {
    if (!value) return -1;
    *value = keepRunningWhenLost_;
    return 0;
}

int32_t Driver::setState(int32_t state) {
    std::lock_guard clock(clockLock_);
    if (!clock_.setState(state)) return -1;
    sendTransportLocked();
    return 0;
}

int32_t Driver::setMode(int32_t mode) {
    std::lock_guard clock(clockLock_);
    if (!clock_.setMode(mode)) return -1;
    sendTransportLocked();
    return 0;
}

int32_t Driver::setTimecodeOffset(int32_t offsetMs) {
    std::lock_guard clock(clockLock_);
    clock_.offset = offsetMs;
    return 0;
}

int32_t Driver::getTimecodeOffset(int32_t* offsetMs) {
    if (!offsetMs) return -1;
    std::lock_guard clock(clockLock_);
    *offsetMs = clock_.offset;
    return 0;
}

int32_t Driver::setFrameRate(int32_t code) {
    if (code < 0 || code > 4) return -1;
    std::lock_guard clock(clockLock_);
    clock_.frameRateCode = code;
    return 0;
}

int32_t Driver::getFrameRate(int32_t* code) {
    if (!code) return -1;
    std::lock_guard clock(clockLock_);
    *code = clock_.reportedFrameRate();
    return 0;
}

int32_t Driver::setAutomationTime(int32_t stopTimeMs) {
    std::lock_guard clock(clockLock_);
    clock_.setAutomationStop(stopTimeMs);
    return 0;
}

int32_t Driver::getUniverseMask(int32_t* mask) {
    if (!mask) return -1;
    *mask = static_cast<int32_t>(universeMask_.load());
    return 0;
}

// ---- Threads ------------------------------------------------------------------------

bool Driver::startDelay(const std::atomic<bool>& run) {
    // Waits up to threadStartDelayMs, ending early once run is cleared; a shutdown during the wait
    // makes the thread exit before opening a handle.
    std::unique_lock g(delayLock_);
    delayWake_.wait_for(g, std::chrono::milliseconds(env_.threadStartDelayMs),
                        [&run] { return !run; });
    return run;
}

bool Driver::publishThreadHandle(DeviceIo* io, DeviceIo*& slot) {
    std::lock_guard g(threadHandleLock_);
    // Once cleanup has set shuttingDown_ and cancelled the published handles, a later handle would
    // never be cancelled, so it is refused and the thread exits.
    if (shuttingDown_) return false;
    slot = io;
    return true;
}

void Driver::unpublishThreadHandle(DeviceIo*& slot) {
    std::lock_guard g(threadHandleLock_);
    slot = nullptr;
}

void Driver::frameThread() {
    if (!startDelay(frameRun_)) return;
    auto handle = env_.bus->open(mainName_);
    if (!handle || !publishThreadHandle(handle.get(), frameHandle_)) {
        if (frameRun_) {
            // Without its own handle the thread can never pace the console: report the
            // interface as lost and let the console tick once more to notice.
            lost_ = true;
            signal(frameSignal_);
        }
        return;
    }
    const uint32_t statusPipe = modelInfo(model_).statusPipe;
    Packet packet{};
    while (frameRun_) {
        if (!handle->bulkRead(statusPipe, packet)) {
            // A failed read counts as loss only while still running; a read ended by cleanup's
            // abort or cancel is not a lost interface.
            if (frameRun_) lost_ = true;
            unpublishThreadHandle(frameHandle_);
            handle.reset();
            signal(frameSignal_);
            return;
        }
        {
            std::lock_guard clock(clockLock_);
            // The clock decides from each status packet whether to resend the transport; a
            // non-zero timecode-auto setting is passed as keep-running-when-lost.
            if (clock_.onStatusPacket(packet, keepRunningWhenLost_ != 0)) sendTransportLocked();
        }
        signal(frameSignal_);
    }
    unpublishThreadHandle(frameHandle_);
}

void Driver::inputThread() {
    if (!startDelay(inputRun_)) return;
    auto handle = env_.bus->open(mainName_);
    // Unlike the frame thread, the input thread gives up silently: lost_ is not set and no signal
    // is sent.
    if (!handle || !publishThreadHandle(handle.get(), inputHandle_)) return;
    const uint32_t inputPipe = modelInfo(model_).inputPipe;
    Packet packet{};
    while (inputRun_) {
        if (!handle->bulkRead(inputPipe, packet)) break;
        {
            std::lock_guard io(ioLock_);
            for (int i = 0; i < DMX_DLL_INPUT_CHANNELS; ++i) inputSnapshot_[i] = packet[i];
        }
        signal(inputSignal_);
    }
    unpublishThreadHandle(inputHandle_);
}

}  // namespace j4::driver
