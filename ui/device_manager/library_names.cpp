/*
 * Picks unused "Folder N" and "Template N" names by trying N = 1, 2, ... against existing names
 * compared without regard to case, accepts a typed rename only when it is non-empty and new, and
 * builds zero-padded series names.
 */
#include "ui/device_manager/library_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace j4::ui::device_manager {

namespace {

std::string lower(std::string text) {
    // Going through unsigned char keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool takenIgnoringCase(const std::vector<std::string>& names, const std::string& name) {
    const std::string wanted = lower(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return lower(n) == wanted; });
}

// The first "<stem> N" (N = 1, 2, ...) that `taken` does not refuse. The number of
// entries bounds the search: one of the first count + 1 numbers is always free.
template <typename Taken>
std::string firstFree(const char* stem, size_t entries, Taken taken) {
    for (size_t n = 1;; ++n) {
        std::string name = std::string(stem) + " " + std::to_string(n);
        // With "Folder 1" and "folder 2" taken, 1 and 2 fail without regard to case and "Folder 3"
        // comes out.
        if (!taken(name) || n > entries) return name;
    }
}

}  // namespace

std::string newFolderName(const std::vector<std::string>& folders) {
    return firstFree("Folder", folders.size(),
                     [&](const std::string& name) { return takenIgnoringCase(folders, name); });
}

std::string newTemplateName(const std::vector<std::string>& templates,
                            const std::vector<std::string>& files) {
    return firstFree("Template", templates.size() + files.size(), [&](const std::string& name) {
        // A file "template 2.tpl" blocks "Template 2" even when no Template has that name.
        return takenIgnoringCase(templates, name) || takenIgnoringCase(files, name + ".tpl");
    });
}

std::optional<std::string> renamedTo(const std::string& current, const std::string& typed) {
    if (typed.empty() || typed == current) return std::nullopt;
    return typed;
}

std::string seriesName(const std::string& prefix, int number) {
    char digits[16];
    // Pads to at least three digits: 7 gives "007", 1234 stays "1234".
    std::snprintf(digits, sizeof digits, "%03d", number);
    return prefix + " " + digits;
}

}  // namespace j4::ui::device_manager
