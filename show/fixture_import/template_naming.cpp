/*
 * Builds the "Model (Mode)" Template name and turns any text into a library name: it replaces each
 * byte TemplateStore rejects, cuts to MAX_IMPORTED_NAME_BYTES, trims and validates.
 */
#include "show/fixture_import/template_naming.h"

#include "show/template_store.h"

namespace j4::show::fixture_import {

namespace {

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
void cutTo(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

std::string templateNameOf(std::string_view model, std::string_view mode) {
    if (mode.empty()) return std::string(model);
    std::string name(model);
    name += " (";
    name += mode;
    name += ')';
    return name;
}

std::optional<std::string> libraryName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (char c : text) name += TemplateStore::safeNameChar(c) ? c : '-';
    cutTo(name, MAX_IMPORTED_NAME_BYTES);
    // Trimming follows the cut, so blanks the cut leaves at the end go too. safeName then rejects
    // what is left unusable, such as "..." or an empty text.
    name = TemplateStore::trimName(name);
    if (!TemplateStore::safeName(name)) return std::nullopt;
    return name;
}

}  // namespace j4::show::fixture_import
