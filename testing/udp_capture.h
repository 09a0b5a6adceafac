#pragma once
// UDP traffic of one port on the private network's loopback, captured by tshark into a
// file and read back through one of Wireshark's dissectors: the independent reader of
// what the senders put on the wire.

#include <signal.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace j4::testing {

class UdpCapture {
  public:
    // With `packets` > 0 tshark stops by itself after that many: it hands packets over in
    // blocks with a time-out, so interrupting it right after the last send loses them.
    // `readOptions` go to every read of the file (e.g. a dissector to enable). Inside the
    // private namespace "any" is only loopback (capturing on "lo" by name sees nothing
    // there); a test's own second interface is captured by its name.
    UdpCapture(const std::string& dir, int port, int packets = 0,
               std::vector<std::string> readOptions = {}, const std::string& interface = "any")
        : file_(dir + "/capture.pcap"),
          log_(dir + "/tshark.log"),
          readOptions_(std::move(readOptions)),
          tshark_(command(interface, port, packets), log_) {}

    bool started() { return waitForText(log_, "Capture started", 20000); }
    // A counted capture: waits for its end, else interrupts it.
    void finish() {
        if (!tshark_.waitExit(20000)) tshark_.stop(SIGINT);
    }
    void stop() { tshark_.stop(SIGINT); }
    std::string log() const { return readFile(log_); }

    // One row per packet the display filter keeps, with the named dissector fields in
    // order (the file may still be growing while the capture runs).
    std::vector<std::vector<std::string>> rows(const std::string& displayFilter,
                                               std::initializer_list<const char*> fields) const {
        std::vector<std::string> argv = {"tshark", "-r", file_};
        argv.insert(argv.end(), readOptions_.begin(), readOptions_.end());
        for (const char* a : {"-Y", displayFilter.c_str(), "-T", "fields", "-E", "separator=;"})
            argv.push_back(a);
        for (const char* f : fields) {
            argv.push_back("-e");
            argv.push_back(f);
        }
        std::string out;
        runCommand(argv, &out);
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            std::vector<std::string> row;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ';');) row.push_back(cell);
            row.resize(fields.size());
            rows.push_back(std::move(row));
        }
        return rows;
    }

  private:
    std::vector<std::string> command(const std::string& interface, int port, int packets) const {
        std::vector<std::string> argv = {"tshark", "-i", interface, "-f",
                                         "udp port " + std::to_string(port)};
        if (packets > 0) {
            argv.push_back("-c");
            argv.push_back(std::to_string(packets));
        }
        argv.push_back("-w");
        argv.push_back(file_);
        return argv;
    }

    std::string file_, log_;
    std::vector<std::string> readOptions_;
    ChildProcess tshark_;
};

}  // namespace j4::testing
