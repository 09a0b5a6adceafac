// The console program's sACN and OLA outputs end to end, inside a private network
// namespace: CorvantaJ4 --headless --sacn, with the OLA output started by its setting,
// plays the demo show on the simulated interface (frames stepped by hand); olad hears
// every universe exactly as the interface sent it, Wireshark's dissector reads the sACN
// packets, and stopping the console terminates each sACN stream.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings_names.h"
#include "console/tests/console_process.h"
#include "console/tests/console_show.h"
#include "platform/settings_store.h"
#include "testing/eventually.h"
#include "testing/olad_node.h"
#include "testing/private_network.h"
#include "testing/sacn_dissector.h"
#include "testing/udp_capture.h"

namespace j4::console {
namespace {

using testing::ConsoleProcess;

// The demo show patches universes 1 and 2 (32 bytes each); nothing else.
constexpr int DEMO_UNIVERSES = 2;

std::string upperHex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char b[3];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X", v);
        s += b;
    }
    return s;
}

TEST(ConsoleSacnOla, OladAndTheWireGetTheFrameTheInterfaceSends) {
    J4_REQUIRE_PRIVATE_NETWORK();
    j4::testing::OladNode olad(j4::testing::OladPlugin::None);
    std::string why;
    ASSERT_TRUE(olad.ready(&why)) << why;
    ASSERT_TRUE(olad.listen({1, 2}));

    j4::testing::TempDir dir("j4-console-sacn");
    j4::testing::UdpCapture wire(dir.path(), j4::testing::SACN_CAPTURE_PORT, 0,
                                 j4::testing::sacnReadOptions());
    ASSERT_TRUE(wire.started()) << wire.log();

    ConsoleProcess console(makeConsoleShow(0));
    std::filesystem::copy_file(J4_DEMO_SHOW, console.showPath(),
                               std::filesystem::copy_options::overwrite_existing);
    // The OLA output starts from its setting, the sACN output from the command line.
    ASSERT_TRUE(
        platform::SettingsStore(platform::SettingsScope::User, console.folder() + "/settings")
            .writeNumber(common::SETTINGS_KEY_OLA, common::SETTING_START_OUTPUT, 1));
    ASSERT_TRUE(console.start({"--sacn", "--interface", "127.0.0.1"}));
    ASSERT_TRUE(console.waitConnected()) << console.errors();

    // Event List 1 from 44 s: the full stage fades up over both universes from 45 s to
    // 47 s, then the frame holds still until the finale at 55 s.
    ASSERT_EQ(console.j4ctl({"play", "00:00:44:00"}), 0);
    ASSERT_TRUE(console.stepUntil([&] { return console.clock().time >= 47'500; }))
        << console.errors();
    const std::vector<uint8_t> sent[DEMO_UNIVERSES] = {console.transmitted(1),
                                                       console.transmitted(2)};
    ASSERT_NE(sent[0], std::vector<uint8_t>(sent[0].size(), 0));

    // olad hears the held frame (stepping one more, equal, frame at a time).
    ASSERT_TRUE(console.stepUntil(
        [&] {
            const auto heard = olad.heard();
            return heard.count(1) && heard.at(1) == sent[0] && heard.count(2) &&
                   heard.at(2) == sent[1];
        },
        200))
        << olad.log() << console.errors();

    // The wire: the held frame on both sACN universes.
    const auto held = [&] {
        int found = 0;
        for (const auto& r : wire.rows("acn.dmx.universe", {"acn.dmx.universe", "acn.dmx.data"}))
            for (int u = 1; u <= DEMO_UNIVERSES; ++u)
                if (r[0] == std::to_string(u) &&
                    j4::testing::dissectedSacnLevels(r[1]) == upperHex(sent[u - 1]))
                    found |= 1 << (u - 1);
        return found == 3;
    };
    EXPECT_TRUE(j4::testing::eventually(held, 20000)) << "the held frame never appeared";
    EXPECT_EQ(console.stop(), 0) << console.errors();
    // Stopping terminates each stream three times.
    EXPECT_TRUE(j4::testing::eventually(
        [&] { return wire.rows("acn.dmx.option_s == 1", {"acn.dmx.universe"}).size() == 6; },
        20000));
    wire.stop();
    for (const auto& r : wire.rows("acn.dmx.universe", {"acn.dmx.universe", "acn.dmx.count"})) {
        EXPECT_TRUE(r[0] == "1" || r[0] == "2") << "only patched universes are sent";
        EXPECT_EQ(r[1], "33");
    }
}

}  // namespace
}  // namespace j4::console
