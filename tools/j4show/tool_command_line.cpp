/*
 * Turns j4show's arguments (program name excluded) into a ToolInvocation or a reason the line is
 * wrong, and supplies the usage text for each verb. parseToolLine reads the verb first, then scans
 * the rest. A help word returns at once, "--" ends option handling, and -o/--output is honoured
 * only for export and import. Any other dash word is refused, and every remaining word is
 * collected as a file operand, of which exactly one must remain. helpText gives the fixed text of
 * one verb, or the tool-wide text for Verb::None, which the caller prints after a parse error.
 */
#include "tools/j4show/tool_command_line.h"

#include <array>
#include <utility>

namespace j4::show::tool {

namespace {

// Matching against these names is exact and case-sensitive, so "Info" is reported as an unknown
// verb.
constexpr std::array<std::pair<const char*, Verb>, 4> VERBS = {{
    {"info", Verb::Info},
    {"export", Verb::Export},
    {"import", Verb::Import},
    {"check", Verb::Check},
}};

// These count as help only as the verb itself or before "--"; after "--" they are file names.
bool isHelp(const std::string& a) {
    return a == "--help" || a == "-h";
}

// A failed parse carries no invocation, only the reason; the caller prints it and returns the
// usage status.
ParsedToolLine wrong(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

ParsedToolLine parseToolLine(const std::vector<std::string>& args) {
    // An empty line is an error, not help; only an explicit --help or -h gives the tool's help.
    if (args.empty()) return wrong("no verb given");
    ToolInvocation inv;
    // Help in place of a verb leaves inv.verb at None, so helpText(None) yields the tool-wide
    // text.
    if (isHelp(args[0])) {
        inv.help = true;
        return {inv, {}};
    }
    // The loop does not stop at a match; the names are distinct, so at most one sets the verb.
    for (const auto& [name, verb] : VERBS)
        if (args[0] == name) inv.verb = verb;
    // inv.verb is still None only when no name matched.
    if (inv.verb == Verb::None) return wrong("unknown verb \"" + args[0] + "\"");

    // For info and check, "-o" is not recognised and falls through to the unknown-option refusal.
    const bool takesOutput = inv.verb == Verb::Export || inv.verb == Verb::Import;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help returns before the later arguments are checked, so "export a b --help" prints help
        // rather than "more than one file given". An earlier error still wins: "export -x --help"
        // reports the unknown option.
        if (!optionsEnded && isHelp(a)) {
            inv.help = true;
            return {inv, {}};
        }
        // After "--" every word is a file name, which is how a file whose name starts with a dash
        // is given.
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && takesOutput && (a == "-o" || a == "--output")) {
            // "-o" as the last argument has no value to take.
            if (i + 1 >= args.size()) return wrong(a + " needs a file name");
            if (!inv.output.empty()) return wrong("the output is given twice");
            // The next word is taken verbatim and skipped, so "-o -x" names the file "-x".
            inv.output = args[++i];
            // An explicitly empty value is refused like a missing one; this keeps an empty output
            // meaning "not given".
            if (inv.output.empty()) return wrong(a + " needs a file name");
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            // A lone "-" has size 1, so it is not refused here and reaches the file list as the
            // standard-input name.
            return wrong("unknown option \"" + a + "\"");
        } else {
            files.push_back(a);
        }
    }
    // For example, "info a b" yields "more than one file given", and "info" alone yields "no file
    // given".
    if (files.size() != 1)
        return wrong(files.empty() ? "no file given" : "more than one file given");
    inv.input = files[0];
    // Import has no standard-output default because it writes a show file.
    if (inv.verb == Verb::Import && inv.output.empty()) return wrong("import needs -o SHOW");
    // Only import may read standard input; "export - -o x.json" is refused here.
    if (inv.verb != Verb::Import && inv.input == "-")
        return wrong("a show is read from a file, not from standard input");
    return {inv, {}};
}

std::string helpText(Verb verb) {
    switch (verb) {
        case Verb::Info:
            return "Usage: j4show info SHOW\n"
                   "Prints a summary of the show file SHOW: file version, Devices, Cues, the four\n"
                   "Event Lists (times as hh:mm:ss:ff, fades in seconds), submasters, presets,\n"
                   "DMX-input and timecode settings.\n"
                   "Exit status: 0 printed, 1 the show could not be read, 2 wrong command line.\n";
        case Verb::Export:
            return "Usage: j4show export SHOW [-o FILE]\n"
                   "Writes the whole show file SHOW as JSON to FILE (default: standard output).\n"
                   "Keys come in a fixed order and Cue values only where they are not 0, so two\n"
                   "exports of the same show are identical and a diff shows what changed.\n"
                   "FILE is replaced only when the export succeeded.\n"
                   "Exit status: 0 written, 1 the show could not be read or FILE not written,\n"
                   "2 wrong command line.\n";
        case Verb::Import:
            return "Usage: j4show import FILE.json -o SHOW\n"
                   "Builds the show file SHOW from JSON as export writes it (FILE.json \"-\" "
                   "reads\n"
                   "standard input). Effect entries must name shapes of the effect library the\n"
                   "settings name (\"EffectPath\"). Invalid content is refused with the JSON path\n"
                   "of the offending element, e.g. \"$.cues[3].devices[1]: Device index 9 out of\n"
                   "range\", and nothing is written. The show is checked as the console opens it\n"
                   "before SHOW is replaced; a show already there is kept as SHOW.bak.\n"
                   "Exit status: 0 written, 1 refused or not written, 2 wrong command line.\n";
        case Verb::Check:
            return "Usage: j4show check SHOW\n"
                   "Opens the show file SHOW exactly as the console does and prints \"OK\", or "
                   "the\n"
                   "console's message (503 or 554) and the precise reason: which stream, which\n"
                   "record, which field (on standard error).\n"
                   "Exit status: 0 the console opens it, 1 it refuses it, 2 wrong command line.\n";
        // None leaves the switch and gets the tool-wide text below.
        case Verb::None:
            break;
    }
    return "Usage: j4show VERB [options] FILE\n"
           "Inspects, exports and builds show files (.j4).\n"
           "  info SHOW                  summary of a show\n"
           "  export SHOW [-o FILE]      the show as JSON\n"
           "  import FILE.json -o SHOW   a show from JSON\n"
           "  check SHOW                 open the show as the console does\n"
           "Every verb takes --help. Exit status: 0 done, 1 refused or failed, 2 wrong\n"
           "command line.\n";
}

}  // namespace j4::show::tool
