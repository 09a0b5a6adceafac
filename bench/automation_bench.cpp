// Automation costs: the console's per-frame clock publication, a client's clock read,
// the connected probe, a post taken by the console in the same thread, and the round
// trip from a post to a console thread woken through its event, and the same round trip
// as a client that waits until the console has executed the command.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "automation/console_exports.h"
#include "automation/console_side.h"
#include "automation/j4_automation.h"
#include "automation/shared_block.h"
#include "platform/event.h"

namespace {

using namespace j4::automation;

void setEvent(void* event) {
    static_cast<j4::platform::Event*>(event)->set();
}

struct BenchBlock {
    std::string name = "/j4auto-bench-" + std::to_string(getpid());
    ~BenchBlock() {
        std::string error;
        if (auto b = SharedBlock::attach(name, &error)) std::remove(b->consoleLockPath().c_str());
        SharedBlock::remove(name);
    }
};

void BM_PublishClock(benchmark::State& state) {
    BenchBlock b;
    ConsoleSide console(b.name);
    int32_t t = 0;
    for (auto _ : state) console.publishClock({t++, 0, 1, 0});
}
BENCHMARK(BM_PublishClock);

void BM_ReadClock(benchmark::State& state) {
    BenchBlock b;
    ConsoleSide console(b.name);  // makes the block; clients only open it
    J4Automation client(b.name);
    for (auto _ : state) benchmark::DoNotOptimize(client.clock());
}
BENCHMARK(BM_ReadClock);

void BM_IsConnected(benchmark::State& state) {
    BenchBlock b;
    j4::platform::Event wakeUp;
    ConsoleSide console(b.name);
    console.registerConsole(setEvent, &wakeUp);
    J4Automation client(b.name);
    for (auto _ : state) benchmark::DoNotOptimize(client.IsConnected());
}
BENCHMARK(BM_IsConnected);

void BM_PostAndTake(benchmark::State& state) {
    BenchBlock b;
    j4::platform::Event wakeUp;
    ConsoleSide console(b.name);
    console.registerConsole(setEvent, &wakeUp);
    J4Automation client(b.name);
    J4AutoCommand c{};
    for (auto _ : state) {
        client.SetSubmasterLevel(3, 4096);
        console.take(c);
    }
}
BENCHMARK(BM_PostAndTake);

// A console thread that waits on its event, takes every command and calls `onTaken`
// after each.
class ConsoleThread {
  public:
    ConsoleThread(const std::string& name, std::function<void(ConsoleSide&)> onTaken)
        : console_(name) {
        console_.registerConsole(setEvent, &wakeUp_);
        thread_ = std::thread([this, onTaken = std::move(onTaken)] {
            J4AutoCommand c{};
            while (!stop_.load()) {
                if (!wakeUp_.wait(100)) continue;
                while (console_.take(c) == J4AUTO_OK) onTaken(console_);
            }
        });
    }
    ~ConsoleThread() {
        stop_ = true;
        thread_.join();
    }

  private:
    j4::platform::Event wakeUp_;  // outlives the console's registration
    ConsoleSide console_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The console thread answers through an event of the benchmark's.
void BM_PostToConsoleThreadRoundTrip(benchmark::State& state) {
    BenchBlock b;
    j4::platform::Event answered;
    ConsoleThread console(b.name, [&](ConsoleSide&) { answered.set(); });
    J4Automation client(b.name);
    for (auto _ : state) {
        client.SetGrandmasterLevel(8192);
        answered.wait(j4::platform::WAIT_FOREVER);
    }
}
BENCHMARK(BM_PostToConsoleThreadRoundTrip)->UseRealTime();

// The console thread confirms each command; the client waits for the confirmation.
void BM_PostAndWaitExecuted(benchmark::State& state) {
    BenchBlock b;
    ConsoleThread console(b.name, [](ConsoleSide& side) { side.commandDone(); });
    J4Automation client(b.name);
    client.setExecuteTimeout(std::chrono::milliseconds(10'000));
    for (auto _ : state) {
        if (client.SetGrandmasterLevel(8192) != PostResult::Executed) {
            state.SkipWithError("not executed");
            break;
        }
    }
}
BENCHMARK(BM_PostAndWaitExecuted)->UseRealTime();

}  // namespace
