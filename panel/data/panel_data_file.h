#pragma once
// The panel's data inside the exchange file (the compound file the console copies its
// show's "Extra Data" storage into and back out of):
//
//   Extra Data/Info                            int32: 1 once the panel changed anything
//   Extra Data/Quelvo/Page p/Sequence n/Data   a Sequence (sequence_record.h)
//   Extra Data/Quelvo/Page p/Sequence n/Bitmap its picture, a PNG file (optional)
//   Extra Data/Quelvo/Submasters/Data          four int32 Cue numbers, submaster 1 first
//
// p is the page 0..23, n = row + column x 4 (0..47).
//
// Every operation opens the file exclusively, does its work, commits and closes it at
// once, so the console can open it in between; while the console holds it open an
// operation fails with InUse. Any thread; the caller serialises operations on one file.
//
// Reading is defensive: a Sequence whose data is refused (see sequence_record.h) or
// whose picture is not a PNG file is left cleared and named in the result's messages;
// the other Sequences still load. Missing storages are created, as the console expects
// to find them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/engine/panel_engine.h"
#include "panel/engine/sequence.h"
#include "platform/settings_store.h"

namespace j4::panel::data {

struct PanelData {
    // Page-major: page x 48 + row x 12 + column.
    std::vector<Sequence> sequences = std::vector<Sequence>(SEQUENCE_PAGES * SEQUENCES_PER_PAGE);
    std::array<int32_t, SUBMASTER_COUNT> submasterCues{};

    Sequence& at(int page, int row, int column) {
        return sequences[page * SEQUENCES_PER_PAGE + row * SEQUENCE_COLUMNS + column];
    }
};

struct [[nodiscard]] PanelDataResult {
    bool ok = false;
    std::string error;                  // why the whole operation failed
    std::vector<std::string> messages;  // Sequences that were skipped, and why
};

// The storage number of a place: row + column x 4.
inline int storageNumber(int row, int column) {
    return row + column * SEQUENCE_ROWS;
}

PanelDataResult loadPanelData(const std::string& path, PanelData& out);
// Loads and installs into the engine (Sequences, submaster Cues with levels 0; nothing
// is sent to the console). On failure the engine keeps what it had.
PanelDataResult loadPanelDataInto(const std::string& path, PanelEngine& engine);

// Writes one Sequence; an empty picture removes an older one.
PanelDataResult saveSequence(const std::string& path, int page, int row, int column,
                             const Sequence& s);
PanelDataResult clearSequenceInFile(const std::string& path, int page, int row, int column);
PanelDataResult saveSubmasterCues(const std::string& path,
                                  const std::array<int32_t, SUBMASTER_COUNT>& cues);

// The exchange file's path, as the console wrote it (user setting "J4 Temp-File").
std::string exchangeFilePath(const platform::SettingsStore& user);

}  // namespace j4::panel::data
