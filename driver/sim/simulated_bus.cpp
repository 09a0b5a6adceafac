/*
 * Steps the simulated interfaces, either by hand or from one pacer thread in real time. pace keeps
 * a Paced record per device, with an origin and a count of frames stepped. It arms an absolute
 * CLOCK_MONOTONIC timerfd for the earliest next deadline and polls it together with the stop
 * event. On waking it steps each device once for every frame now due. The device map is guarded by
 * mutex_. Both pace and stepAll copy what they need under the lock and call into devices outside
 * it.
 */
#include "driver/sim/simulated_bus.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/thread_setup.h"

namespace j4::driver::sim {

namespace {

constexpr int64_t NS_PER_SECOND = 1'000'000'000;
// Frames more than this late are not made up (the machine was suspended, say): the
// interface starts counting again from now.
constexpr int64_t MOST_FRAMES_MADE_UP = 30;

int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * NS_PER_SECOND + t.tv_nsec;
}

// One interface in real time: frame n is due at origin + n / rate.
struct Paced {
    std::shared_ptr<SimulatedDevice> device;
    uint8_t rate = FLAG_RATE_30;
    int64_t originNs = 0;
    int64_t frames = 0;

    // The 128-bit product keeps frame × 10^9 × 1001 from overflowing. For drop-frame, frame 30
    // falls 30 × 10^9 × 1001 / 30000 = 1.001 s after the origin.
    int64_t dueNs(int64_t frame) const {
        const FrameRate r = frameRateOf(rate);
        return originNs + static_cast<int64_t>(static_cast<__int128>(frame) * NS_PER_SECOND *
                                               r.seconds / r.frames);
    }
    // frames counts frames stepped since the origin, so a new device first steps one frame period
    // after it was seen.
    int64_t nextDueNs() const { return dueNs(frames + 1); }
};

}  // namespace

// Every device this bus creates writes to this one shared transcript.
SimulatedBus::SimulatedBus() : transcript_(std::make_shared<Transcript>()) {}

SimulatedBus::~SimulatedBus() {
    // The pacer reads devices_ and mutex_, so it is joined before those members are destroyed.
    stopRealTime();
}

std::shared_ptr<SimulatedDevice> SimulatedBus::addDevice(Model model, int slot) {
    // The device is built outside the lock. Open handles keep a replaced device alive through
    // their shared_ptr.
    auto device = std::make_shared<SimulatedDevice>(model, deviceName(model, slot), transcript_);
    std::lock_guard g(mutex_);
    devices_[slot] = device;
    return device;
}

std::shared_ptr<SimulatedDevice> SimulatedBus::device(int slot) const {
    std::lock_guard g(mutex_);
    const auto it = devices_.find(slot);
    return it == devices_.end() ? nullptr : it->second;
}

std::unique_ptr<DeviceIo> SimulatedBus::open(const std::string& name) {
    std::shared_ptr<SimulatedDevice> device;
    {
        std::lock_guard g(mutex_);
        // If two devices share a name, the one in the highest slot wins.
        for (const auto& [slot, d] : devices_)
            if (d->name() == name) device = d;
    }
    // openHandle returns null for an unplugged device.
    return device ? device->openHandle() : nullptr;
}

void SimulatedBus::stepAll(int frames) {
    std::vector<std::shared_ptr<SimulatedDevice>> all;
    {
        std::lock_guard g(mutex_);
        // The bus lock is released before stepping, so it is never held while a device takes its
        // own mutex.
        for (const auto& [slot, d] : devices_) all.push_back(d);
    }
    for (const auto& d : all) d->step(frames);
}

bool SimulatedBus::startRealTime() {
    // The stop event is manual-reset and stays set after a stop, so it is cleared before a new
    // thread starts.
    if (pacer_.joinable() || !stopPacing_.valid()) return false;
    stopPacing_.reset();
    try {
        pacer_ = std::thread(&SimulatedBus::pace, this);
    } catch (...) {
        // A thread that cannot be created leaves the bus paced by hand only.
        return false;
    }
    platform::nameThread(pacer_, "j4sim-bus");
    return true;
}

void SimulatedBus::stopRealTime() {
    if (!pacer_.joinable()) return;
    // The event wakes the pacer's poll, so join does not wait for the next frame deadline.
    stopPacing_.set();
    pacer_.join();
}

void SimulatedBus::pace() {
    const int timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    // If this fails, the thread ends but stays joinable until stopRealTime joins it, so
    // startRealTime keeps refusing.
    if (timerFd < 0) return;
    std::vector<Paced> paced;
    for (;;) {
        const int64_t now = nowNs();
        // The bus's interfaces as they are now: a new one starts counting from now.
        {
            std::lock_guard g(mutex_);
            // Records are dropped for devices that were removed or replaced in their slot, since
            // they are matched by pointer.
            std::erase_if(paced, [&](const Paced& p) {
                return std::none_of(devices_.begin(), devices_.end(),
                                    [&](const auto& d) { return d.second == p.device; });
            });
            for (const auto& [slot, d] : devices_)
                if (std::none_of(paced.begin(), paced.end(),
                                 [&](const Paced& p) { return p.device == d; }))
                    paced.push_back({d, d->frameRateFlags(), now, 0});
        }
        int64_t next = LLONG_MAX;
        for (Paced& p : paced) {
            // A new rate counts from the last frame sent at the old one.
            if (const uint8_t rate = p.device->frameRateFlags(); rate != p.rate) {
                // For example, 10 frames at 25 fps move the origin 400 ms on, and counting at the
                // new rate begins from there.
                p.originNs = p.dueNs(p.frames);
                p.frames = 0;
                p.rate = rate;
            }
            next = std::min(next, p.nextDueNs());
        }
        itimerspec deadline{};
        // With no devices, the pacer wakes every 100 ms to pick up new ones.
        if (next == LLONG_MAX) next = now + NS_PER_SECOND / 10;  // no interface yet
        deadline.it_value = {static_cast<time_t>(next / NS_PER_SECOND),
                             static_cast<long>(next % NS_PER_SECOND)};
        // Absolute deadlines on the same clock as nowNs keep a late wake-up from shifting later
        // frames.
        if (timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &deadline, nullptr) != 0) break;
        pollfd fds[2] = {{stopPacing_.fd(), POLLIN, 0}, {timerFd, POLLIN, 0}};
        // After an interrupted poll no revents are set, so the loop steps whatever is due and
        // re-arms.
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        // Stopping takes precedence over any frames that are due.
        if (fds[0].revents & POLLIN) break;
        uint64_t expirations = 0;
        // Reading the expiration count empties the timerfd, so the next poll waits for the next
        // deadline.
        if (fds[1].revents & POLLIN) (void)!read(timerFd, &expirations, sizeof expirations);
        const int64_t woke = nowNs();
        for (Paced& p : paced) {
            // A device more than 30 frames behind (over a second at 30 fps) restarts from now with
            // a single step instead of a burst.
            if (p.dueNs(p.frames + MOST_FRAMES_MADE_UP) < woke) {
                p.originNs = woke;
                p.frames = 0;
                p.device->step(1);
                continue;
            }
            // Each due frame is stepped in turn, so a slightly late wake-up catches up without
            // losing frames.
            while (p.nextDueNs() <= woke) {
                p.device->step(1);
                ++p.frames;
            }
        }
    }
    close(timerFd);
}

}  // namespace j4::driver::sim
