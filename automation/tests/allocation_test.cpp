// The console publishes its clock on the per-frame path: no allocation there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "automation/console_exports.h"
#include "automation/tests/test_block.h"
#include "testing/allocation_counter.h"

namespace j4::automation {
namespace {

TEST(PerFrame, PublishingTheClockAllocatesNothing) {
    testing::TestBlock block;
    setenv("J4_AUTOMATION_BLOCK", block.name().c_str(), 1);
    {
        j4::testing::CountAllocations attach;
        AutoDllSetTime(0, 0, 0, 0);  // the first call attaches the block
        ASSERT_GT(attach.count(), 0) << "the counter sees the attach, so it would see more";
    }
    j4::testing::CountAllocations frames;
    for (int32_t frame = 1; frame <= 300; ++frame) AutoDllSetTime(frame * 33, 0, 1, 0);
    EXPECT_EQ(frames.count(), 0);
    unsetenv("J4_AUTOMATION_BLOCK");
}

}  // namespace
}  // namespace j4::automation
