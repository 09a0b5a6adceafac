/*
 * Passes single numbers between processes of the same user over a Unix seqpacket socket. A
 * MessageServer listens on a path and, per receive, accepts one client, reads a 4-byte
 * little-endian number, echoes it back and closes the connection. sendMessage connects, writes the
 * number and reports Delivered only when the same number comes back before the deadline. Peers
 * running under another effective user id are closed without an answer.
 */
#include "platform/message_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace j4::platform {

namespace {

using Clock = std::chrono::steady_clock;

bool makeAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path and its terminator must fit in sun_path; an empty path is refused.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// SO_PEERCRED gives the credentials of the process at the other end, compared with this process's
// effective user.
bool peerIsThisUser(int fd) {
    ucred cred{};
    socklen_t size = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == ::geteuid();
}

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline gives 0, so poll returns at once instead of waiting forever as it would
    // with -1.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `fd` is readable or the deadline passes.
bool waitReadable(int fd, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        // Readiness without POLLIN, such as a hangup alone, counts as not readable.
        if (n > 0) return (p.revents & POLLIN) != 0;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

// One 4-byte number (little-endian) within the deadline.
std::optional<uint32_t> readNumber(int fd, Clock::time_point deadline) {
    if (!waitReadable(fd, deadline)) return std::nullopt;
    uint8_t bytes[4];
    ssize_t n;
    // MSG_DONTWAIT because the wait above already found data; fewer than four bytes fails.
    do n = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
    // For example bytes 01 02 00 00 give 0x0201, which is 513.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

bool writeNumber(int fd, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    ssize_t n;
    // MSG_NOSIGNAL keeps a vanished peer from raising SIGPIPE; a full socket fails instead of
    // blocking.
    do n = ::send(fd, bytes, sizeof bytes, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof bytes);
}

}  // namespace

MessageServer::~MessageServer() {
    close();
}

bool MessageServer::listen(const std::string& path) {
    close();
    sockaddr_un address{};
    if (!makeAddress(path, address)) return false;
    struct stat st {};
    // lstat does not follow a symbolic link at the path.
    if (::lstat(path.c_str(), &st) == 0) {
        // Only a socket of ours left by an instance that ended is taken over.
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) return false;
        ::unlink(path.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The file mode 0600 limits who may connect through the file system; up to 8 pending
    // connections queue.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

std::optional<uint32_t> MessageServer::receive(int timeoutMs) {
    if (fd_ < 0) return std::nullopt;
    // The listening socket is non-blocking, so with no client waiting this returns at once with
    // nothing.
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return std::nullopt;
    std::optional<uint32_t> message;
    if (peerIsThisUser(client)) {
        message = readNumber(client, Clock::now() + std::chrono::milliseconds(timeoutMs));
        // The echo is the sender's acknowledgement; failing to send it does not change the result.
        if (message) (void)writeNumber(client, *message);
    }
    ::close(client);
    return message;
}

void MessageServer::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    path_.clear();
}

SendResult sendMessage(const std::string& path, uint32_t message, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sockaddr_un address{};
    if (!makeAddress(path, address)) return SendResult::NoReceiver;
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return SendResult::NoReceiver;
    SendResult result = SendResult::NoReceiver;
    // A full backlog (a receiver that stopped taking messages) fails at once with EAGAIN
    // instead of waiting: that receiver does not answer.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Other connect failures, such as no socket file or a refused connection, stay NoReceiver.
        if (errno == EAGAIN) result = SendResult::NoAnswer;
    } else if (peerIsThisUser(fd)) {
        result = SendResult::NoAnswer;
        // A peer that does not echo the same number before the deadline stays NoAnswer.
        if (writeNumber(fd, message) && readNumber(fd, deadline) == message)
            result = SendResult::Delivered;
    }
    ::close(fd);
    return result;
}

}  // namespace j4::platform
