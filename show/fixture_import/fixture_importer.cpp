/*
 * Turns fixture definitions into Template files. importFile and importText read a definition, and
 * importRead copies a refused read straight into the outcome. importDefinition first converts and
 * names every mode, then makes the manufacturer's folder, then checks and writes each Template in
 * turn. claimed_ persists across calls on one importer and is keyed by the lower-cased
 * folder/name, so a later fixture that would produce a name already written or found unchanged
 * gets NameTaken. fixtureFiles gathers .qxf paths from a folder tree, and ImportSummary::add folds
 * each outcome into run-wide counters.
 */
#include "show/fixture_import/fixture_importer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "common/byte_writer.h"
#include "platform/file_util.h"
#include "show/control_record.h"
#include "show/fixture_import/mode_converter.h"
#include "show/fixture_import/qxf_reader.h"
#include "show/fixture_import/template_identity.h"
#include "show/fixture_import/template_naming.h"
#include "show/folder_listing.h"
#include "show/template_file.h"

namespace j4::show::fixture_import {

namespace {

constexpr std::string_view TEMPLATE_SUFFIX = ".tpl";
constexpr std::string_view FIXTURE_SUFFIX = ".qxf";
// The walk starts at depth 1, so it lists the given folder and at most three levels of sub-folders
// below it.
constexpr int MAX_FOLDER_DEPTH = 4;

std::string lowered(std::string_view text) {
    std::string out(text);
    // Each char is cast to unsigned char before std::tolower, which is undefined for negative
    // values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The entry of `names` equal to `name` ignoring case, or `name` itself: the library
// finds names without regard to case, so an import replaces "spot (16ch).TPL" rather
// than adding "Spot (16ch).tpl" beside it.
std::string existingSpelling(const std::vector<std::string>& names, const std::string& name) {
    // The first match in listing order wins when two entries differ only in case.
    for (const std::string& n : names)
        if (equalIgnoringCase(n, name)) return n;
    return name;
}

// Serialises controls into their saved record bytes, so that two lists can be compared byte for
// byte.
std::vector<uint8_t> recordsOf(const ControlList& controls) {
    common::ByteWriter out;
    saveControlList(out, controls);
    return out.take();
}

// A mode that passed conversion and naming. It holds the index back into outcome.modes, where its
// state and refusal are recorded once the mode is written.
struct Pending {
    size_t mode;  // index into the outcome's modes
    ControlList controls;
};

// Decides whether the file at `path` may be replaced by the Template `header` with
// `controls`: Written (go ahead), Unchanged (same content there already) or Skipped
// with the refusal set.
ModeOutcome::State checkExisting(const std::string& path, const TemplateHeader& header,
                                 const ControlList& controls, std::optional<Refusal>& refusal) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at the path is refused by the S_ISREG test
    // below. Any lstat failure, such as a missing file, lets the write go ahead.
    if (::lstat(path.c_str(), &st) != 0) return ModeOutcome::State::Written;
    TemplateHeader old;
    ControlList oldControls;
    std::string error;
    // Anything other than a regular file, or a file the Template reader rejects, counts as
    // foreign.
    if (!S_ISREG(st.st_mode) || !readTemplateFile(path, old, oldControls, &error)) {
        refusal =
            Refusal{SkipReason::ForeignTemplate, path + " is in the way and is not a Template"};
        return ModeOutcome::State::Skipped;
    }
    // Identity comes from manufacturer, model and mode, so only an earlier import of this same
    // mode matches.
    if (old.identity != header.identity) {
        refusal = Refusal{SkipReason::ForeignTemplate,
                          path + " holds a Template this import did not write"};
        return ModeOutcome::State::Skipped;
    }
    // The file is read-only when no write bit is set for owner, group or others (mask 0222). This
    // test runs after the identity test, so a foreign file is reported as foreign first.
    if ((st.st_mode & 0222) == 0) {
        refusal = Refusal{SkipReason::ForeignTemplate, path + " is read-only"};
        return ModeOutcome::State::Skipped;
    }
    // Unchanged needs both the same name and the same serialised controls; a file with matching
    // controls but another name is rewritten.
    if (old.name == header.name && recordsOf(oldControls) == recordsOf(controls))
        return ModeOutcome::State::Unchanged;
    return ModeOutcome::State::Written;
}

}  // namespace

// Any mode that is Written or Unchanged counts. A fixture with no modes gives false.
bool FixtureOutcome::imported() const {
    return std::any_of(modes.begin(), modes.end(),
                       [](const ModeOutcome& m) { return m.state != ModeOutcome::State::Skipped; });
}

FixtureOutcome FixtureImporter::importFile(const std::string& path) {
    return importRead(readFixtureFile(path), path);
}

FixtureOutcome FixtureImporter::importText(std::string_view xml, const std::string& source) {
    return importRead(readFixture(xml), source);
}

FixtureOutcome FixtureImporter::importRead(ReadResult read, const std::string& source) {
    if (read.fixture) return importDefinition(*read.fixture, source);
    FixtureOutcome outcome;
    outcome.source = source;
    outcome.refusal = std::move(read.refusal);
    return outcome;
}

FixtureOutcome FixtureImporter::importDefinition(const FixtureDefinition& fixture,
                                                 const std::string& source) {
    FixtureOutcome outcome;
    outcome.source = source;
    outcome.manufacturer = fixture.manufacturer;
    outcome.model = fixture.model;
    // With no usable folder name the whole fixture is refused, before any mode is converted, and
    // the outcome lists no modes.
    const auto folder = libraryName(fixture.manufacturer);
    if (!folder) {
        outcome.refusal = Refusal{SkipReason::UnusableName,
                                  "no folder name can be made of \"" + fixture.manufacturer + "\""};
        return outcome;
    }
    // Reuses the spelling of an existing folder that differs only in case, so Templates land in
    // that folder rather than beside it.
    outcome.folder = existingSpelling(listEntries(root_, EntryKind::Folder), *folder);

    // Convert every mode before anything is written.
    std::vector<Pending> pending;
    // Every mode gets an outcome entry in file order, refused or not.
    for (const ModeDefinition& mode : fixture.modes) {
        ModeOutcome& m = outcome.modes.emplace_back();
        m.mode = mode.name;
        ModeConversion converted = convertMode(fixture, mode);
        for (std::string& note : converted.notes) outcome.notes.push_back(std::move(note));
        if (converted.refusal) {
            m.refusal = std::move(converted.refusal);
            continue;
        }
        const auto name = libraryName(templateNameOf(fixture.model, mode.name));
        if (!name) {
            m.refusal = Refusal{
                SkipReason::UnusableName,
                "no file name can be made of \"" + templateNameOf(fixture.model, mode.name) + "\""};
            continue;
        }
        m.templateName = *name;
        // The key is lower-cased so that names differing only in case collide, matching the
        // library's case-blind lookup.
        const std::string key = lowered(outcome.folder + "/" + *name);
        if (const auto taken = claimed_.find(key); taken != claimed_.end()) {
            m.refusal = Refusal{SkipReason::NameTaken,
                                "\"" + *name + "\" was already imported from " + taken->second};
            continue;
        }
        // The index is size() - 1 because this mode's entry was just appended.
        pending.push_back({outcome.modes.size() - 1, std::move(converted.controls)});
    }
    // When every mode was refused, no folder is made.
    if (pending.empty()) return outcome;

    const std::string folderPath = joinPath(root_, outcome.folder);
    // If the folder cannot be made, every pending mode is refused. Their state stays at its
    // default, Skipped.
    if (!platform::makeFolders(folderPath)) {
        for (const Pending& p : pending)
            outcome.modes[p.mode].refusal =
                Refusal{SkipReason::WriteFailed, "cannot make the folder " + folderPath};
        return outcome;
    }
    // Listed once, after the folder exists, so each Template name is matched case-blind against
    // the files already there.
    const std::vector<std::string> files =
        listEntries(folderPath, EntryKind::File, TEMPLATE_SUFFIX);
    for (Pending& p : pending) {
        ModeOutcome& m = outcome.modes[p.mode];
        TemplateHeader header;
        header.identity = importedTemplateIdentity(fixture.manufacturer, fixture.model, m.mode);
        header.controlCount = static_cast<int32_t>(p.controls.size());
        header.name = m.templateName;
        const std::string path = joinPath(
            folderPath, existingSpelling(files, m.templateName + std::string(TEMPLATE_SUFFIX)));
        // checkExisting sets m.refusal only when it returns Skipped.
        m.state = checkExisting(path, header, p.controls, m.refusal);
        if (m.state == ModeOutcome::State::Written) {
            std::string error;
            // A failed write turns the mode to Skipped, with the writer's error text as the
            // detail.
            if (!writeTemplateFile(path, header, p.controls, nullptr, &error)) {
                m.state = ModeOutcome::State::Skipped;
                m.refusal = Refusal{SkipReason::WriteFailed, error};
            }
        }
        // Only Written and Unchanged names are claimed, so a name that was skipped stays open for
        // a later fixture.
        if (m.state != ModeOutcome::State::Skipped)
            claimed_.emplace(lowered(outcome.folder + "/" + m.templateName), source);
    }
    return outcome;
}

std::vector<std::string> fixtureFiles(const std::string& fileOrFolder) {
    // A path that is not a folder is returned as the only entry.
    if (!isFolder(fileOrFolder)) return {fileOrFolder};
    std::vector<std::string> out;
    // The generic lambda receives itself as self in order to recurse. A folder's own files are
    // listed before those of its sub-folders.
    const auto walk = [&](const auto& self, const std::string& folder, int depth) -> void {
        for (const std::string& f : listEntries(folder, EntryKind::File, FIXTURE_SUFFIX))
            out.push_back(joinPath(folder, f));
        if (depth >= MAX_FOLDER_DEPTH) return;
        for (const std::string& sub : listEntries(folder, EntryKind::Folder))
            self(self, joinPath(folder, sub), depth + 1);
    };
    walk(walk, fileOrFolder, 1);
    return out;
}

void ImportSummary::add(const FixtureOutcome& outcome) {
    // A refused fixture counts once under its own reason, and its modes and notes are not counted.
    if (outcome.refusal) {
        ++fixturesSkipped;
        ++reasons[static_cast<int>(outcome.refusal->reason)];
        return;
    }
    (outcome.imported() ? fixturesImported : fixturesSkipped)++;
    // Each note records one mode switch kept as a select.
    modeSwitchesAsSelects += static_cast<int>(outcome.notes.size());
    for (const ModeOutcome& m : outcome.modes) {
        switch (m.state) {
            case ModeOutcome::State::Written:
                ++modesWritten;
                break;
            case ModeOutcome::State::Unchanged:
                ++modesUnchanged;
                break;
            case ModeOutcome::State::Skipped:
                ++modesSkipped;
                // Only skipped modes carry a reason to count.
                if (m.refusal) ++reasons[static_cast<int>(m.refusal->reason)];
                break;
        }
    }
}

}  // namespace j4::show::fixture_import
