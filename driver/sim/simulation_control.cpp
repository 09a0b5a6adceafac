/*
 * Lets another process drive a simulated interface over a Unix stream socket. start() binds the
 * given path and runs serve() on its own thread, which takes one client at a time, reads one line,
 * passes it to executeSimulationCommand() and writes back one reply line before closing the
 * connection. executeSimulationCommand() checks the verb, the word count and each number's range,
 * then calls the matching SimulatedDevice method. stop() wakes serve() through the stop event,
 * joins it, then closes and removes the socket; sendSimulationCommand() is the client half, with
 * the same line framing.
 */
#include "driver/sim/simulation_control.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/thread_setup.h"

namespace j4::driver::sim {

namespace {
// Longest command line read; a client that sends this many bytes without a line feed gets "error:
// no command".
constexpr size_t MAX_COMMAND = 4096;
// Time limit of each poll in readLine(); a poll comes before every one-byte read, so the limit
// starts again with each byte that arrives.
constexpr int IO_TIMEOUT_MS = 2000;

// False when the path and its terminating NUL would not fit in sun_path, so a long path is refused
// rather than cut short.
bool socketAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Reads up to a line feed (or the peer's end) within the time limit.
std::optional<std::string> readLine(int fd) {
    // One byte per read, so nothing after the line feed is taken from the socket; the result
    // leaves out the line feed, and there is none on a timeout, a read error or MAX_COMMAND bytes
    // without a line feed.
    std::string line;
    char c;
    while (line.size() < MAX_COMMAND) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, IO_TIMEOUT_MS) <= 0) return std::nullopt;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0) return std::nullopt;
        // End of stream ends the line too, so a peer that closes without a line feed yields the
        // text so far, possibly empty.
        if (n == 0 || c == '\n') return line;
        line += c;
    }
    return std::nullopt;
}

// Loops because send may take only part of the text; MSG_NOSIGNAL makes a closed peer fail the
// send instead of raising SIGPIPE.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Plain decimal digits only, no sign or spaces; at most 9 of them, so value * 10 stays within int.
// "007" with range 0-10 gives 7; "-1" is refused.
bool parseInt(const std::string& word, int low, int high, int& out) {
    if (word.empty() || word.size() > 9) return false;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Exactly HH:MM:SS:FF with each field in range: "00:10:00:00" gives {0, 10, 0, 0}, while "1:2:3"
// fails at the fourth field. Frames are capped only at 29 here.
bool parseLabel(const std::string& text, TimecodeLabel& label) {
    int fields[4];
    std::istringstream in(text);
    std::string part;
    static constexpr int HIGH[4] = {23, 59, 59, 29};
    for (int i = 0; i < 4; ++i) {
        if (!std::getline(in, part, ':') || !parseInt(part, 0, HIGH[i], fields[i])) return false;
    }
    if (std::getline(in, part, ':')) return false;
    label = {fields[0], fields[1], fields[2], fields[3]};
    return true;
}
}  // namespace

namespace {
// The help and usage table; executeSimulationCommand() tests verbs by its own strings, so a verb
// added here also needs its own branch there.
constexpr SimulationCommand COMMANDS[] = {
    {"step", "step N",
     "the interface stops running by itself (as stall 1) and does N frames (1-100000) by "
     "hand, a status packet each; stall 0 lets it run again",
     "step 1"},
    {"input", "input FIRST V1 [V2 ...]", "DMX input levels (0-255) from channel FIRST (1-512)",
     "input 1 255 128"},
    {"timecode", "timecode RATE HH:MM:SS:FF [offset]",
     "timecode from that label on; RATE 24|25|29.97df|30; offset: add the offset",
     "timecode 25 00:10:00:00 offset"},
    {"notimecode", "notimecode", "the timecode source stops (a dropout)", "notimecode"},
    {"cable", "cable 0|1",
     "0: the timecode cable is pulled (packets go on, the source runs on); 1: plugged back",
     "cable 1"},
    {"skip", "skip 0|1", "1: every status packet says its timecode is not to be taken; 0: not",
     "skip 0"},
    {"stall", "stall 0|1",
     "1: the interface hangs (no status packets, reads wait; a timecode source runs on); 0: "
     "it goes on",
     "stall 0"},
    {"failwrites", "failwrites 0|1", "1: every write to the interface fails; 0: writes work",
     "failwrites 0"},
    {"unplug", "unplug", "the interface goes away for good", "unplug"},
    {"transmitted", "transmitted U", "the bytes going out on local universe U (1-4), in hex",
     "transmitted 1"},
};
}  // namespace

std::span<const SimulationCommand> simulationCommands() {
    return COMMANDS;
}

const SimulationCommand* findSimulationCommand(const std::string& verb) {
    for (const auto& c : COMMANDS)
        if (verb == c.verb) return &c;
    return nullptr;
}

// Folder "dir" and slot 2 give "dir/simulation-2.sock".
std::string simulationSocketPath(const std::string& runtimeFolder, int slot) {
    return runtimeFolder + "/simulation-" + std::to_string(slot) + ".sock";
}

std::string executeSimulationCommand(SimulatedDevice& device, const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty()) return "error: empty command";
    const std::string& verb = w[0];
    int n = 0;
    // Each branch needs its verb, an exact word count and numbers in range; a failed check falls
    // through to the usage reply at the end.
    if (verb == "step" && w.size() == 2 && parseInt(w[1], 1, 100000, n)) {
        // Frames by hand replace the paced ones (extra frames on top would only make its
        // time run ahead).
        device.setStalled(true);
        (void)device.stepStalled(n);
    } else if (verb == "input" && w.size() >= 3 && w.size() <= 514 && parseInt(w[1], 1, 512, n)) {
        // Three to 514 words allow 1 to 512 levels: "input 1 255 128" sets channel 1 to 255 and
        // channel 2 to 128. One bad level answers its own error.
        std::vector<uint8_t> levels;
        for (size_t i = 2; i < w.size(); ++i) {
            int v;
            if (!parseInt(w[i], 0, 255, v)) return "error: level out of range";
            levels.push_back(static_cast<uint8_t>(v));
        }
        device.setDmxInput(n, levels);
    } else if (verb == "timecode" && (w.size() == 3 || (w.size() == 4 && w[3] == "offset"))) {
        TimecodeInput input;
        if (w[1] == "30")
            input.rateFlags = FLAG_RATE_30;
        else if (w[1] == "29.97df")
            input.rateFlags = FLAG_RATE_30_DROP;
        else if (w[1] == "25")
            input.rateFlags = FLAG_RATE_25;
        else if (w[1] == "24")
            input.rateFlags = FLAG_RATE_24;
        else
            return "error: unknown rate";
        // The frame field must be below framesPerSecond() of the chosen rate, a tighter bound than
        // parseLabel()'s 29 for the slower rates.
        if (!parseLabel(w[2], input.start) ||
            input.start.frames >= framesPerSecond(input.rateFlags))
            return "error: bad timecode";
        input.addOffset = w.size() == 4;
        device.setTimecodeInput(input);
    } else if (verb == "notimecode" && w.size() == 1) {
        device.setTimecodeInput(std::nullopt);
    } else if ((verb == "stall" || verb == "failwrites" || verb == "cable" || verb == "skip") &&
               w.size() == 2 && parseInt(w[1], 0, 1, n)) {
        if (verb == "stall")
            device.setStalled(n == 1);
        else if (verb == "failwrites")
            device.setFailWrites(n == 1);
        else if (verb == "cable")
            device.setTimecodeCable(n == 1);
        else
            device.setSkipTimecode(n == 1);
    } else if (verb == "transmitted" && w.size() == 2 && parseInt(w[1], 1, 4, n)) {
        // "ok" then a space and two lower-case hex digits per byte: bytes 0x05 and 0xFF give "ok
        // 05 ff"; hex holds the space, two digits and the NUL.
        std::string reply = "ok";
        char hex[4];
        for (uint8_t b : device.transmitted(n)) {
            std::snprintf(hex, sizeof hex, " %02x", b);
            reply += hex;
        }
        return reply;
    } else if (verb == "unplug" && w.size() == 1) {
        device.unplug();
    } else {
        const SimulationCommand* known = findSimulationCommand(verb);
        return known ? std::string("error: usage: ") + known->syntax : "error: unknown command";
    }
    return "ok";
}

SimulationControl::~SimulationControl() {
    stop();
}

bool SimulationControl::start(const std::string& socketPath,
                              std::shared_ptr<SimulatedDevice> device) {
    // Refuses a second start while serving, a null device and an unusable stop event.
    if (thread_.joinable() || !device || !stop_.valid()) return false;
    sockaddr_un addr;
    if (!socketAddress(socketPath, addr)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The path belongs to whoever owns the slot, which is this process now.
    ::unlink(socketPath.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    path_ = socketPath;
    device_ = std::move(device);
    // The event resets only by hand, so one left set by an earlier stop() would end the new
    // serve() at once.
    stop_.reset();
    thread_ = std::thread(&SimulationControl::serve, this);
    platform::nameThread(thread_, "j4sim-control");
    return true;
}

// Does nothing when not serving. The join comes before the close, so serve() never polls a closed
// or reused descriptor.
void SimulationControl::stop() {
    if (!thread_.joinable()) return;
    stop_.set();
    thread_.join();
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(path_.c_str());
    device_.reset();
}

// Clients are served one after another on this thread, so commands reach the device in the order
// accepted; a slow client holds up the rest.
void SimulationControl::serve() {
    for (;;) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {stop_.fd(), POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) continue;
        if (p[1].revents) return;
        if (!(p[0].revents & POLLIN)) continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const auto line = readLine(client);
        const std::string reply =
            line ? executeSimulationCommand(*device_, *line) : "error: no command";
        writeAll(client, reply + "\n");
        ::close(client);
    }
}

// Nothing when the path is too long, no socket can be made, nobody accepts the connection, the
// write fails or no reply arrives within the time limit.
std::optional<std::string> sendSimulationCommand(const std::string& socketPath,
                                                 const std::string& command) {
    sockaddr_un addr;
    if (!socketAddress(socketPath, addr)) return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        writeAll(fd, command + "\n"))
        reply = readLine(fd);
    ::close(fd);
    return reply;
}

}  // namespace j4::driver::sim
