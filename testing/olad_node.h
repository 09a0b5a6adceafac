#pragma once
// OLA's olad as a real peer on loopback, run as its own user (it refuses to run as root)
// with a fresh configuration in which only the chosen plugin is enabled: Art-Net (a
// node on 127.0.0.1), sACN (an input on the interface carrying `sacnInterface`), or
// none (olad as the server of the OLA output).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace j4::testing {

enum class OladPlugin { ArtNet, Sacn, None };

class OladNode {
  public:
    explicit OladNode(OladPlugin plugin = OladPlugin::ArtNet,
                      const std::string& sacnInterface = "127.0.0.1");
    ~OladNode();
    // Waits until olad answers and shows its plugin's device; false (with the log in
    // `why`) when it does not come up.
    bool ready(std::string* why);
    // Patches the device's input port `port` to OLA universe `universe`.
    bool patchInput(int port, int universe);
    // The levels OLA holds for each universe (python client's FetchDmx).
    std::map<int, std::vector<uint8_t>> fetch(const std::vector<int>& universes);
    // Starts OLA's python client listening to `universes` (which makes them exist in
    // olad, as a patched port does); heard() then gives the last levels of each.
    bool listen(const std::vector<int>& universes);
    std::map<int, std::vector<uint8_t>> heard() const;
    std::string log() const;
    // Holds olad (SIGSTOP) and lets it go on (SIGCONT): what arrives meanwhile waits in
    // its socket and is answered at once on resume.
    bool hold();
    bool resume();

  private:
    TempDir dir_{"j4-olad"};
    std::unique_ptr<ChildProcess> olad_;
    std::unique_ptr<ChildProcess> listener_;
    std::string deviceName_;  // what ola_dev_info shows once the plugin runs
};

}  // namespace j4::testing
