// The MIDI input's real path through a JACK dummy server: latency from an independent
// sender's send (the tests' sender program, its monotonic clock just before each send) to the
// client's RawMidiEvent (the same clock), as median, 99th percentile and maximum; and
// the CPU time of the receiving process (the library's service client, its watcher and
// the client thread that dispatches) while idle and while 1000 messages a second arrive.
//
// Needs jackd (jackd1); run as root it keeps the server's shared
// memory private. J4_MIDI_BENCH_PERIOD sets the server's period in frames at 48 kHz
// (default 64 = 1.33 ms): JACK hands MIDI over once a period, which bounds the latency.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "midi/midi_in.h"
#include "midi/system_backend.h"
#include "midi/tests/piped_child.h"

namespace {

using namespace j4::midi;
using j4::midi::testing::PipedChild;

constexpr int MESSAGES = 5000;
constexpr int RATE = 1000;

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Notes the arrival time of each numbered control change.
class Stamping : public MidiListener {
  public:
    std::vector<int64_t> arrived = std::vector<int64_t>(MESSAGES, 0);
    std::atomic<int> count{0};
    void RawMidiEvent(int status, int byte1, int byte2, uint32_t) override {
        const int64_t t = nowNs();
        const int i = byte1 << 7 | byte2;
        if (status == 0xB0 && i < MESSAGES) arrived[static_cast<std::size_t>(i)] = t;
        count.fetch_add(1);
    }
};

// The client's thread: waits on the library's descriptor and dispatches.
class ClientThread {
  public:
    ClientThread(MidiIn& in) : in_(in), thread_([this] { run(); }) {}
    ~ClientThread() {
        stop_ = true;
        thread_.join();
    }

  private:
    void run() {
        while (!stop_) {
            pollfd p{in_.eventFd(), POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) in_.dispatch();
        }
    }
    MidiIn& in_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_MidiInputThroughJack(benchmark::State& state) {
    const char* periodText = std::getenv("J4_MIDI_BENCH_PERIOD");
    const std::string period = periodText ? periodText : "64";
    const std::string server = "j4midi-bench-" + std::to_string(::getpid());
    ::setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    const std::string shm = "/dev/shm/jack-" + std::to_string(::getuid());
    ::mkdir(shm.c_str(), 0700);
    ::mkdir((shm + "/default").c_str(), 0700);  // the server's metadata folder
    PipedChild jackd(
        {"jackd", "-n", server, "-r", "-t", "5000", "-d", "dummy", "-r", "48000", "-p", period},
        "/tmp/j4midi-bench-jackd.log");
    PipedChild sender({J4_MIDI_SENDER, "jack", "j4-bench-sender"}, "/tmp/j4midi-bench-sender.log");
    std::string line;
    if (!sender.readLine(line, 15'000) || line != "ready") {
        state.SkipWithError(("no sender: " + line).c_str());
        return;
    }
    // Its clients leave the server before the server stops.
    auto owned = std::make_unique<MidiIn>(makeSystemBackend(BackendApi::Jack, "j4-bench"));
    MidiIn& in = *owned;
    int port = -1;
    for (int tries = 0; port < 0 && tries < 500; ++tries) {
        const auto names = in.portNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].find("j4-bench-sender") != std::string::npos) port = static_cast<int>(i);
        if (port < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (port < 0 || !in.setPort(port) || in.OpenInPort() != OpenResult::Opened) {
        state.SkipWithError("cannot open the sender's port");
        return;
    }
    Stamping listener;
    in.setListener(&listener);

    for (auto _ : state) {
        ClientThread client(in);
        // Idle: the port open, nothing arriving.
        const double idleCpu0 = cpuSeconds();
        const int64_t idle0 = nowNs();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double idleCpu = cpuSeconds() - idleCpu0;
        const double idleWall = (nowNs() - idle0) / 1e9;

        const double cpu0 = cpuSeconds();
        const int64_t wall0 = nowNs();
        sender.writeLine("stream " + std::to_string(MESSAGES) + " " + std::to_string(RATE));
        std::vector<int64_t> sent(MESSAGES, 0);
        while (sender.readLine(line, 30'000) && line != "sent") {
            std::istringstream words(line);
            std::string t;
            int i = 0;
            int64_t ns = 0;
            if (words >> t >> i >> ns && t == "t" && i >= 0 && i < MESSAGES)
                sent[static_cast<std::size_t>(i)] = ns;
        }
        for (int guard = 0; listener.count.load() < MESSAGES && guard < 200; ++guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const double cpu = cpuSeconds() - cpu0;
        const double wall = (nowNs() - wall0) / 1e9;

        std::vector<double> latencyMs;
        for (int i = 0; i < MESSAGES; ++i)
            if (sent[i] && listener.arrived[i])
                latencyMs.push_back((listener.arrived[i] - sent[i]) / 1e6);
        std::sort(latencyMs.begin(), latencyMs.end());
        auto at = [&](double q) {
            return latencyMs.empty()
                       ? 0.0
                       : latencyMs[std::min(latencyMs.size() - 1,
                                            static_cast<std::size_t>(q * latencyMs.size()))];
        };
        state.counters["received"] = static_cast<double>(latencyMs.size());
        state.counters["lost"] = static_cast<double>(in.stats().lost);
        state.counters["latency_median_ms"] = at(0.5);
        state.counters["latency_p99_ms"] = at(0.99);
        state.counters["latency_max_ms"] = latencyMs.empty() ? 0.0 : latencyMs.back();
        state.counters["cpu_idle_percent"] = 100.0 * idleCpu / idleWall;
        state.counters["cpu_1000_per_s_percent"] = 100.0 * cpu / wall;
        // What each message adds on top of the open, idle port.
        state.counters["cpu_us_per_message"] = (cpu - idleCpu / idleWall * wall) / MESSAGES * 1e6;
    }
    in.setListener(nullptr);
    owned.reset();
    sender.writeLine("quit");
    sender.waitExit(10'000);
    jackd.stop(SIGTERM);
}
BENCHMARK(BM_MidiInputThroughJack)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // A server that ends first must not take the results with it.
    ::signal(SIGPIPE, SIG_IGN);
    // Before any thread: the server's shared memory then lives and dies with this run.
    std::string why;
    if (!j4::midi::testing::enterPrivateSharedMemory(&why))
        std::fprintf(stderr, "shared memory is the machine's (%s)\n", why.c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
