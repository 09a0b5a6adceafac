#pragma once
// Imports QLC+ fixture definitions into a Template library: one Template per mode,
// named "Model (Mode)", in a folder per manufacturer, with an identity that depends
// only on (manufacturer, model, mode), so importing again replaces the same Templates.
//
// Every file is untrusted. A fixture the reader refuses writes nothing; a mode the
// converter refuses is skipped and the fixture's other modes are imported. A Template
// is written only through the Template writer's safe save (temporary file, rename, the
// replaced content kept as its backup), and only over a file this import wrote before
// (same identity): a Template of the same name made by hand, unreadable or read-only
// is left as it is and the mode is skipped. A Template whose content would not change
// is not rewritten.
//
// One importer serves one run on one thread; it remembers which names it wrote so two
// fixtures that would give a Template the same name do not overwrite each other.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "show/fixture_import/fixture_definition.h"
#include "show/fixture_import/import_refusal.h"
#include "show/fixture_import/qxf_reader.h"

namespace j4::show::fixture_import {

struct ModeOutcome {
    enum class State { Written, Unchanged, Skipped };
    std::string mode;
    std::string templateName;  // the Template's name (when one could be made)
    State state = State::Skipped;
    std::optional<Refusal> refusal;  // set when skipped
};

struct FixtureOutcome {
    std::string source;  // the file, or what the caller named the text
    std::string manufacturer;
    std::string model;
    std::string folder;              // the Template folder (manufacturer's name)
    std::optional<Refusal> refusal;  // set: nothing of the fixture was imported
    std::vector<ModeOutcome> modes;
    std::vector<std::string> notes;  // mode switches imported as selects

    // At least one mode is in the library (written now or before).
    bool imported() const;
};

class FixtureImporter {
  public:
    // `templateRoot`: the Template library's folder; manufacturer folders are made in
    // it as needed.
    explicit FixtureImporter(std::string templateRoot) : root_(std::move(templateRoot)) {}

    [[nodiscard]] FixtureOutcome importFile(const std::string& path);
    [[nodiscard]] FixtureOutcome importText(std::string_view xml, const std::string& source);

  private:
    FixtureOutcome importRead(ReadResult read, const std::string& source);
    FixtureOutcome importDefinition(const FixtureDefinition& fixture, const std::string& source);

    std::string root_;
    // Lower-cased "folder/name" of every Template this run wrote or found unchanged.
    std::map<std::string, std::string> claimed_;
};

// The ".qxf" files of a folder and its sub-folders (four levels deep at most), in name
// order; a file given directly is returned as it is.
std::vector<std::string> fixtureFiles(const std::string& fileOrFolder);

// Counts over a run.
struct ImportSummary {
    int fixturesImported = 0;
    int fixturesSkipped = 0;
    int modesWritten = 0;
    int modesUnchanged = 0;
    int modesSkipped = 0;
    int modeSwitchesAsSelects = 0;
    // Fixtures and modes skipped, by reason.
    std::array<int, SKIP_REASON_COUNT> reasons{};

    void add(const FixtureOutcome& outcome);
    int modesImported() const { return modesWritten + modesUnchanged; }
};

}  // namespace j4::show::fixture_import
