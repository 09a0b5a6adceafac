/*
 * Builds j4fixture's report text. outcomeText turns one FixtureOutcome into lines about a
 * whole-fixture refusal, skipped modes and notes. summaryText turns the ImportSummary that the
 * caller accumulated into one count line and one line per skip reason seen.
 */
#include "tools/j4fixture/import_report.h"

#include <algorithm>
#include <vector>

namespace j4::tools::fixture {

using show::fixture_import::FixtureOutcome;
using show::fixture_import::ImportSummary;
using show::fixture_import::ModeOutcome;
using show::fixture_import::reasonText;
using show::fixture_import::SkipReason;

std::string outcomeText(const FixtureOutcome& outcome) {
    std::string out;
    // A refused fixture gets only its refusal line: its modes and notes are not reported.
    if (outcome.refusal) {
        return "skipped " + outcome.source + ": " + reasonText(outcome.refusal->reason) + ": " +
               outcome.refusal->detail + "\n";
    }
    // A skipped mode without a refusal record prints nothing.
    for (const ModeOutcome& m : outcome.modes)
        if (m.state == ModeOutcome::State::Skipped && m.refusal)
            out += "skipped " + outcome.source + " mode \"" + m.mode +
                   "\": " + reasonText(m.refusal->reason) + ": " + m.refusal->detail + "\n";
    for (const std::string& note : outcome.notes)
        out += "note " + outcome.source + ": " + note + "\n";
    return out;
}

std::string summaryText(const ImportSummary& s, int files) {
    std::string out = std::to_string(files) + " files: " + std::to_string(s.fixturesImported) +
                      " fixtures imported, " + std::to_string(s.fixturesSkipped) + " skipped; " +
                      std::to_string(s.modesImported()) + " Templates (" +
                      std::to_string(s.modesWritten) + " written, " +
                      std::to_string(s.modesUnchanged) + " unchanged), " +
                      std::to_string(s.modesSkipped) + " modes skipped; " +
                      std::to_string(s.modeSwitchesAsSelects) + " mode switches kept as selects\n";
    std::vector<int> order;
    // Reasons with a count of 0 get no line.
    for (int r = 0; r < show::fixture_import::SKIP_REASON_COUNT; ++r)
        if (s.reasons[r] > 0) order.push_back(r);
    // stable_sort keeps reasons with equal counts in enum order. For example, counts 2, 5, 2 for
    // reasons 0, 1, 2 print reason 1 (5), then reason 0 (2), then reason 2 (2).
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return s.reasons[a] > s.reasons[b]; });
    for (int r : order)
        out += "  " + std::to_string(s.reasons[r]) + " " + reasonText(static_cast<SkipReason>(r)) +
               "\n";
    return out;
}

}  // namespace j4::tools::fixture
