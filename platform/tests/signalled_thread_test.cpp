// The console's worker threads: a trigger whose wait fails ends the thread with an
// error its owner can report, after one try, instead of retrying for ever.
#include "platform/signalled_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include "platform/event.h"
#include "testing/eventually.h"

namespace j4::platform {
namespace {

using testing::eventually;

// A trigger with a descriptor poll() cannot use; counts how often a wait looked at it.
class BrokenTrigger : public Waitable {
  public:
    explicit BrokenTrigger(int fd) : fd_(fd) {}
    int fd() const override {
        ++asked;
        return fd_;
    }
    bool tryAcquire() override { return true; }
    mutable std::atomic<int> asked{0};

  private:
    int fd_;
};

TEST(SignalledThread, AFailingWaitEndsTheThreadWithAnErrorAfterOneTry) {
    struct Case {
        const char* what;
        int fd;
    } cases[] = {
        {"no descriptor", -1},
        {"a descriptor that is not open", 1 << 29},  // poll() answers POLLNVAL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BrokenTrigger trigger(c.fd);
        std::atomic<int> handled{0};
        SignalledThread thread;
        ASSERT_TRUE(thread.start(trigger, [&] { ++handled; }, "test"));
        ASSERT_TRUE(j4::testing::eventually([&] { return thread.failed(); }));
        EXPECT_EQ(thread.failure(), EBADF);
        thread.stop();  // the thread has ended: this only joins it
        // One wait looks at a descriptor at most twice (check, then poll set).
        EXPECT_GE(trigger.asked.load(), 1);
        EXPECT_LE(trigger.asked.load(), 2);
        EXPECT_EQ(handled.load(), 0);
        EXPECT_FALSE(thread.running());

        // A new start with a usable trigger clears the failure and runs again.
        Event good(Event::Reset::Auto);
        ASSERT_TRUE(thread.start(good, [&] { ++handled; }, "test"));
        EXPECT_FALSE(thread.failed());
        good.set();
        ASSERT_TRUE(j4::testing::eventually([&] { return handled.load() == 1; }));
        thread.stop();
        EXPECT_FALSE(thread.failed());
        EXPECT_EQ(thread.failure(), 0);
    }
}

// The engine thread waits on two frame sources: either wakes it, each count taken is
// one run of the handler, and a start without a usable list of triggers is refused.
TEST(SignalledThread, EveryTriggerOfTheListWakesIt) {
    Event first(Event::Reset::Auto), second(Event::Reset::Auto);
    std::atomic<int> handled{0};
    SignalledThread thread;
    EXPECT_FALSE(thread.start({}, [&] { ++handled; }, "test"));
    EXPECT_FALSE(thread.start({&first, nullptr}, [&] { ++handled; }, "test"));
    EXPECT_FALSE(thread.start({&first, &second, &first, &second}, [&] { ++handled; }, "test"));
    ASSERT_TRUE(thread.start({&first, &second}, [&] { ++handled; }, "test"));
    second.set();
    ASSERT_TRUE(j4::testing::eventually([&] { return handled.load() == 1; }));
    first.set();
    second.set();
    ASSERT_TRUE(j4::testing::eventually([&] { return handled.load() == 3; }));
    thread.stop();
    EXPECT_FALSE(thread.failed());
}

}  // namespace
}  // namespace j4::platform
