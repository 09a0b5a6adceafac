// The broadcast reaches every registered window in order and survives handlers that
// close or open windows during the walk.

#include "ui/framework/window_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/framework/window_messages.h"

namespace j4::ui {
namespace {

struct Window final : RegisteredWindow {
    Window(std::string name, std::string& log) : name(std::move(name)), log(log) {}
    void onBroadcast(int message, intptr_t wparam, intptr_t) override {
        log += name + ":" + std::to_string(message) + "/" + std::to_string(wparam) + " ";
        if (onMessage) onMessage();
    }
    std::string name;
    std::string& log;
    std::function<void()> onMessage;
};

TEST(WindowRegistry, BroadcastInRegistrationOrderOnce) {
    std::string log;
    Window a("a", log), b("b", log), c("c", log);
    WindowRegistry registry;
    registry.add(&b);
    registry.add(&a);
    registry.add(&b);  // once only
    registry.add(&c);
    registry.add(nullptr);
    EXPECT_EQ(registry.count(), 3);
    registry.broadcast(UM_TITLE_CHANGED, 7);
    EXPECT_EQ(log, "b:1540/7 a:1540/7 c:1540/7 ");
    registry.remove(&a);
    log.clear();
    registry.broadcast(UM_SHOW_REPLACED);
    EXPECT_EQ(log, "b:1541/0 c:1541/0 ");
}

// A handler that deletes the window after it, deletes itself or opens a new window:
// the deleted one is never called, the new one only from the next broadcast.
TEST(WindowRegistry, HandlersThatCloseOrOpenWindowsDuringTheWalk) {
    std::string log;
    WindowRegistry registry;
    auto first = std::make_unique<Window>("first", log);
    auto second = std::make_unique<Window>("second", log);
    auto third = std::make_unique<Window>("third", log);
    std::unique_ptr<Window> opened;
    registry.add(first.get());
    registry.add(second.get());
    registry.add(third.get());
    first->onMessage = [&] {
        registry.remove(second.get());
        second.reset();  // the window after it is deleted mid-walk
        opened = std::make_unique<Window>("opened", log);
        registry.add(opened.get());
    };
    third->onMessage = [&] {
        registry.remove(third.get());
        third.reset();  // deletes itself
    };
    registry.broadcast(UM_SHOW_REPLACED);
    EXPECT_EQ(log, "first:1541/0 third:1541/0 ");
    log.clear();
    first->onMessage = nullptr;
    registry.broadcast(UM_TITLE_CHANGED);
    EXPECT_EQ(log, "first:1540/0 opened:1540/0 ");
}

}  // namespace
}  // namespace j4::ui
