/*
 * Table-driven tests of the j4midi command line. Each argument list is parsed, and then either its
 * action, backend, port text and count are compared, or a refusal with a non-empty error is
 * expected. The second test picks a port from a fixed list of names, by index or by part of a
 * name, and checks the reason given when the choice is refused.
 */
#include "tools/j4midi/command_line.h"

#include <gtest/gtest.h>

namespace j4::midi::monitor {

TEST(J4midiCommandLine, Invocations) {
    using A = Invocation::Action;
    // The cases show that options may come before or after the command and that -h anywhere means
    // Help. They also show that --count must be followed by a positive number, and that an unknown
    // command, API or option is refused. Refused cases leave the expected fields as fillers, which
    // the loop never compares.
    struct Case {
        std::vector<std::string_view> args;
        bool ok;
        A action;
        BackendApi api;
        std::string port;
        int64_t count;
    } cases[] = {
        {{"list"}, true, A::List, BackendApi::Auto, "", 0},
        {{"--api", "jack", "list"}, true, A::List, BackendApi::Jack, "", 0},
        {{"monitor", "2"}, true, A::Monitor, BackendApi::Auto, "2", 0},
        {{"monitor", "Keys", "--count", "10", "--api", "alsa"},
         true,
         A::Monitor,
         BackendApi::Alsa,
         "Keys",
         10},
        {{"--help"}, true, A::Help, BackendApi::Auto, "", 0},
        {{"monitor", "1", "-h"}, true, A::Help, BackendApi::Auto, "", 0},
        {{}, false, A::Help, BackendApi::Auto, "", 0},
        {{"monitor"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"monitor", "1", "2"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"list", "x"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"play"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"--api", "winmm", "list"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"--api"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"monitor", "1", "--count", "0"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"monitor", "1", "--count", "-3"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"monitor", "1", "--count"}, false, A::Help, BackendApi::Auto, "", 0},
        {{"--verbose", "list"}, false, A::Help, BackendApi::Auto, "", 0},
    };
    for (const auto& c : cases) {
        std::string line;
        // The joined arguments label every failure message, so the failing case can be told apart
        // from the others.
        for (auto a : c.args) line += std::string(a) + " ";
        const ParsedCommandLine p = parseCommandLine(c.args);
        // ASSERT ends the test on a mismatch, so the invocation below is never dereferenced when
        // parsing refused it.
        ASSERT_EQ(p.invocation.has_value(), c.ok) << line << p.error;
        if (!c.ok) {
            EXPECT_FALSE(p.error.empty()) << line;
            continue;
        }
        EXPECT_EQ(p.invocation->action, c.action) << line;
        EXPECT_EQ(p.invocation->api, c.api) << line;
        EXPECT_EQ(p.invocation->port, c.port) << line;
        EXPECT_EQ(p.invocation->count, c.count) << line;
    }
    // The usage text must end with a newline.
    EXPECT_EQ(usageText().back(), '\n');
}

TEST(J4midiCommandLine, ChoosingAPortByNumberOrName) {
    // Two names share "Pads", so the text "pads" matches more than one port.
    const std::vector<std::string> ports = {"Keys:out", "Pads:out 1", "Pads:out 2", "Clock"};
    struct Case {
        std::string_view named;
        int expected;  // -1: refused
        // An empty string is found at position 0 of any text, so cases that succeed put no demand
        // on why.
        const char* errorContains;
    } cases[] = {
        {"0", 0, ""},
        {"3", 3, ""},
        {"4", -1, "ports 0 to 3"},
        {"keys", 0, ""},
        {"CLOCK", 3, ""},
        {"out 2", 2, ""},
        {"pads", -1, " 1 - Pads:out 1\n 2 - Pads:out 2"},
        {"drums", -1, "no port's name contains \"drums\""},
        {"", -1, "no port"},
    };
    // The cases expect a digit string to be taken as an index (4 is past the last port) and other
    // text as a case-insensitive part of a name. When more than one name matches, the reason lists
    // every match with its index.
    for (const auto& c : cases) {
        std::string why;
        const auto port = choosePort(ports, c.named, &why);
        EXPECT_EQ(port.value_or(-1), c.expected) << c.named;
        EXPECT_NE(why.find(c.errorContains), std::string::npos) << c.named << ": " << why;
    }
    std::string why;
    // An empty port list is refused even for "0", and it has its own message.
    EXPECT_FALSE(choosePort({}, "0", &why));
    EXPECT_EQ(why, "there are no MIDI input ports");
}

}  // namespace j4::midi::monitor
