#pragma once
// The console's top-level windows and the broadcast between them. A window registers
// when it opens and leaves when it closes; a broadcast hands one message to every
// registered window in the order they registered, synchronously.
//
// A handler may close, open or delete windows, the one handling the message included:
// the broadcast walks a copy of the list and skips a window that left the registry
// before its turn, so a window deleted during the walk is never called, and a window
// that joins during the walk is not called for this message. Entries are told apart by
// a serial number, not by address: a window opened during the walk may well get the
// address of one just deleted.
//
// Thread: the user-interface thread only (worker threads hand their news to it).

#include <cstdint>
#include <vector>

namespace j4::ui {

class RegisteredWindow {
  public:
    virtual ~RegisteredWindow() = default;
    virtual void onBroadcast(int message, intptr_t wparam, intptr_t lparam) = 0;
};

class WindowRegistry {
  public:
    // Adding a window twice keeps one entry.
    void add(RegisteredWindow* window);
    void remove(RegisteredWindow* window);
    bool contains(const RegisteredWindow* window) const;
    int count() const { return static_cast<int>(windows_.size()); }

    void broadcast(int message, intptr_t wparam = 0, intptr_t lparam = 0);

  private:
    struct Entry {
        RegisteredWindow* window;
        uint64_t serial;
    };
    bool hasSerial(uint64_t serial) const;

    std::vector<Entry> windows_;
    uint64_t nextSerial_ = 1;
};

}  // namespace j4::ui
