/*
 * Maps each SkipReason to a short English phrase for the user. The switch names every enumerator
 * and has no default, so a compiler's unhandled-enumerator warning can flag a reason that has no
 * text here.
 */
#include "show/fixture_import/import_refusal.h"

namespace j4::show::fixture_import {

const char* reasonText(SkipReason reason) {
    switch (reason) {
        case SkipReason::Unreadable:
            return "file cannot be read";
        case SkipReason::MalformedXml:
            return "malformed XML";
        case SkipReason::NotAFixture:
            return "not a fixture definition";
        case SkipReason::MissingName:
            return "manufacturer, model or channel without a name";
        case SkipReason::TooLarge:
            // The general wording is there because TooLarge covers every bound in
            // fixture_limits.h: file size, counts and text length.
            return "absurd size";
        case SkipReason::DuplicateChannel:
            return "duplicate channel name";
        case SkipReason::BadRange:
            return "capability range outside 0..255";
        case SkipReason::NoModes:
            return "no mode";
        case SkipReason::DuplicateMode:
            return "duplicate mode name";
        case SkipReason::UnknownChannel:
            return "mode names an unknown channel";
        case SkipReason::BadChannelNumber:
            return "bad channel number in a mode";
        case SkipReason::EmptyMode:
            return "mode without channels";
        case SkipReason::UnusableName:
            return "name unusable as a file name";
        case SkipReason::NameTaken:
            return "name already imported from another fixture";
        case SkipReason::ForeignTemplate:
            return "a Template not written by the import is in the way";
        case SkipReason::WriteFailed:
            return "write failed";
    }
    // Reached only for a value outside the enumerators, such as one cast from an out-of-range
    // integer. It keeps the function from running off its end.
    return "unknown";
}

}  // namespace j4::show::fixture_import
