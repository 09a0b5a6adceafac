/*
 * Keeps registered windows in registration order, each with its own serial, and broadcasts a
 * message to them one after another.
 */
#include "ui/framework/window_registry.h"

#include <algorithm>

namespace j4::ui {

void WindowRegistry::add(RegisteredWindow* window) {
    // A null or already present window is ignored, and the counter advances only on a real add, so
    // no two entries share a serial.
    if (window && !contains(window)) windows_.push_back({window, nextSerial_++});
}

void WindowRegistry::remove(RegisteredWindow* window) {
    std::erase_if(windows_, [&](const Entry& e) { return e.window == window; });
}

bool WindowRegistry::contains(const RegisteredWindow* window) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const Entry& e) { return e.window == window; });
}

bool WindowRegistry::hasSerial(uint64_t serial) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const Entry& e) { return e.serial == serial; });
}

void WindowRegistry::broadcast(int message, intptr_t wparam, intptr_t lparam) {
    // Handlers may change windows_, so this walks a copy and checks each serial against the live
    // list before calling.
    const std::vector<Entry> walk = windows_;
    for (const Entry& entry : walk)
        if (hasSerial(entry.serial)) entry.window->onBroadcast(message, wparam, lparam);
}

}  // namespace j4::ui
