#pragma once
// The text j4fixture prints about an import: a line for every fixture or mode that was
// skipped and every mode switch imported as a select, and the summary with the skip
// reasons by count.

#include <string>

#include "show/fixture_import/fixture_importer.h"

namespace j4::tools::fixture {

// Lines about one fixture ("" when it was imported whole without remarks).
std::string outcomeText(const show::fixture_import::FixtureOutcome& outcome);

// e.g. "1358 files: 1355 fixtures imported, 3 skipped; 3699 Templates (3699 written,
// 0 unchanged), 7 modes skipped" followed by one line per skip reason, most frequent
// first.
std::string summaryText(const show::fixture_import::ImportSummary& summary, int files);

}  // namespace j4::tools::fixture
