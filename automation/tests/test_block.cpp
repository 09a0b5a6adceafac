/*
 * Gives each test its own shared block: the constructor builds a unique name, attaches the block
 * and reports any failure to gtest without throwing, and the destructor removes the block's
 * console lock file and then the block itself.
 */
#include "automation/tests/test_block.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "automation/console_side.h"
#include "platform/event.h"

namespace j4::automation::testing {

namespace {
std::atomic<int> counter{0};
}

int registerWithEvent(ConsoleSide& console, platform::Event& event) {
    return console.registerConsole(
        [](void* context) { static_cast<platform::Event*>(context)->set(); }, &event);
}

TestBlock::TestBlock() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid, a counter shared by the whole process and the test name keep parallel tests apart,
    // for example "/j4auto-test-4242-0-Posts"; the name part is "x" when no test is running.
    name_ = "/j4auto-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
            (info ? info->name() : "x");
    std::string error;
    block_ = SharedBlock::attach(name_, &error);
    if (!block_) ADD_FAILURE() << error;
}

TestBlock::~TestBlock() {
    if (block_) std::remove(block_->consoleLockPath().c_str());
    SharedBlock::remove(name_);
}

}  // namespace j4::automation::testing
