/*
 * Implements the two headless commands. save parses a place, a cue list and a name, installs the
 * Sequence in the engine under its lock, then writes it to the exchange file. list walks every
 * page, row and column under the lock and prints the ones in use. runHeadlessCommand reads the
 * first word and dispatches to one of them.
 */
#include "panel/program/headless_commands.h"

#include <charconv>
#include <sstream>

#include "common/cue_number.h"
#include "panel/data/panel_data_file.h"

namespace j4::panel::program {

namespace {

constexpr const char* SAVE_FAILED = "Error saving sequence to file.";

std::string joinCues(const std::vector<int32_t>& cues) {
    std::string text;
    // A comma goes before every element but the first: {1,2,3} gives "1,2,3", and an empty vector
    // gives an empty string.
    for (size_t i = 0; i < cues.size(); ++i) text += (i ? "," : "") + std::to_string(cues[i]);
    return text;
}

bool parseCues(const std::string& text, std::vector<int32_t>& cues) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        int32_t v = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), v);
        // Each item must parse as a whole number within FIRST_CUE..LAST_CUE. "12a", an empty item
        // from a doubled comma, or an out-of-range number rejects the whole list.
        if (error != std::errc() || end != item.data() + item.size() || v < common::FIRST_CUE ||
            v > common::LAST_CUE)
            return false;
        cues.push_back(v);
    }
    // Empty text yields no items, so an empty list is refused as well.
    return !cues.empty();
}

std::string save(std::istringstream& in, PanelEngine& engine, const std::string& path) {
    int page = -1, row = -1, column = -1;
    std::string cueText, name;
    in >> page >> row >> column >> cueText;
    // The rest of the line after leading blanks becomes the name, so a name may contain spaces.
    std::getline(in >> std::ws, name);
    Sequence s;
    s.used = true;
    s.name = name;
    s.saved.cues = true;
    if (!in.eof() && in.fail()) return "error bad arguments";
    // A missing cue list leaves cueText empty and is answered here as a bad cue list.
    if (!parseCues(cueText, s.cues)) return "error bad cue list";
    {
        auto panel = engine.lock();
        Sequence* place = panel.sequences().at(page, row, column);
        // A null result means page, row and column name no slot, and nothing changes.
        if (!place) return "error no such place";
        *place = s;  // the Sequence changes in memory either way
        panel.sequences().markChanged(page, row, column);
    }
    // The file is written after the lock scope ends, so the file I/O does not hold the panel lock.
    const data::PanelDataResult r = data::saveSequence(path, page, row, column, s);
    return r.ok ? "saved" : std::string("error ") + SAVE_FAILED;
}

std::string list(PanelEngine& engine) {
    std::string out;
    auto panel = engine.lock();
    for (int page = 0; page < SEQUENCE_PAGES; ++page)
        for (int row = 0; row < SEQUENCE_ROWS; ++row)
            for (int column = 0; column < SEQUENCE_COLUMNS; ++column) {
                const Sequence* s = panel.sequences().at(page, row, column);
                if (!s->used) continue;
                out += "sequence " + std::to_string(page) + " " + std::to_string(row) + " " +
                       std::to_string(column) + " " + joinCues(s->cues) + " " + s->name + "\n";
            }
    // The answer has no trailing newline. With no Sequence in use it is just "end".
    return out + "end";
}

}  // namespace

std::string runHeadlessCommand(const std::string& line, PanelEngine& engine,
                               const std::string& exchangePath) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    // save receives the stream already positioned after the command word.
    if (command == "save") return save(in, engine, exchangePath);
    if (command == "list") return list(engine);
    return "error unknown command";
}

}  // namespace j4::panel::program
