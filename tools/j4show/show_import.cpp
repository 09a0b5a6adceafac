/*
 * Turns JSON text into a ".j4" file in stages: parse, build a ShowContent with showFromJson, then
 * hand saveShowFile a callback. The callback writes the content into the compound file's root and
 * verifies it by reading its byte image back through readShowContent. A failure at any stage stops
 * there, with a prefixed reason in `error`.
 */
#include "tools/j4show/show_import.h"

#include "platform/compound/compound_file.h"
#include "show/file/show_reader.h"
#include "show/file/show_writer.h"
#include "tools/j4show/show_from_json.h"

namespace j4::show::tool {

bool verifyWrittenShow(const platform::CompoundFile& file, const EffectLibrary& effects,
                       std::string& error) {
    auto image = file.toBytes();
    if (!image) {
        error = "the show could not be written: " + image.error().message;
        return false;
    }
    // Reopening the serialised bytes, not the live file object, makes the reader judge what the
    // written image actually holds.
    auto reopened = platform::CompoundFile::openBytes(*image);
    if (!reopened) {
        error = "the written show could not be read back: " + reopened.error().message;
        return false;
    }
    ShowContent readBack;
    const ShowReadResult read = readShowContent(reopened->root(), effects, readBack);
    if (!read.ok()) {
        error = "the console would refuse this show with message " + std::to_string(read.message) +
                ": " + read.reason;
        return false;
    }
    return true;
}

bool importShowJson(std::string_view jsonText, const EffectLibrary& effects,
                    const std::string& path, std::string& error) {
    JsonInput document;
    if (!parseJson(jsonText, document, error)) {
        error = "not valid JSON: " + error;
        return false;
    }
    ShowContent show;
    // showFromJson already puts the JSON path and reason in `error`, so nothing is prefixed here.
    if (!showFromJson(document, effects, show, error)) return false;

    return saveShowFile(
        path,
        [&](platform::CompoundFile& file, std::string* why) {
            platform::Storage root = file.root();
            if (!writeShowContent(root, viewOf(show), why)) {
                *why = "the show could not be written: " + *why;
                return false;
            }
            return verifyWrittenShow(file, effects, *why);
        },
        &error);
}

}  // namespace j4::show::tool
