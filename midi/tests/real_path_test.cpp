// The real MIDI path: an independent sender (an RtMidi output port in a process of its
// own; python-rtmidi's JACK output crashes when messages back up behind a late cycle) sends
// through the system's MIDI service, and MidiIn must deliver every message, in order,
// with monotonic time stamps; a sender that goes away must end in a port error, after
// which the port reopens. JACK runs as its dummy-backend server, started and stopped by
// each test under its own name; ALSA's sequencer is used where the machine has one.
// A service that cannot run here is a skip with its reason, never a silent pass.

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "midi/midi_in.h"
#include "midi/midivane.h"
#include "midi/system_backend.h"
#include "midi/tests/piped_child.h"
#include "midi/tests/recording_listener.h"
#include "testing/child_process.h"
#include "testing/eventually.h"

namespace j4::midi {

namespace {

using testing::PipedChild;
using testing::RecordingListener;
using Events = std::vector<std::string>;

std::string isolation = "not tried";  // why the test runs without private shared memory

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Dispatches until `done()` holds or the guard passes (a fault would wait forever).
template <typename F>
bool pump(MidiIn& in, F done) {
    return j4::testing::eventually([&] {
        pollfd p{in.eventFd(), POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) in.dispatch();
        return done();
    });
}

// One JACK dummy server for the test process, started by the first test that needs
// it and stopped when the process ends its tests (a JACK client library keeps state
// about the server it first joined, so a process uses one server). Under ctest every
// test is a process of its own, with a server of its own.
class JackServer : public ::testing::Environment {
  public:
    static void start() {
        if (process_) return;
        // Its own server name: nothing else on the machine sees it or is disturbed.
        const std::string server = "j4midi-test-" + std::to_string(::getpid());
        ::setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
        ::setenv("JACK_NO_START_SERVER", "1", 1);
        // The server keeps its metadata under the default server's folder whatever its
        // name, and crashes when a client leaves if that folder is missing.
        const std::string shm = "/dev/shm/jack-" + std::to_string(::getuid());
        ::mkdir(shm.c_str(), 0700);
        ::mkdir((shm + "/default").c_str(), 0700);
        // A longer client time-out than the default: on a loaded machine a client late
        // for a cycle would be thrown out of the graph.
        process_ = std::make_unique<PipedChild>(
            std::vector<std::string>{"jackd", "-n", server, "-r", "-t", "5000", "-d", "dummy", "-r",
                                     "48000", "-p", "256"},
            dir().path() + "/jackd.log");
        ASSERT_TRUE(process_->started());
        // Clients may join once the server listens on its socket.
        ASSERT_TRUE(j4::testing::eventually([&] {
            return ::access((shm + "/" + server + "/jack_0").c_str(), F_OK) == 0;
        })) << log();
    }
    static std::string log() { return j4::testing::readFile(dir().path() + "/jackd.log"); }

    void TearDown() override {
        if (!process_) return;
        const int status = process_->stop(SIGTERM);
        // Ended by the signal or by its own exit, never left running.
        EXPECT_TRUE(WIFEXITED(status) || WIFSIGNALED(status)) << status;
        process_.reset();
    }

  private:
    static j4::testing::TempDir& dir() {
        static j4::testing::TempDir d{"j4-midi-jackd"};
        return d;
    }
    static inline std::unique_ptr<PipedChild> process_;
};

struct ApiCase {
    BackendApi api;
    const char* name;
};
void PrintTo(const ApiCase& c, std::ostream* os) {
    *os << c.name;
}

class RealMidiPath : public ::testing::TestWithParam<ApiCase> {
  protected:
    void SetUp() override {
        const BackendApi api = GetParam().api;
        if (api == BackendApi::Alsa && ::access("/dev/snd/seq", R_OK | W_OK) != 0)
            GTEST_SKIP() << "no ALSA sequencer on this machine (/dev/snd/seq is missing)";
        if (api == BackendApi::Jack && !onPath("jackd"))
            GTEST_SKIP() << "no JACK server on this machine (jackd is not installed)";
        std::printf("shared memory: %s\n", isolation.c_str());
        if (api == BackendApi::Jack) {
            ASSERT_NO_FATAL_FAILURE(JackServer::start());
        }
        in_ = std::make_unique<MidiIn>(makeSystemBackend(api, "j4-test"));
        in_->setListener(&listener_);
    }

    void TearDown() override {
        if (in_) in_->ClosePort();
        in_.reset();
        sender_.reset();
        if (HasFailure() && GetParam().api == BackendApi::Jack)
            std::printf("jackd log:\n%s\n", JackServer::log().c_str());
    }

    // Starts a sender named `name` (made unique) and opens the port it offers.
    void startSenderAndOpen(const std::string& name) {
        static int senders = 0;
        const std::string client = name + "-" + std::to_string(++senders);
        senderName_ = client;
        sender_ = std::make_unique<PipedChild>(
            std::vector<std::string>{J4_MIDI_SENDER, GetParam().name, client},
            dir_.path() + "/sender.log");
        std::string line;
        ASSERT_TRUE(sender_->readLine(line, 15'000) && line == "ready")
            << line << "\n"
            << j4::testing::readFile(dir_.path() + "/sender.log");
        int index = -1;
        ASSERT_TRUE(j4::testing::eventually([&] {
            const auto names = in_->portNames();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i].find(client) != std::string::npos) index = static_cast<int>(i);
            return index >= 0;
        })) << "the sender's port never showed";
        ASSERT_TRUE(in_->setPort(index));
        ASSERT_EQ(in_->OpenInPort(), OpenResult::Opened) << in_->lastError();
    }

    void send(const std::string& hex) { ASSERT_TRUE(sender_->writeLine("send " + hex)); }
    void flush() {
        std::string line;
        ASSERT_TRUE(sender_->writeLine("flush"));
        ASSERT_TRUE(sender_->readLine(line, 10'000) && line == "sent");
    }

    j4::testing::TempDir dir_{"j4-midi-real"};
    std::unique_ptr<PipedChild> sender_;
    std::string senderName_;
    std::unique_ptr<MidiIn> in_;
    RecordingListener listener_;
};

// What the sender sends, one message of the service a line, and what must come out.
struct Sent {
    const char* hex;
    Events expected;
};
const Sent SEQUENCE[] = {
    {"90 3C 7F", {"Raw 144 60 127", "NoteOn 0 60 127"}},
    {"80 3C 00", {"Raw 128 60 0", "NoteOff 0 60 0"}},
    {"91 3D 00", {"Raw 145 61 0", "NoteOn 1 61 0"}},
    {"A2 40 64", {"Raw 162 64 100", "KeyPressure 2 64 100"}},
    {"B3 07 7F", {"Raw 179 7 127", "ControlChange 3 7 127"}},
    {"07 00", {"Raw 179 7 0", "ControlChange 3 7 0"}},  // running status
    {"C4 05", {"Raw 196 5 0", "ProgramChange 4 5"}},
    {"D5 7F", {"Raw 213 127 0", "ChannelPressure 5 127"}},
    {"E6 00 40", {"Raw 230 0 64", "PitchWheel 6 8192"}},
    {"EF 7F 7F", {"Raw 239 127 127", "PitchWheel 15 16383"}},
    {"F8", {"Raw 248 0 0"}},
    {"F0 7D 01 02 03 F7", {}},  // SysEx: skipped
    {"FA", {"Raw 250 0 0"}},
    {"90 3C", {}},  // cut short: discarded, not completed from the next message
    {"F2 01 02", {"Raw 242 1 2"}},
    {"FE", {"Raw 254 0 0"}},
    {"E0 00 00", {"Raw 224 0 0", "PitchWheel 0 0"}},
};
constexpr int NUMBERED = 300;  // then control changes numbered in their data bytes

}  // namespace

TEST_P(RealMidiPath, EveryMessageArrivesInOrderWithMonotonicTimeStamps) {
    ASSERT_NO_FATAL_FAILURE(startSenderAndOpen("j4-sender"));
    Events expected;
    for (const auto& s : SEQUENCE) {
        send(s.hex);
        expected.insert(expected.end(), s.expected.begin(), s.expected.end());
    }
    for (int i = 0; i < NUMBERED; ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "B9 %02X %02X", i >> 7, i & 0x7F);
        send(hex);
        const std::string args = std::to_string(i >> 7) + " " + std::to_string(i & 0x7F);
        expected.push_back("Raw 185 " + args);
        expected.push_back("ControlChange 9 " + args);
    }
    flush();
    pump(*in_, [&] { return listener_.events.size() >= expected.size(); });
    EXPECT_EQ(listener_.events, expected);
    EXPECT_TRUE(std::is_sorted(listener_.times.begin(), listener_.times.end()));
    const QueueStats s = in_->stats();
    EXPECT_EQ(s.lost, 0u);
    EXPECT_EQ(s.sysex, 1u);
    EXPECT_EQ(s.malformed, 1u);
}

TEST_P(RealMidiPath, SenderThatGoesAwayEndsInAPortErrorAndThePortReopens) {
    ASSERT_NO_FATAL_FAILURE(startSenderAndOpen("j4-sender"));
    send("90 01 02");
    flush();
    // The sender hands its messages to the service a cycle later: it leaves only once
    // its message arrived (a port gone leaves nothing waiting in the sender behind).
    ASSERT_TRUE(pump(*in_, [&] { return !listener_.events.empty(); }));
    ASSERT_TRUE(sender_->writeLine("quit"));
    // Ended (its status is its own: a sanitized build of the sender reports on RtMidi).
    EXPECT_GE(sender_->waitExit(10'000), 0);
    ASSERT_TRUE(pump(*in_, [&] {
        return !listener_.events.empty() && listener_.events.back().rfind("PortError", 0) == 0;
    })) << "no port error after the sender left";
    EXPECT_EQ(listener_.events.front(), "Raw 144 1 2");
    EXPECT_FALSE(in_->isOpen());

    listener_.events.clear();
    ASSERT_NO_FATAL_FAILURE(startSenderAndOpen("j4-sender-again"));
    send("C0 09");
    flush();
    pump(*in_, [&] { return listener_.events.size() >= 2; });
    EXPECT_EQ(listener_.events, (Events{"Raw 192 9 0", "ProgramChange 0 9"}));
}

TEST_P(RealMidiPath, MonitorPrintsWhatArrives) {
    ASSERT_NO_FATAL_FAILURE(startSenderAndOpen("j4-sender"));
    in_->ClosePort();  // the monitor opens it in its own process
    PipedChild monitor({J4MIDI_PATH, "--api", GetParam().name, "--count", "3", "--no-time",
                        "monitor", senderName_},
                       dir_.path() + "/monitor.log");
    // The monitor says on standard error when it listens.
    ASSERT_TRUE(j4::testing::waitForText(dir_.path() + "/monitor.log", "Monitoring", 15'000))
        << j4::testing::readFile(dir_.path() + "/monitor.log");
    send("90 3C 7F");
    send("E3 00 40");
    send("F8");
    flush();
    Events lines;
    std::string line;
    while (lines.size() < 3 && monitor.readLine(line, 10'000)) lines.push_back(line);
    EXPECT_EQ(monitor.waitExit(10'000), 0);
    EXPECT_EQ(lines, (Events{"90 3C 7F  ch 1   Note On           60 (C4)  velocity 127",
                             "E3 00 40  ch 4   Pitch Wheel       8192 (+0)",
                             "F8               Timing Clock"}));
}

// What a C client's callbacks heard.
struct CHeard {
    Events events;
    static CHeard& of(void* user) { return *static_cast<CHeard*>(user); }
};

TEST_P(RealMidiPath, FlatInterfaceDeliversThroughTheClientsCallbacks) {
    ASSERT_NO_FATAL_FAILURE(startSenderAndOpen("j4-sender"));
    in_->ClosePort();
    MidivaneIn* in = midivane_open(GetParam().name);
    ASSERT_NE(in, nullptr);
    int port = -1;
    char label[256];
    for (int i = 0; i < midivane_port_count(in); ++i)
        if (midivane_set_port(in, i) == MIDIVANE_OK && midivane_port_name(in, label, 256) > 0 &&
            std::string(label).find(senderName_) != std::string::npos)
            port = i;
    ASSERT_GE(port, 0);
    ASSERT_EQ(midivane_set_port(in, port), MIDIVANE_OK);
    ASSERT_EQ(midivane_open_in_port(in), MIDIVANE_OK) << midivane_error(in);
    send("B2 40 7F");
    send("E1 7F 7F");
    flush();

    MidivaneCallbacks callbacks{};
    callbacks.raw = [](void* u, int s, int b1, int b2, uint32_t) {
        CHeard::of(u).events.push_back("Raw " + std::to_string(s) + " " + std::to_string(b1) + " " +
                                       std::to_string(b2));
    };
    callbacks.control_change = [](void* u, int c, int n, int v) {
        CHeard::of(u).events.push_back("ControlChange " + std::to_string(c) + " " +
                                       std::to_string(n) + " " + std::to_string(v));
    };
    callbacks.pitch_wheel = [](void* u, int c, int a) {
        CHeard::of(u).events.push_back("PitchWheel " + std::to_string(c) + " " + std::to_string(a));
    };
    CHeard heard;
    EXPECT_TRUE(j4::testing::eventually([&] {
        pollfd p{midivane_event_fd(in), POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) midivane_dispatch(in, &callbacks, &heard);
        return heard.events.size() >= 4;
    }));
    EXPECT_EQ(heard.events, (Events{"Raw 178 64 127", "ControlChange 2 64 127", "Raw 225 127 127",
                                    "PitchWheel 1 16383"}));
    midivane_close_port(in);
    EXPECT_EQ(midivane_is_open(in), 0);
    midivane_close(in);
}

INSTANTIATE_TEST_SUITE_P(Services, RealMidiPath,
                         ::testing::Values(ApiCase{BackendApi::Jack, "jack"},
                                           ApiCase{BackendApi::Alsa, "alsa"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace j4::midi

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Before any thread: the JACK server's shared memory and sockets then live and die
    // with this test process.
    std::string why;
    j4::midi::isolation = j4::midi::testing::enterPrivateSharedMemory(&why)
                              ? "private to this test"
                              : "the machine's (" + why + ")";
    ::testing::AddGlobalTestEnvironment(new j4::midi::JackServer);
    return RUN_ALL_TESTS();
}
