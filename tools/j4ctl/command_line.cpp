/*
 * Turns j4ctl's arguments into an Invocation. readOptions separates "--" options from positional
 * words, and the first positional word then selects either "status" or a row of COMMANDS. That
 * row's Shape tells readArguments how to fill argument1, argument2 or path from the remaining
 * words, with readIndex, readLevel and readTime producing messages that name the command. Every
 * failure returns a ParsedCommandLine carrying only a message. commandNames() and usageText() walk
 * the same table, so the parser and the help text list the same commands.
 */
#include "tools/j4ctl/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "automation/commands.h"
#include "tools/j4ctl/time_entry.h"
#include "automation/shared_block.h"
#include "common/layers.h"
#include "common/level.h"

namespace j4::automation {

namespace {

// Fixes how many words follow a command name and which Invocation fields they fill; readArguments
// switches on it.
enum class Shape {
    IndexLevel,    // N LEVEL
    IndexCue,      // N CUE
    Index,         // N
    Level,         // LEVEL
    Mode,          // internal|timecode|step
    OptionalTime,  // [TIME]
    NoArguments,
    Automate,  // START [STOP]
    Path,      // PATH
};

struct CommandForm {
    std::string_view name;
    CommandCode code;
    Shape shape;
    // 0 for shapes that take no index.
    int indexCount;                // user numbers run 1..indexCount
    std::string_view arguments;    // as --help shows them
    std::string_view description;  // one line of --help
};

// parseCommandLine takes the first row whose name matches, and usageText lists the rows in this
// order.
constexpr std::array COMMANDS = {
    CommandForm{"submaster", CommandCode::SetSubmasterLevel, Shape::IndexLevel,
                common::SUBMASTER_COUNT, "N LEVEL", "set submaster N (1-24) to LEVEL"},
    CommandForm{"submaster-cue", CommandCode::SetSubmasterCue, Shape::IndexCue,
                common::SUBMASTER_COUNT, "N CUE",
                "assign Cue CUE to submaster N (0 = the none Cue)"},
    CommandForm{"aux", CommandCode::SetAuxSubLevel, Shape::IndexLevel, common::AUX_SUBMASTER_COUNT,
                "N LEVEL", "set auxiliary submaster N (1-4) to LEVEL"},
    CommandForm{"aux-cue", CommandCode::SetAuxSubCue, Shape::IndexCue, common::AUX_SUBMASTER_COUNT,
                "N CUE", "assign Cue CUE to auxiliary submaster N"},
    CommandForm{"preset", CommandCode::RecallPreset, Shape::Index, common::PRESET_COUNT, "N",
                "recall preset N (1-24)"},
    CommandForm{"grandmaster", CommandCode::SetGrandmasterLevel, Shape::Level, 0, "LEVEL",
                "set the grand master"},
    CommandForm{"x", CommandCode::SetXLevel, Shape::IndexLevel, common::EVENT_LIST_COUNT,
                "LIST LEVEL", "set the X fader of Event List LIST (1-4)"},
    CommandForm{"y", CommandCode::SetYLevel, Shape::IndexLevel, common::EVENT_LIST_COUNT,
                "LIST LEVEL", "set the Y fader of Event List LIST (1-4)"},
    CommandForm{"x-cue", CommandCode::SetXCue, Shape::IndexCue, common::EVENT_LIST_COUNT,
                "LIST CUE", "assign Cue CUE to the X fader of Event List LIST"},
    CommandForm{"y-cue", CommandCode::SetYCue, Shape::IndexCue, common::EVENT_LIST_COUNT,
                "LIST CUE", "assign Cue CUE to the Y fader of Event List LIST"},
    CommandForm{"mode", CommandCode::SetTransportMode, Shape::Mode, 0, "MODE",
                "internal, timecode or step (only while stopped)"},
    CommandForm{"play", CommandCode::Play, Shape::OptionalTime, 0, "[TIME]",
                "play from TIME (default: from the current time)"},
    CommandForm{"record", CommandCode::Record, Shape::OptionalTime, 0, "[TIME]",
                "record from TIME (default: from the current time)"},
    CommandForm{"stop", CommandCode::Stop, Shape::NoArguments, 0, "", "stop playing or recording"},
    CommandForm{"automate", CommandCode::Automate, Shape::Automate, 0, "START [STOP]",
                "stop, switch to internal and play from START until STOP"},
    CommandForm{"load", CommandCode::Load, Shape::Path, 0, "PATH",
                "open the show file PATH (up to 255 characters)"},
};

// Not a queue command: it reads the clock.
constexpr std::string_view STATUS_NAME = "status";
// Appended after the table's rows, both in --help and in commandNames().
constexpr std::string_view STATUS_DESCRIPTION =
    "show the console's clock: time, mode, state, timecode";

// The whole text must be a decimal int32. from_chars accepts a leading "-" but not "+" or spaces.
// "12x" fails because ptr stops short of end, and a value out of range fails with
// result_out_of_range. Example: "-5" gives -5.
std::optional<int32_t> parseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Adds no escaping; used only to set user text apart in error messages.
std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// No invocation, only the message the caller prints.
ParsedCommandLine fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The word or its digit gives the same value, in the order internal, timecode, step.
std::optional<int32_t> parseMode(std::string_view text) {
    if (text == "internal" || text == "0") return 0;
    if (text == "timecode" || text == "1") return 1;
    if (text == "step" || text == "2") return 2;
    return std::nullopt;
}

// The *Given flags record that an option was typed, apart from its value. This lets
// parseCommandLine reject an option that does not belong to the chosen command, even when the
// typed value equals the default.
struct Options {
    std::vector<std::string_view> positional;
    Invocation invocation;
    bool help = false;
    bool watchGiven = false;
    bool intervalGiven = false;
    bool noSyncGiven = false;
    bool syncTimeoutGiven = false;
};

// Options start with "--" (or are -h); "--" alone makes the rest positional, so that a
// show path may start with dashes.
std::optional<std::string> readOptions(const std::vector<std::string_view>& args, Options& o) {
    // Once set by "--", every later word is positional, even "--help".
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // A word with a single dash, such as "-1" (accepted by parseCommandTime as "now") or "-5",
        // is positional and reaches the argument readers.
        if (optionsEnded || !(a.starts_with("--") || a == "-h")) {
            o.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--watch") {
            // Sets both the value and the flag; --watch takes no value.
            o.invocation.watch = o.watchGiven = true;
            continue;
        }
        if (a == "--no-sync") {
            o.invocation.sync = false;
            o.noSyncGiven = true;
            continue;
        }
        // These options take the next word as their value whatever it looks like. So "--timeout
        // --watch" fails in parseInt instead of reading --watch as an option.
        const bool takesValue = a == "--block" || a == "--timeout" || a == "--wait" ||
                                a == "--interval" || a == "--sync-timeout";
        // Any other "--" word, including one with an "=value" suffix, is rejected.
        if (!takesValue) return "unknown option " + quoted(a);
        // An option that is the last word has no value to take.
        if (i + 1 >= args.size()) return std::string(a) + " needs a value";
        const std::string_view value = args[++i];
        // isValidName is checked here so that a bad name fails as a usage error.
        if (a == "--block") {
            if (!SharedBlock::isValidName(value))
                return "--block needs a name such as /j4auto-test (a slash, then no slash)";
            o.invocation.blockName = std::string(value);
            continue;
        }
        // Every millisecond option shares the range 0 to 3600000 (one hour). Repeating an option
        // keeps its last value.
        const auto ms = parseInt(value);
        if (!ms || *ms < 0 || *ms > 3'600'000)
            return std::string(a) + " needs milliseconds from 0 to 3600000, not " + quoted(value);
        if (a == "--timeout") o.invocation.postTimeoutMs = *ms;
        if (a == "--wait") o.invocation.waitForConsoleMs = *ms;
        if (a == "--sync-timeout") {
            o.invocation.syncTimeoutMs = *ms;
            o.syncTimeoutGiven = true;
        }
        if (a == "--interval") {
            // Applied on top of the shared range, so --interval accepts 10 to 3600000.
            if (*ms < 10) return "--interval needs at least 10 ms";
            o.invocation.intervalMs = *ms;
            o.intervalGiven = true;
        }
    }
    return std::nullopt;
}

// Turns a 1-based user number into a 0-based index. Example: "submaster 24 ..." stores 23, and 25
// fails against indexCount.
std::optional<std::string> readIndex(std::string_view text, const CommandForm& form, int32_t& out) {
    const auto n = parseInt(text);
    if (!n || *n < 1 || *n > form.indexCount)
        return std::string(form.name) + ": number must be 1 to " + std::to_string(form.indexCount) +
               ", not " + quoted(text);
    out = *n - 1;
    return std::nullopt;
}

// The message repeats the ranges parseLevel accepts.
std::optional<std::string> readLevel(std::string_view text, const CommandForm& form, int32_t& out) {
    const auto level = parseLevel(text);
    if (!level)
        return std::string(form.name) + ": level must be 0 to 8192 or 0% to 100%, not " +
               quoted(text);
    out = *level;
    return std::nullopt;
}

// Stores NO_TIME for "now", otherwise the value parseCommandTime returns.
std::optional<std::string> readTime(std::string_view text, const CommandForm& form, int32_t& out) {
    const auto t = parseCommandTime(text);
    if (!t)
        return std::string(form.name) +
               ": time must be hh:mm:ss:ff (e.g. 00:01:30:15) or now, not " + quoted(text);
    out = *t;
    return std::nullopt;
}

// Fills the command's arguments from the words after its name.
std::optional<std::string> readArguments(const CommandForm& form,
                                         const std::vector<std::string_view>& words,
                                         Invocation& inv) {
    // Accepts an inclusive range of word counts; the message is the same for too few and too many.
    auto count = [&](size_t low, size_t high) -> std::optional<std::string> {
        if (words.size() >= low && words.size() <= high) return std::nullopt;
        return std::string(form.name) + ": wrong number of arguments (see j4ctl --help)";
    };
    std::optional<std::string> problem;
    switch (form.shape) {
        case Shape::IndexLevel:
            // The double parentheses make the assignment the condition: a message stops the
            // command and is passed on unchanged.
            if ((problem = count(2, 2))) return problem;
            if ((problem = readIndex(words[0], form, inv.argument1))) return problem;
            return readLevel(words[1], form, inv.argument2);
        case Shape::IndexCue: {
            if ((problem = count(2, 2))) return problem;
            if ((problem = readIndex(words[0], form, inv.argument1))) return problem;
            // Only a negative or non-numeric Cue is refused here; no upper bound is checked.
            const auto cue = parseInt(words[1]);
            if (!cue || *cue < 0)
                return std::string(form.name) + ": Cue must be a number (0 = none), not " +
                       quoted(words[1]);
            inv.argument2 = *cue;
            return std::nullopt;
        }
        case Shape::Index:
            if ((problem = count(1, 1))) return problem;
            return readIndex(words[0], form, inv.argument1);
        case Shape::Level:
            if ((problem = count(1, 1))) return problem;
            return readLevel(words[0], form, inv.argument1);
        case Shape::Mode: {
            if ((problem = count(1, 1))) return problem;
            const auto mode = parseMode(words[0]);
            if (!mode) return "mode must be internal, timecode or step, not " + quoted(words[0]);
            inv.argument1 = *mode;
            return std::nullopt;
        }
        case Shape::OptionalTime:
            if ((problem = count(0, 1))) return problem;
            // NO_TIME is set before looking at the optional word, so "play" with no word plays
            // from the current time, as "play now" does.
            inv.argument1 = common::NO_TIME;
            return words.empty() ? std::nullopt : readTime(words[0], form, inv.argument1);
        case Shape::NoArguments:
            return count(0, 0);
        case Shape::Automate:
            if ((problem = count(1, 2))) return problem;
            if ((problem = readTime(words[0], form, inv.argument1))) return problem;
            // STOP defaults to NO_TIME, and the word "none" keeps that default. Example: "automate
            // 00:01:00:00 none" fills argument1 from the first word and leaves argument2 at
            // NO_TIME.
            inv.argument2 = common::NO_TIME;
            if (words.size() == 2 && words[1] != "none")
                return readTime(words[1], form, inv.argument2);
            return std::nullopt;
        case Shape::Path:
            if ((problem = count(1, 1))) return problem;
            // The message gives the limit PATH_MAX_CHARACTERS that the --help text also quotes for
            // load.
            if (!isValidLoadPath(words[0]))
                return "load: the show path must have 1 to " + std::to_string(PATH_MAX_CHARACTERS) +
                       " characters";
            inv.path = std::string(words[0]);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// A trailing "%" takes an integer percentage from 0 to 100 and scales it with mulDivRound against
// FULL_LEVEL. With full at 8192, as the help text gives it, "50%" gives 4096. "12.5%" fails in
// parseInt. Without "%", the text must be a level from 0 to FULL_LEVEL.
std::optional<int32_t> parseLevel(std::string_view text) {
    if (text.ends_with('%')) {
        const auto percent = parseInt(text.substr(0, text.size() - 1));
        if (!percent || *percent < 0 || *percent > 100) return std::nullopt;
        return common::mulDivRound(*percent, common::FULL_LEVEL, 100);
    }
    const auto level = parseInt(text);
    if (!level || *level < 0 || *level > common::FULL_LEVEL) return std::nullopt;
    return level;
}

std::optional<int32_t> parseCommandTime(std::string_view text) {
    // "now" and "-1" both mean NO_TIME.
    if (text == "now" || text == "-1") return common::NO_TIME;
    if (text.empty()) return std::nullopt;
    // Only digits, colons and dots pass on to parseTimeEntry, so signs, spaces and letters fail
    // here.
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == ':' || c == '.')) return std::nullopt;
    const auto t = parseTimeEntry(text);
    if (!t) return std::nullopt;
    return t->toMilliseconds();
}

// Checks run in a fixed order. Option errors come first. Help then wins over everything else, even
// a missing or unknown command. Next comes "status", then the checks of which options go with a
// command, and last the table lookup.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    Options o;
    if (auto problem = readOptions(arguments, o)) return fail(*problem);
    // Starts from the option values, so the chosen command carries timeouts, the block name and
    // the sync setting.
    Invocation inv = o.invocation;
    if (o.help) {
        inv.action = Invocation::Action::Help;
        return {inv, {}};
    }
    if (o.positional.empty()) return fail("no command given (see j4ctl --help)");
    const std::string_view name = o.positional.front();
    const std::vector<std::string_view> words(o.positional.begin() + 1, o.positional.end());

    if (name == STATUS_NAME) {
        if (!words.empty()) return fail("status takes no arguments");
        // Status rejects the sync options; commands reject --watch and --interval just below.
        if (o.noSyncGiven || o.syncTimeoutGiven)
            return fail("--no-sync and --sync-timeout go with commands, not status");
        inv.action = Invocation::Action::Status;
        return {inv, {}};
    }
    if (o.watchGiven || o.intervalGiven) return fail("--watch and --interval go with status");
    // The two options are refused together.
    if (o.noSyncGiven && o.syncTimeoutGiven)
        return fail("--no-sync does not wait: it takes no --sync-timeout");
    for (const CommandForm& form : COMMANDS) {
        if (form.name != name) continue;
        inv.action = Invocation::Action::Post;
        // The enum code is stored as int32_t in the Invocation.
        inv.code = static_cast<int32_t>(form.code);
        if (auto problem = readArguments(form, words, inv)) return fail(*problem);
        return {inv, {}};
    }
    return fail("unknown command " + quoted(name) + " (see j4ctl --help)");
}

// Table order, with "status" last, matching the --help list.
std::vector<std::string_view> commandNames() {
    std::vector<std::string_view> names;
    for (const CommandForm& form : COMMANDS) names.push_back(form.name);
    names.push_back(STATUS_NAME);
    return names;
}

// Each synopsis is padded to the longest one plus two spaces. The longest is "automate START
// [STOP]" at 21 characters, so descriptions start at column 25 and "stop" gets 19 spaces.
std::string usageText() {
    // The command list comes from the table the parser reads, so it cannot leave one out.
    std::vector<std::pair<std::string, std::string_view>> lines;
    for (const CommandForm& form : COMMANDS) {
        std::string synopsis(form.name);
        if (!form.arguments.empty()) synopsis += " " + std::string(form.arguments);
        lines.emplace_back(std::move(synopsis), form.description);
    }
    lines.emplace_back(std::string(STATUS_NAME), STATUS_DESCRIPTION);
    size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string commands;
    for (const auto& [synopsis, description] : lines)
        commands += "  " + synopsis + std::string(width + 2 - synopsis.size(), ' ') +
                    std::string(description) + "\n";

    // The --sync-timeout default is inserted from DEFAULT_SYNC_TIMEOUT_MS; the other defaults are
    // written into the text as literals.
    return R"(Usage: j4ctl [OPTIONS] COMMAND [ARGUMENTS]

Steers a running Corvanta J4 console through its automation queue. A command returns
once the console has executed it (a load: once the console has taken the show to open
it), or refused it as malformed; with --no-sync it returns as soon as it is queued.

Commands:
)" + commands +
           R"(
LEVEL is 0 (off) to 8192 (full), or a percentage such as 50%.
TIME is typed as in the console, hh:mm:ss:ff at 30 frames a second (00:01:30:15,
or 1:30:15 = 1 min 30 s frame 15), or "now".

Options:
  --no-sync          return once the command is queued, without waiting for the
                     console to execute it
  --sync-timeout MS  how long to wait for the console to execute the command
                     (default )" +
           std::to_string(DEFAULT_SYNC_TIMEOUT_MS) + R"()
  --timeout MS       how long a command waits for room in a full queue before it is
                     dropped (default 1000)
  --wait MS          wait up to MS for a console to start (default 0: do not wait)
  --watch            with status: keep refreshing the line (in place on a terminal)
  --interval MS      refresh interval of --watch (default 100)
  --block NAME       use the shared block NAME instead of the user's (tests)
  -h, --help         show this text

Exit status:
  0  done: the console executed the command (with --no-sync: queued; status: a
     console is running)
  2  wrong command line
  3  no console is running (nothing was sent), or it went away before executing
     the command
  4  the console did not take the command in time: it was dropped
  5  the automation block cannot be used
  6  the console did not execute the command within --sync-timeout (it stays
     queued and may still run)
)";
}

}  // namespace j4::automation
