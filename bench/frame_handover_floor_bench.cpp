// The floor under the frame path's CPU on this machine: the same wake-ups and system
// calls the console makes for a one-universe show at 30 frames a second, with nothing
// else around them. A frame timer wakes an "engine" thread; it either hands the frame
// to a "sender" thread through an auto-reset event (the console's way: outputs send
// from their own threads) or sends the datagram itself (the reference). The datagram
// goes to a loopback receiver thread that blocks in recv, as a node does, so each send
// also pays for waking it. Both threads take the console's priorities and processor.
//
// Read it beside bench_console_wakeups: when the console's CPU per frame is close to
// HandOverToSender's, the frame path costs no more than its wake-ups; what
// EngineSendsItself saves is the price of the second thread.
//
// Loopback only. Real-time priorities need root; without them the threads run at
// normal priority and the counters say so.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <ctime>
#include <thread>

#include "platform/event.h"
#include "platform/frame_timer.h"
#include "platform/thread_setup.h"
#include "platform/waitable.h"

namespace {

using namespace j4::platform;

constexpr int64_t FRAME_PERIOD_NS = 1'000'000'000 / 30;
constexpr int FRAMES = 150;  // 5 s
constexpr size_t ARTDMX_ONE_UNIVERSE = 18 + 512;

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A loopback UDP pair: `receiver` bound to an ephemeral port of 127.0.0.1 (with a
// receive time-out so its thread can end), `sender` unconnected, as the outputs are.
struct LoopbackPair {
    int receiver = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};

    LoopbackPair() {
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof to;
        timeval wait{0, 200'000};
        (void)::setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        (void)::bind(receiver, reinterpret_cast<sockaddr*>(&to), sizeof to);
        (void)::getsockname(receiver, reinterpret_cast<sockaddr*>(&to), &length);
    }
    ~LoopbackPair() {
        ::close(receiver);
        ::close(sender);
    }
    bool valid() const { return receiver >= 0 && sender >= 0 && to.sin_port != 0; }
    void send(const uint8_t* bytes, size_t size) const {
        (void)::sendto(sender, bytes, size, 0, reinterpret_cast<const sockaddr*>(&to),
                       sizeof to);
    }
};

struct Measured {
    double engineUs = 0;
    double senderUs = 0;
    bool prioritised = false;
};

Measured runFrames(bool handOver) {
    LoopbackPair link;
    FrameTimer timer;
    Event frame(Event::Reset::Auto);
    Event stop(Event::Reset::Manual);
    Measured m;
    if (!link.valid() || !timer.valid() || !frame.valid() || !stop.valid()) return m;
    std::array<uint8_t, ARTDMX_ONE_UNIVERSE> datagram{};
    std::atomic<bool> ended{false};

    std::thread node([&] {
        std::array<uint8_t, 2048> buffer{};
        while (!ended.load()) (void)::recv(link.receiver, buffer.data(), buffer.size(), 0);
    });
    std::thread sender;
    if (handOver) {
        sender = std::thread([&] {
            const double start = threadCpuUs();
            for (;;) {
                if (waitAny({&stop, &frame}, WAIT_FOREVER) != 1) break;
                link.send(datagram.data(), datagram.size());
            }
            m.senderUs = threadCpuUs() - start;
        });
        (void)setThreadPriority(sender, ThreadPriority::Output);
    }
    std::thread engine([&] {
        const double start = threadCpuUs();
        for (int n = 0; n < FRAMES;) {
            if (waitAny({&stop, &timer}, WAIT_FOREVER) != 1) break;
            ++n;
            if (handOver)
                frame.set();
            else
                link.send(datagram.data(), datagram.size());
        }
        m.engineUs = threadCpuUs() - start;
    });
    m.prioritised = setThreadPriority(engine, ThreadPriority::TimeCritical);
    (void)timer.arm(FRAME_PERIOD_NS);
    engine.join();
    stop.set();
    if (sender.joinable()) sender.join();
    ended = true;
    node.join();
    timer.disarm();
    m.engineUs /= FRAMES;
    m.senderUs /= FRAMES;
    return m;
}

void report(benchmark::State& state, const Measured& m) {
    state.counters["engine_cpu_us/frame"] = m.engineUs;
    state.counters["sender_cpu_us/frame"] = m.senderUs;
    state.counters["cpu_us/frame"] = m.engineUs + m.senderUs;
    state.counters["realtime"] = m.prioritised ? 1 : 0;
}

void BM_HandOverToSender(benchmark::State& state) {
    for (auto _ : state) report(state, runFrames(true));
}
BENCHMARK(BM_HandOverToSender)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

void BM_EngineSendsItself(benchmark::State& state) {
    for (auto _ : state) report(state, runFrames(false));
}
BENCHMARK(BM_EngineSendsItself)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace
