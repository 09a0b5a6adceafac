// Imports QLC+ fixture definitions as Templates, or shows what they would become:
//   j4fixture import FILE.qxf|FOLDER --to TEMPLATE_FOLDER [--quiet]
//   j4fixture list FILE.qxf
// Exit status: 0 done (skipped fixtures are reported, not failures), 1 nothing could
// be imported or listed, 2 wrong command line.

#include <cstdio>
#include <string>
#include <string_view>

#include "common/program_usage.h"
#include "platform/file_util.h"
#include "show/fixture_import/control_text.h"
#include "show/fixture_import/fixture_importer.h"
#include "show/fixture_import/mode_converter.h"
#include "show/fixture_import/qxf_reader.h"
#include "show/fixture_import/template_naming.h"
#include "show/folder_listing.h"
#include "tools/j4fixture/import_report.h"

namespace {

namespace fi = j4::show::fixture_import;

const char* const USAGE =
    "Usage: j4fixture import FILE.qxf|FOLDER --to TEMPLATE_FOLDER [--quiet]\n"
    "       j4fixture list FILE.qxf\n"
    "Turns QLC+ fixture definitions (.qxf) into Templates: one Template per mode,\n"
    "named \"Model (Mode)\", in a folder per manufacturer inside TEMPLATE_FOLDER (made\n"
    "when missing). A FOLDER is searched with its sub-folders. Importing again replaces\n"
    "the Templates an earlier import wrote and leaves every other Template alone.\n"
    "Fixtures and modes that cannot be imported are listed with the reason (not with\n"
    "--quiet) and counted in the summary.\n"
    "list prints the Templates a file would give and their controls.\n"
    "Exit status: 0 done, 1 nothing imported or listed, 2 wrong command line.\n";

// Prints the problem, then the usage. printUsage's result is the exit status, which the run test
// expects to be 2 for every wrong command line.
int usageError(const char* problem) {
    std::fprintf(stderr, "j4fixture: %s\n\n", problem);
    return j4::common::printUsage(USAGE, false);
}

// Makes the target folder before reading any source, so a bad target fails at once. Each file's
// outcome is added to the summary and, unless quiet, printed as soon as it is known. The summary
// comes after the loop.
int runImport(const std::string& source, const std::string& target, bool quiet) {
    if (!j4::platform::makeFolders(target)) {
        std::fprintf(stderr, "j4fixture: cannot make the Template folder %s\n", target.c_str());
        return 1;
    }
    const auto files = fi::fixtureFiles(source);
    // Only a folder with no .qxf file is refused here. For a single-file source, failure shows
    // only at the end, as no imported mode and status 1.
    if (j4::show::isFolder(source) && files.empty()) {
        std::fprintf(stderr, "j4fixture: no .qxf file in %s\n", source.c_str());
        return 1;
    }
    fi::FixtureImporter importer(target);
    fi::ImportSummary summary;
    for (const std::string& file : files) {
        const fi::FixtureOutcome outcome = importer.importFile(file);
        summary.add(outcome);
        if (!quiet) std::fputs(j4::tools::fixture::outcomeText(outcome).c_str(), stdout);
    }
    std::fputs(j4::tools::fixture::summaryText(summary, static_cast<int>(files.size())).c_str(),
               stdout);
    // Status 0 needs at least one imported mode, and unchanged Templates count as imported: the
    // re-import test gets 0 with nothing written. Skipped fixtures alone do not fail the run.
    return summary.modesImported() > 0 ? 0 : 1;
}

// Converts each mode of one file with convertMode and writes nothing. Refused modes are printed
// with their reason and do not count. Status is 1 when the file cannot be read or no mode
// converts.
int runList(const std::string& file) {
    const fi::ReadResult read = fi::readFixtureFile(file);
    if (!read.fixture) {
        std::fprintf(stderr, "j4fixture: %s: %s: %s\n", file.c_str(),
                     fi::reasonText(read.refusal.reason), read.refusal.detail.c_str());
        return 1;
    }
    const fi::FixtureDefinition& f = *read.fixture;
    std::printf("%s / %s (%s)\n", f.manufacturer.c_str(), f.model.c_str(), f.type.c_str());
    int listed = 0;
    for (const fi::ModeDefinition& mode : f.modes) {
        const fi::ModeConversion converted = fi::convertMode(f, mode);
        // A name libraryName rejects is shown as a placeholder, so the listing goes on.
        const std::string name =
            fi::libraryName(fi::templateNameOf(f.model, mode.name)).value_or("(no usable name)");
        if (converted.refusal) {
            std::printf("\n%s: skipped: %s: %s\n", name.c_str(),
                        fi::reasonText(converted.refusal->reason),
                        converted.refusal->detail.c_str());
            continue;
        }
        ++listed;
        std::printf("\n%s\n", name.c_str());
        for (const std::string& note : converted.notes) std::printf("note: %s\n", note.c_str());
        std::fputs(fi::controlsText(converted.controls).c_str(), stdout);
    }
    return listed > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // No arguments shows the usage as an error (status 2 in the run test); asking for help shows
    // it with the other flag.
    if (argc == 1 || j4::common::asksForHelp(argc, argv))
        return j4::common::printUsage(USAGE, argc != 1);
    const std::string_view command = argv[1];
    if (command == "list") {
        if (argc != 3) return usageError("list takes one file");
        return runList(argv[2]);
    }
    if (command != "import") return usageError("unknown command");
    std::string source, target;
    bool quiet = false;
    // Options and the source may come in any order. --to consumes the next argument even when it
    // starts with '-', and a repeated --to overwrites the earlier target.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--to") {
            if (++i == argc) return usageError("--to takes a folder");
            target = argv[i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usageError("unknown option");
        } else if (source.empty()) {
            source = arg;
        } else {
            return usageError("import takes one file or folder");
        }
    }
    // "import a --to" already failed at the --to check; "import --to lib" fails here.
    if (source.empty() || target.empty()) return usageError("import needs a source and --to");
    return runImport(source, target, quiet);
}
