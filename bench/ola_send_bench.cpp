// The OLA output's per-frame cost on its own thread: encoding the 16 universes of a
// frame (512 levels each) into olad's stream messages, and encoding and writing them to
// a TCP connection on loopback whose other end (a listener standing in for olad's port)
// reads and drops everything on a thread of its own. Reports the time per universe and
// the allocations per frame (the output's rule: none).
//
// Runs in a private network namespace it makes itself (as root); only loopback exists
// there.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/wire_spacing.h"
#include "links/ola/ola_stream_connection.h"
#include "links/ola/ola_stream_encoder.h"
#include "links/ola/testing/loopback_sink.h"
#include "links/sender/posix_network.h"
#include "testing/allocation_counter.h"

namespace {

using namespace j4::links;

constexpr int UNIVERSES = 16;
constexpr size_t LEVELS = 512;

std::vector<uint8_t> frameOf(uint8_t seed) {
    std::vector<uint8_t> f(UNIVERSES * LEVELS);
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 13 + seed);
    return f;
}

std::span<const uint8_t> universe(const std::vector<uint8_t>& frame, int k) {
    return std::span(frame.data() + k * LEVELS, LEVELS);
}

void reportPerFrame(benchmark::State& state, long allocations) {
    const double universes = static_cast<double>(state.iterations()) * UNIVERSES;
    state.counters["universe_time"] =
        benchmark::Counter(universes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_OlaEncodeFrame(benchmark::State& state) {
    const auto frame = frameOf(1);
    std::array<uint8_t, OLA_STREAM_MESSAGE_MAX> out;
    uint32_t id = 1;
    j4::testing::CountAllocations count;
    for (auto _ : state) {
        for (int k = 0; k < UNIVERSES; ++k) {
            const size_t n = encodeOlaStreamDmx({.id = id++,
                                                 .universe = static_cast<uint32_t>(k + 1),
                                                 .levels = universe(frame, k),
                                                 .priority = std::nullopt},
                                                out);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(out.data());
        }
    }
    reportPerFrame(state, count.count());
}
BENCHMARK(BM_OlaEncodeFrame);

void BM_OlaSendFrame(benchmark::State& state) {
    if (!j4::testing::inPrivateNetwork()) {
        state.SkipWithError(
            ("no private network namespace: " + j4::testing::privateNetworkError()).c_str());
        return;
    }
    j4::links::testing::LoopbackSink olad;
    PosixNetwork network;
    OlaStreamConnector connector(network);
    int error = 0;
    std::unique_ptr<OlaConnection> connection = connector.open(error);
    if (!olad.listening() || !connection ||
        j4::links::testing::connectAndWait(*connection, olad.endpoint()) != 0 || !olad.accept()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    olad.startDraining();
    const auto frame = frameOf(2);
    const size_t frameBytes = UNIVERSES * (LEVELS + OLA_STREAM_OVERHEAD_MAX);
    long waits = 0;
    j4::testing::CountAllocations count;
    for (auto _ : state) {
        // As the output does, a frame goes only when it fits whole; here the frame waits
        // for the reader instead of being dropped, so every frame is measured.
        while (!connection->hasRoom(frameBytes)) {
            ++waits;
            sched_yield();
        }
        for (int k = 0; k < UNIVERSES; ++k) {
            if (connection->send(static_cast<uint32_t>(k + 1), universe(frame, k)) != 0) {
                state.SkipWithError("olad's stand-in stopped taking the stream");
                return;
            }
        }
    }
    reportPerFrame(state, count.count());
    state.counters["waits_per_frame"] =
        static_cast<double>(waits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OlaSendFrame);

}  // namespace

int main(int argc, char** argv) {
    return j4::bench::runInPrivateNetwork(argc, argv);
}
