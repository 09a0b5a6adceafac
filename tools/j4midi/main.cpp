// j4midi: lists the system's MIDI input ports and prints what one of them receives, as
// the console's MIDI input library decodes it.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "midi/midi_in.h"
#include "midi/port_label.h"
#include "midi/system_backend.h"
#include "tools/j4midi/command_line.h"
#include "tools/j4midi/message_text.h"

namespace {

using namespace j4::midi;
using namespace j4::midi::monitor;

// Stop pipe: the signal handler writes a byte to the write end, and the monitor loop polls the
// read end beside the MIDI event fd, so Ctrl-C wakes a blocked poll.
int stopPipe[2] = {-1, -1};

// Only writes one byte and puts errno back, because the handler can interrupt code that is about
// to read errno. A failed write is ignored.
void onSignal(int) {
    const char c = 0;
    const int saved = errno;
    if (::write(stopPipe[1], &c, 1) < 0) {
    }
    errno = saved;
}

// Prints each message as it is dispatched; remembers how the monitor must end.
class PrintingListener final : public MidiListener {
  public:
    PrintingListener(bool withTime, int64_t count) : withTime_(withTime), left_(count) {}

    void RawMidiEvent(int status, int byte1, int byte2, uint32_t timeMs) override {
        const ShortMessage m{static_cast<uint8_t>(status), static_cast<uint8_t>(byte1),
                             static_cast<uint8_t>(byte2), timeMs};
        std::printf("%s\n", messageText(m, withTime_).c_str());
        // With count 0 nothing is counted. With count 3, the third message sets done_, and the
        // loop ends once dispatch returns.
        if (left_ > 0 && --left_ == 0) done_ = true;
    }
    void MessagesLostEvent(uint64_t count) override {
        std::printf("!! %llu messages lost: the monitor fell behind\n",
                    static_cast<unsigned long long>(count));
    }
    void PortErrorEvent(const std::string& reason) override {
        std::fprintf(stderr, "j4midi: the port stopped working: %s\n", reason.c_str());
        portError_ = true;
    }
    // A port error also ends the loop.
    bool done() const { return done_ || portError_; }
    bool portError() const { return portError_; }

  private:
    bool withTime_;
    int64_t left_;
    bool done_ = false;
    bool portError_ = false;
};

// No ports is not an error: status 0, with a line naming the service api resolved to.
int list(BackendApi api) {
    MidiIn in(makeSystemBackend(api, "j4midi"));
    const auto ports = in.portNames();
    if (ports.empty())
        std::printf("No MIDI input ports (MIDI service: %s).\n",
                    backendApiName(resolveBackendApi(api)));
    for (std::size_t i = 0; i < ports.size(); ++i)
        std::printf("%s\n", portLabel(static_cast<int>(i), ports[i]).c_str());
    return EXIT_DONE;
}

int monitorPort(const Invocation& inv) {
    MidiIn in(makeSystemBackend(inv.api, "j4midi"));
    std::string why;
    // choosePort fills why only when it returns no port.
    const auto port = choosePort(in.portNames(), inv.port, &why);
    if (!port) {
        std::fprintf(stderr, "j4midi: %s\n", why.c_str());
        return EXIT_NO_PORT;
    }
    // setPort failing is reported as the port having gone away, with the no-port status.
    if (!in.setPort(*port)) {
        std::fprintf(stderr, "j4midi: port %d went away\n", *port);
        return EXIT_NO_PORT;
    }
    // The listener is attached before OpenInPort and lives on this stack frame.
    PrintingListener listener(inv.timeStamps, inv.count);
    in.setListener(&listener);
    if (in.OpenInPort() != OpenResult::Opened) {
        std::fprintf(stderr, "j4midi: cannot open %s: %s\n", in.PortName().value_or("").c_str(),
                     in.lastError().c_str());
        return EXIT_REFUSED;
    }
    std::fprintf(stderr, "Monitoring %s (Ctrl-C ends)\n", in.PortName().value_or("").c_str());

    // The pipe and handlers exist only once the port is open, so Ctrl-C before this point ends the
    // program the default way.
    if (::pipe(stopPipe) != 0) return EXIT_REFUSED;
    // sa_flags stays 0, so a signal makes poll fail with EINTR. The loop then polls again and
    // finds the pipe byte in fds[1].
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    while (!listener.done()) {
        // Blocks with no timeout until the MIDI event fd or the stop pipe can be read.
        pollfd fds[2] = {{in.eventFd(), POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Stop is checked before dispatch, so messages waiting at the same moment are not printed.
        if (fds[1].revents) break;
        if (fds[0].revents) in.dispatch();
    }
    // Detached before the port closes, since the listener's frame ends with this function.
    in.setListener(nullptr);
    in.ClosePort();
    const QueueStats s = in.stats();
    // Totals are printed only when something was lost or discarded.
    if (s.lost > 0 || s.malformed > 0)
        std::fprintf(stderr, "%llu messages, %llu lost, %llu broken ones discarded\n",
                     static_cast<unsigned long long>(s.received),
                     static_cast<unsigned long long>(s.lost),
                     static_cast<unsigned long long>(s.malformed));
    // A port error decides the status even when the count was reached.
    return listener.portError() ? EXIT_PORT_ERROR : EXIT_DONE;
}

}  // namespace

// A parse error prints its reason and the usage to stderr with status 2.
int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.invocation) {
        std::fprintf(stderr, "j4midi: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return EXIT_USAGE;
    }
    const Invocation& inv = *parsed.invocation;
    // Each message's line appears as it arrives, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    switch (inv.action) {
        case Invocation::Action::Help:
            std::fputs(usageText().c_str(), stdout);
            return EXIT_DONE;
        case Invocation::Action::List:
            return list(inv.api);
        case Invocation::Action::Monitor:
            return monitorPort(inv);
    }
    // Reached only if action holds a value outside the three named ones.
    return EXIT_USAGE;
}
