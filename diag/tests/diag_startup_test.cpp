// The program's start against the built driver library: the three messages for their
// causes, and a clean start that gives the slot back at the end.

#include <gtest/gtest.h>

#include <functional>

#include "diag/diag_startup.h"
#include "diag/diag_texts.h"
#include "diag/tests/diag_environment.h"
#include "driver/interface_model.h"
#include "platform/lock_file.h"

namespace j4::diag {
namespace {

std::string slotLock(int slot) {
    return platform::LockFile::runtimeFolder() + "/" + driver::slotLockName(slot);
}

TEST(DiagStartupTest, EachCauseShowsItsMessageAndNothingIsLeftHeld) {
    struct Case {
        const char* cause;
        std::string library;
        int slot;
        bool holdSlot;  // a running console owns the slot
        const char* message;
    } cases[] = {
        {"no interface in that slot", J4_DRIVER_LIBRARY_PATH, 3, false, TEXT_NO_HARDWARE},
        {"no driver library", "/nonexistent/libCorvantaJ4Drv.so", 0, false, TEXT_NO_HARDWARE},
        {"a driver of another version", J4_OTHER_VERSION_DRIVER, 0, false, TEXT_WRONG_VERSION},
        {"the slot in use by a running console", J4_DRIVER_LIBRARY_PATH, 0, true, TEXT_IN_USE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        platform::LockFile console;
        if (c.holdSlot) {
            ASSERT_EQ(console.tryLock(slotLock(c.slot)), platform::LockFile::Result::Acquired);
        }
        common::ScriptedPrompt prompt;
        {
            DiagDriver driver;
            EXPECT_FALSE(startDiagnostic(driver, c.library, c.slot, prompt));
        }
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.asked()[0].text, c.message);
        EXPECT_EQ(prompt.asked()[0].caption, TEXT_FATAL_ERROR);
        EXPECT_EQ(prompt.asked()[0].buttons, common::PromptButtons::Ok);
        // The failed start left the slot free (the console still holds its own).
        if (!c.holdSlot) {
            EXPECT_FALSE(platform::LockFile::isHeld(slotLock(c.slot)));
        }
    }
}

TEST(DiagStartupTest, AStartedSlotIsOwnedUntilFinish) {
    common::ScriptedPrompt prompt;
    DiagDriver driver;
    ASSERT_TRUE(startDiagnostic(driver, J4_DRIVER_LIBRARY_PATH, 0, prompt));
    EXPECT_TRUE(prompt.asked().empty());
    // A second program on the same slot is told it is in use.
    platform::LockFile other;
    EXPECT_EQ(other.tryLock(slotLock(0)), platform::LockFile::Result::InUse);
    driver.finish();
    EXPECT_EQ(other.tryLock(slotLock(0)), platform::LockFile::Result::Acquired);
}

}  // namespace
}  // namespace j4::diag
