#pragma once
// The automation library's place in the console's tests: a command queue in this
// process that a test posts to, recording what the console confirmed.

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "console/automation_port.h"

namespace j4::console::testing {

// The automation library's place: a queue in this process.
class FakeAutomation final : public AutomationPort {
  public:
    int setEvent(platform::Event* event) override {
        std::lock_guard guard(lock_);
        event_ = event;
        return registerResult;
    }
    int getCommand(J4AutoCommand& out) override {
        std::lock_guard guard(lock_);
        if (queue_.empty()) return J4AUTO_EMPTY;
        out = queue_.front().first;
        const bool valid = queue_.front().second;
        queue_.pop_front();
        return valid ? J4AUTO_OK : J4AUTO_INVALID_COMMAND;
    }
    void commandDone() override {
        std::lock_guard guard(lock_);
        // What the observer had seen when the console confirmed a command.
        confirmedAfter_.push_back(observed ? observed->load() : -1);
    }
    void setTime(const common::ClockReading&) override { published.fetch_add(1); }

    // `valid` false: as the library hands out a malformed command it discarded.
    void post(int32_t code, int32_t a1 = 0, int32_t a2 = 0, const std::string& path = "",
              bool valid = true) {
        J4AutoCommand c{};
        c.code = code;
        c.argument1 = a1;
        c.argument2 = a2;
        std::strncpy(c.path, path.c_str(), sizeof c.path - 1);
        std::lock_guard guard(lock_);
        queue_.push_back({c, valid});
        if (event_) event_->set();
    }
    std::vector<int> confirmedAfter() {
        std::lock_guard guard(lock_);
        return confirmedAfter_;
    }
    bool registered() {
        std::lock_guard guard(lock_);
        return event_ != nullptr;
    }

    int registerResult = J4AUTO_OK;
    std::atomic<int> published{0};
    const std::atomic<int>* observed = nullptr;

  private:
    std::mutex lock_;
    std::deque<std::pair<J4AutoCommand, bool>> queue_;
    std::vector<int> confirmedAfter_;
    platform::Event* event_ = nullptr;
};

}  // namespace j4::console::testing
