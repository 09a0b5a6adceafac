#pragma once
// Why a fixture or one of its modes was not imported. Import reads files from outside:
// every check that fails names one of these reasons (counted in the summary) and a
// detail for the user (which channel, which value).

#include <string>

namespace j4::show::fixture_import {

enum class SkipReason {
    // The whole fixture.
    Unreadable,        // the file cannot be read
    MalformedXml,      // not well-formed XML
    NotAFixture,       // no FixtureDefinition element
    MissingName,       // no manufacturer or no model
    TooLarge,          // a size beyond the limits of fixture_limits.h
    DuplicateChannel,  // two channels of one name
    BadRange,          // a capability range not inside 0..255, or min above max
    NoModes,           // no mode at all
    DuplicateMode,     // two modes of one name
    // One mode.
    UnknownChannel,    // the mode names a channel the fixture does not define
    BadChannelNumber,  // a channel number that is not a number, repeats, or lies past 511
    EmptyMode,         // the mode uses no channel
    UnusableName,      // no file name can be made from the Template's name
    NameTaken,         // another fixture of this run already gave a Template this name
    ForeignTemplate,   // a Template of this name exists that this import did not write
    WriteFailed,       // the Template file could not be written
};

inline constexpr int SKIP_REASON_COUNT = static_cast<int>(SkipReason::WriteFailed) + 1;

// A short English phrase, e.g. "duplicate channel name".
const char* reasonText(SkipReason reason);

struct Refusal {
    SkipReason reason = SkipReason::Unreadable;
    std::string detail;
};

}  // namespace j4::show::fixture_import
