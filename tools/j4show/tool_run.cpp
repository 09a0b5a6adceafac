/*
 * Carries out one j4show command line against the given streams and returns its exit status.
 * runShowTool parses the line, answers help, and refuses an output that is the same file as the
 * input, then dispatches by verb. Info and export read the show and print a summary or JSON;
 * import reads JSON text and builds a show; check opens the show and reports the refusal if any.
 * Each verb builds its own Effects, which scans the effect library from the machine settings. That
 * library is used for reading and to explain refusals that mention it. Running out of memory
 * during a verb is reported as a failure.
 */
#include "tools/j4show/tool_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/string_table.h"
#include "platform/compound/safe_file.h"
#include "platform/file_util.h"
#include "platform/settings_store.h"
#include "show/effect_library.h"
#include "show/library_locations.h"
#include "show/file/show_reader.h"
#include "tools/j4show/show_check.h"
#include "tools/j4show/show_import.h"
#include "tools/j4show/show_summary.h"
#include "tools/j4show/show_to_json.h"
#include "tools/j4show/tool_command_line.h"

namespace j4::show::tool {

namespace {

// Larger JSON is refused rather than read into memory.
constexpr std::streamsize MAX_JSON_BYTES = std::streamsize{1} << 30;

// The effect library as the console loads it at start-up: from the machine settings,
// or without them the built-in library beside the program.
struct Effects {
    // Filled by the constructor's scan and passed to the reader or importer so that effect entries
    // can be resolved.
    EffectLibrary library;
    // The scan's result; None means the library was read.
    MessageId problem = MessageId::None;
    // Where the scan read from; note() reports it only when problem is None.
    LibraryLocation used;

    Effects() {
        problem = library.scan(platform::SettingsStore(platform::SettingsScope::Machine),
                               platform::programFolder(), &used);
    }

    // Why an effect shape may be missing, added to a refusal that names one.
    std::string note(const std::string& refusal) const {
        // Matched by text: only a reason containing "effect library" gets a note. Any other gets
        // an empty string, so callers can stream the result unconditionally.
        if (refusal.find("effect library") == std::string::npos) return {};
        if (problem != MessageId::None)
            return "note: the effect library was not read (message " +
                   std::to_string(static_cast<int>(problem)) + ": " + messageText(problem) + ")\n";
        // builtIn tells the user that no EffectPath was set, which explains why a shape from
        // another library is missing.
        return "note: the effect library was read from " + used.folder +
               (used.builtIn ? " (built in: no \"EffectPath\" in the machine settings)\n" : "\n");
    }
};

void printRefusal(const ShowReadResult& r, const Effects& effects, std::ostream& err) {
    // A message without text gives an empty text here rather than a null pointer streamed into
    // err.
    const char* text = common::stringText(r.message);
    err << r.message << ": " << (text ? text : "") << "\n"
        << "reason: " << r.reason << "\n"
        << effects.note(r.reason);
}

// "-" reads `in`; any other path is opened in binary mode so the bytes arrive unchanged. On false,
// `error` holds the reason and `text` is untouched.
bool readText(const std::string& path, std::istream& in, std::string& text, std::string& error) {
    std::ifstream file;
    std::istream* source = &in;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            error = path + ": cannot be read";
            return false;
        }
        source = &file;
    }
    std::ostringstream buffer;
    char chunk[65536];
    std::streamsize total = 0;
    // The condition also admits the last short chunk: read() fails on it, but gcount() still holds
    // the bytes it got.
    while (source->read(chunk, sizeof chunk) || source->gcount() > 0) {
        total += source->gcount();
        // The total is checked before the chunk is appended, so the buffer never exceeds the
        // limit. Exactly 1 GiB is accepted; one more byte is refused.
        if (total > MAX_JSON_BYTES) {
            error = path + ": larger than 1 GiB";
            return false;
        }
        buffer.write(chunk, source->gcount());
    }
    // End-of-file and fail bits are expected at the end of input; only bad() marks a real read
    // error.
    if (source->bad()) {
        error = path + ": read error";
        return false;
    }
    text = buffer.str();
    return true;
}

int runInfoOrExport(const ToolInvocation& inv, std::ostream& out, std::ostream& err) {
    Effects effects;
    ShowContent show;
    // A refused read returns before any output, so nothing is printed or written.
    const ShowReadResult read = readShowFile(inv.input, effects.library, show);
    if (!read.ok()) {
        printRefusal(read, effects, err);
        return TOOL_FAILED;
    }
    if (inv.verb == Verb::Info) {
        out << showSummary(show);
        return TOOL_OK;
    }
    // The whole JSON is built in memory first, so a failure before this point leaves standard
    // output and FILE untouched.
    const std::string text = formatJson(showToJson(show));
    if (inv.output.empty()) {
        out << text;
        return TOOL_OK;
    }
    // The text is handed over as bytes; on failure the result's error message is printed with the
    // output path.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto written =
        platform::compound_detail::replaceFileSafely(inv.output, {bytes, text.size()}, {});
    if (!written) {
        err << inv.output << ": " << written.error().message << "\n";
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

int runImport(const ToolInvocation& inv, std::istream& in, std::ostream& err) {
    std::string text;
    std::string error;
    // The JSON is read in full before the effect library is scanned, so an unreadable input fails
    // without a scan.
    if (!readText(inv.input, in, text, error)) {
        err << error << "\n";
        return TOOL_FAILED;
    }
    Effects effects;
    // importShowJson writes inv.output itself and, on refusal, sets error to the reason that is
    // printed.
    if (!importShowJson(text, effects.library, inv.output, error)) {
        err << error << "\n" << effects.note(error);
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

int runCheck(const ToolInvocation& inv, std::ostream& out, std::ostream& err) {
    Effects effects;
    const ShowReadResult r = checkShow(inv.input, effects.library);
    if (!r.ok()) {
        printRefusal(r, effects, err);
        return TOOL_FAILED;
    }
    // Only success goes to out; a refusal goes to err with status 1.
    out << "OK\n";
    return TOOL_OK;
}

}  // namespace

int runShowTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const ParsedToolLine parsed = parseToolLine(args);
    if (!parsed.invocation) {
        // The reason is followed by the tool-wide usage on err, whatever verb was given.
        err << "j4show: " << parsed.error << "\n" << helpText(Verb::None);
        return TOOL_USAGE;
    }
    const ToolInvocation& inv = *parsed.invocation;
    if (inv.help) {
        // Help goes to out with status 0, before any file is touched.
        out << helpText(inv.verb);
        return TOOL_OK;
    }
    // Writing over the file being read would destroy it before it was read whole.
    std::error_code ec;
    // The error_code overload does not throw. If either path is missing, as with an output not yet
    // created, ec is set and this is false, so the run goes on. "-" is not a path and is skipped.
    if (!inv.output.empty() && inv.input != "-" &&
        std::filesystem::equivalent(inv.input, inv.output, ec)) {
        err << "j4show: the output " << inv.output << " is the input file\n";
        return TOOL_USAGE;
    }
    // Only bad_alloc is caught here; any other exception leaves runShowTool.
    try {
        switch (inv.verb) {
            case Verb::Info:
            case Verb::Export:
                return runInfoOrExport(inv, out, err);
            case Verb::Import:
                return runImport(inv, in, err);
            case Verb::Check:
                return runCheck(inv, out, err);
            // After a successful parse, None only comes with help, which returned above.
            case Verb::None:
                break;
        }
    } catch (const std::bad_alloc&) {
        err << "j4show: out of memory\n";
    }
    // Reached after out of memory, or for Verb::None.
    return TOOL_FAILED;
}

}  // namespace j4::show::tool
