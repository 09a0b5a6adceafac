#pragma once
// Numbered messages between two programs of the same user over an AF_UNIX socket (the
// stand-in for posting a window message to another program's window). The receiving
// program listens on a socket path in its private runtime folder; a sender connects,
// sends one 32-bit number and waits for the receiver to echo it, then disconnects.
//
// Bounded waits: neither side ever blocks longer than the time-out it passes, so a hung
// or vanished peer costs the other at most that time. Both sides check that the peer
// runs as the same user (SO_PEERCRED) and drop it otherwise.
//
// Threads: a MessageServer is used by one thread; sendMessage may be called from any.

#include <cstdint>
#include <optional>
#include <string>

namespace j4::platform {

class MessageServer {
  public:
    MessageServer() = default;
    ~MessageServer();
    MessageServer(const MessageServer&) = delete;
    MessageServer& operator=(const MessageServer&) = delete;

    // Listens at `path` (mode 0600). A socket this user left behind at that path is
    // replaced, so call it only while holding the program's single-instance lock; any
    // other kind of entry there is refused. False when it cannot listen.
    [[nodiscard]] bool listen(const std::string& path);
    // Readable (poll) when a sender waits.
    int fd() const { return fd_; }
    // Takes one waiting sender and reads its number within `timeoutMs`, echoing it back.
    // Nothing when no sender waits, the sender is another user or sends no number in
    // time.
    std::optional<uint32_t> receive(int timeoutMs);
    // Stops listening and removes the path.
    void close();

  private:
    int fd_ = -1;
    std::string path_;
};

enum class SendResult {
    Delivered,   // the receiver echoed the number
    NoReceiver,  // nobody listens at the path (or it is not this user's socket)
    NoAnswer,    // connected, but no echo within the time-out
};

SendResult sendMessage(const std::string& path, uint32_t message, int timeoutMs);

}  // namespace j4::platform
