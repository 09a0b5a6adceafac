/*
 * Turns j4midi's arguments into an Invocation or an error message, and resolves a PORT argument
 * against the system's port names. parseCommandLine takes options wherever they stand and collects
 * the rest as words, then requires the words to be "list" or "monitor PORT". choosePort is called
 * later with the names the backend reports. parseNumber serves both, accepting only a whole
 * non-negative decimal number.
 */
#include "tools/j4midi/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "midi/port_label.h"

namespace j4::midi::monitor {

namespace {

// from_chars must consume the whole text: "12x", "" and "+3" give nullopt, and "-3" parses but is
// rejected as negative.
std::optional<int64_t> parseNumber(std::string_view text) {
    int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || value < 0) return std::nullopt;
    return value;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

ParsedCommandLine failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    Invocation inv;
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        // Moves i past the option's argument so it is not read again as a word. At the last
        // argument it gives nullopt and the option fails.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        // Returns a default Invocation (action Help) at once and ignores the arguments after it.
        // An error in an argument before it still ends parsing first.
        if (a == "--help" || a == "-h") return {Invocation{}, {}};
        if (a == "--api") {
            const auto v = value();
            const auto api = v ? parseBackendApi(*v) : std::nullopt;
            if (!api) return failure("--api takes auto, alsa or jack");
            inv.api = *api;
        } else if (a == "--count") {
            const auto v = value();
            const auto n = v ? parseNumber(*v) : std::nullopt;
            // Zero is refused here, since 0 in Invocation::count means no limit.
            if (!n || *n == 0) return failure("--count takes a number of messages above 0");
            inv.count = *n;
        } else if (a == "--no-time") {
            inv.timeStamps = false;
        } else if (a.size() > 1 && a[0] == '-' && !parseNumber(a.substr(1))) {
            return failure("unknown option " + std::string(a));
        } else {
            words.push_back(a);
        }
    }
    if (words.empty()) return failure("say what to do: list or monitor PORT");
    // Extra words after "list" or after "monitor PORT" are errors, not ignored.
    if (words[0] == "list" && words.size() == 1) {
        inv.action = Invocation::Action::List;
    } else if (words[0] == "monitor" && words.size() == 2) {
        inv.action = Invocation::Action::Monitor;
        inv.port = std::string(words[1]);
    } else if (words[0] == "monitor") {
        return failure("monitor takes one PORT: its number as listed or part of its name");
    } else {
        return failure("unknown command " + std::string(words[0]) + " (list or monitor PORT)");
    }
    return {inv, {}};
}

std::string usageText() {
    return "Usage: j4midi [--api auto|alsa|jack] list\n"
           "       j4midi [--api auto|alsa|jack] [--count N] [--no-time] monitor PORT\n"
           "\n"
           "Shows what a MIDI controller sends, as the console receives it.\n"
           "  list            the system's MIDI input ports, numbered\n"
           "  monitor PORT    prints every message of one port as it arrives (Ctrl-C ends);\n"
           "                  PORT is its number as listed or part of its name\n"
           "  --api           the MIDI service: ALSA's sequencer, JACK, or auto (ALSA when\n"
           "                  its sequencer exists, JACK otherwise)\n"
           "  --count N       end after N messages\n"
           "  --no-time       leave out the time column\n"
           "\n"
           "Exit status: 0 done, 2 wrong command line, 3 no such port, 4 the system refused\n"
           "the port, 5 the port stopped working (controller unplugged).\n";
}

// A PORT that parses as a number is only ever an index and is never matched against names. With
// three ports, "3" fails with "ports 0 to 2".
std::optional<int> choosePort(const std::vector<std::string>& ports, std::string_view named,
                              std::string* error) {
    auto fail = [&](std::string why) -> std::optional<int> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (ports.empty()) return fail("there are no MIDI input ports");
    if (const auto n = parseNumber(named)) {
        if (*n < static_cast<int64_t>(ports.size())) return static_cast<int>(*n);
        return fail("there is no port " + std::string(named) + " (ports 0 to " +
                    std::to_string(ports.size() - 1) + ")");
    }
    const std::string wanted = lower(named);
    std::optional<int> found;
    std::string matches;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // An empty name matches no port and ends in the "no port's name contains" error.
        if (wanted.empty() || lower(ports[i]).find(wanted) == std::string::npos) continue;
        matches += "\n" + portLabel(static_cast<int>(i), ports[i]);
        // found becomes -1 at the second match, while matches keeps every matching label so the
        // ambiguity error lists them all.
        if (found) {
            found = -1;
        } else {
            found = static_cast<int>(i);
        }
    }
    if (!found) return fail("no port's name contains \"" + std::string(named) + "\"");
    if (*found < 0) return fail("\"" + std::string(named) + "\" names several ports:" + matches);
    return found;
}

}  // namespace j4::midi::monitor
