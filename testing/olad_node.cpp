/*
 * Runs olad under setpriv with a fresh configuration folder in which only the chosen plugin is
 * enabled, then talks to it only through OLA's command-line tools and python client. The
 * constructor writes every plugin's configuration before starting olad. ready() must pass before
 * patchInput, fetch or listen are used. fetch() and listen() run inline python scripts that print
 * "universe hex" lines, and universeLines turns those into byte vectors. hold() and resume() pause
 * and continue the olad process. The destructor stops the listener before olad.
 */
#include "testing/olad_node.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace j4::testing {

namespace {

// Each name here gets an ola-NAME.conf containing only "enabled = false"; Art-Net and E1.31 are
// written separately by the constructor.
const char* const OTHER_PLUGINS[] = {
    "dmx4linux", "dummy",    "espnet",  "ftdidmx",          "gpio",    "karate",   "kinet",
    "milinst",   "nanoleaf", "opendmx", "openpixelcontrol", "osc",     "pathport", "renard",
    "sandnet",   "shownet",  "spi",     "stageprofi",       "uartdmx", "usbdmx",   "usbserial"};

// Passing (gid_t)-1 to chown changes only the owner and leaves the file's group as it is.
void writeFile(const std::string& path, const std::string& text, uid_t owner) {
    std::ofstream(path) << text;
    if (::chown(path.c_str(), owner, static_cast<gid_t>(-1)) != 0) {
    }
}

// Reads back universes with OLA's python client; prints "universe hex" lines.
const char* FETCH_SCRIPT = R"(
import sys
from ola.ClientWrapper import ClientWrapper
wrapper = ClientWrapper()
client = wrapper.Client()
wanted = [int(u) for u in sys.argv[1:]]
got = {}
def receiver(u):
    def done(status, universe, data):
        got[u] = bytes(data).hex() if status.Succeeded() else ''
        if len(got) == len(wanted):
            wrapper.Stop()
    return done
for u in wanted:
    client.FetchDmx(u, receiver(u))
wrapper.AddEvent(5000, wrapper.Stop)
wrapper.Run()
for u in wanted:
    print(u, got.get(u, ''))
)";

// Listens to universes with OLA's python client; prints "universe hex" for every update.
const char* LISTEN_SCRIPT = R"(
import sys
from ola.ClientWrapper import ClientWrapper
wrapper = ClientWrapper()
client = wrapper.Client()
def receiver(u):
    def got(data):
        print(u, bytes(data).hex(), flush=True)
    return got
for u in sys.argv[1:]:
    client.RegisterUniverse(int(u), client.REGISTER, receiver(int(u)))
print('listening', flush=True)
wrapper.Run()
)";

// "universe hex" lines (the last one of a universe wins).
std::map<int, std::vector<uint8_t>> universeLines(const std::string& text) {
    // A line whose first field is not an integer, such as the listener's "listening", is skipped.
    // A universe with no hex field, which the fetch script prints for a failed fetch, maps to an
    // empty vector. Example: "3 0aff" gives {3: {0x0a, 0xff}}. An odd trailing digit is dropped.
    std::map<int, std::vector<uint8_t>> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int u;
        std::string hex;
        if (!(fields >> u)) continue;
        fields >> hex;
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        result[u] = bytes;
    }
    return result;
}

}  // namespace

// Without an "olad" user, uid falls back to 0. The folder is chowned so that the user olad runs as
// owns it.
OladNode::OladNode(OladPlugin plugin, const std::string& sacnInterface) {
    passwd* pw = ::getpwnam("olad");
    uid_t uid = pw ? pw->pw_uid : 0;
    if (::chown(dir_.path().c_str(), uid, static_cast<gid_t>(-1)) != 0) {
    }
    writeFile(dir_.path() + "/ola-artnet.conf",
              plugin == OladPlugin::ArtNet ? "enabled = true\nip = 127.0.0.1\nuse_loopback = true\n"
                                           : "enabled = false\n",
              uid);
    // Its sACN input takes no loopback interface: the tests give it one of their own.
    writeFile(dir_.path() + "/ola-e131.conf",
              plugin == OladPlugin::Sacn ? "enabled = true\nip = " + sacnInterface +
                                               "\ninput_ports = 16\noutput_ports = 0\n"
                                         : std::string("enabled = false\n"),
              uid);
    // With OladPlugin::None the name is empty, and since find("") returns 0, ready() succeeds as
    // soon as ola_dev_info exits with 0.
    deviceName_ = plugin == OladPlugin::ArtNet ? "ArtNet"
                  : plugin == OladPlugin::Sacn ? "E1.31"
                                               : "";
    for (const char* p : OTHER_PLUGINS)
        writeFile(dir_.path() + "/ola-" + p + ".conf", "enabled = false\n", uid);
    // setpriv switches to the olad user, to nogroup, and to no supplementary groups before running
    // olad. -c points olad at this folder. The process output goes to olad.log, which log() reads
    // back.
    olad_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"setpriv", "--reuid=olad", "--regid=nogroup", "--clear-groups",
                                 "olad", "-c", dir_.path(), "--no-http",
                                 "--no-register-with-dns-sd", "-l", "3"},
        dir_.path() + "/olad.log");
}

// The listener is a client of olad, so it is stopped before olad.
OladNode::~OladNode() {
    if (listener_) listener_->stop(SIGTERM);
    olad_->signal(SIGCONT);  // a held olad would not see the SIGTERM
    olad_->stop(SIGTERM);
}

// Up to 150 attempts 100 ms apart, about 15 s in all. The loop leaves early once olad has exited,
// and in every failing case the log goes to `why`.
bool OladNode::ready(std::string* why) {
    for (int i = 0; i < 150; ++i) {
        std::string out;
        if (runCommand({"ola_dev_info"}, &out) == 0 && out.find(deviceName_) != std::string::npos)
            return true;
        if (!olad_->running()) break;
        ::usleep(100 * 1000);
    }
    if (why) *why = log();
    return false;
}

// The ola_patch arguments are device 1, port `port`, -i to patch an input port, and universe
// `universe`. Success means ola_patch exited with 0.
bool OladNode::patchInput(int port, int universe) {
    return runCommand({"ola_patch", "-d", "1", "-p", std::to_string(port), "-i", "-u",
                       std::to_string(universe)}) == 0;
}

// The script stops once every wanted universe has answered, or after 5 s. Only its standard output
// is parsed, so a universe that was never answered comes back as an empty vector.
std::map<int, std::vector<uint8_t>> OladNode::fetch(const std::vector<int>& universes) {
    std::vector<std::string> argv = {"/usr/bin/python3", "-c", FETCH_SCRIPT};
    for (int u : universes) argv.push_back(std::to_string(u));
    std::string out;
    runCommand(argv, &out);
    return universeLines(out);
}

// Waits up to 20 s for the script's "listening" line. The script prints it only after registering
// every universe, so updates sent after a true return are logged.
bool OladNode::listen(const std::vector<int>& universes) {
    std::vector<std::string> argv = {"/usr/bin/python3", "-c", LISTEN_SCRIPT};
    for (int u : universes) argv.push_back(std::to_string(u));
    listener_ = std::make_unique<ChildProcess>(argv, dir_.path() + "/listener.log");
    return waitForText(dir_.path() + "/listener.log", "listening", 20000);
}

// Re-reads the whole listener log on every call, so each universe shows the latest line written so
// far.
std::map<int, std::vector<uint8_t>> OladNode::heard() const {
    return universeLines(readFile(dir_.path() + "/listener.log"));
}

bool OladNode::hold() {
    return olad_->signal(SIGSTOP);
}

bool OladNode::resume() {
    return olad_->signal(SIGCONT);
}

std::string OladNode::log() const {
    return readFile(dir_.path() + "/olad.log");
}

}  // namespace j4::testing
