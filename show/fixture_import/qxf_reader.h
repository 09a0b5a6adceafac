#pragma once
// Reads a QLC+ fixture definition (".qxf", XML) into a FixtureDefinition. The file is
// untrusted: the reader checks well-formedness, the element it starts with, that
// manufacturer and model are named, that channel and mode names are unique, that every
// capability range lies inside 0..255 with min <= max, and the size limits of
// fixture_limits.h. Any failure refuses the whole fixture with a reason. Whether a
// mode's channels exist and fit is the converter's check (it refuses only that mode).
//
// Plain functions of their arguments; any thread. Nothing throws.

#include <optional>
#include <string>
#include <string_view>

#include "show/fixture_import/fixture_definition.h"
#include "show/fixture_import/import_refusal.h"

namespace j4::show::fixture_import {

struct ReadResult {
    std::optional<FixtureDefinition> fixture;  // set when read
    Refusal refusal;                           // why not, otherwise
};

[[nodiscard]] ReadResult readFixture(std::string_view xml);
// Reads the file (at most MAX_FILE_BYTES) and then its text.
[[nodiscard]] ReadResult readFixtureFile(const std::string& path);

}  // namespace j4::show::fixture_import
