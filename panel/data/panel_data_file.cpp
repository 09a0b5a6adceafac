/*
 * Keeps the panel's Sequences and submaster Cues in the exchange compound file. loadPanelData
 * walks every page, row and column, opening or creating each storage on the way. It reads each
 * place through readSequence: a refused record becomes a message, while a storage error ends the
 * whole load. Every change goes through openForChange, which rewrites Extra Data/Info to 1 and
 * opens the panel's storage, then writes its own streams and ends in commitChange.
 * loadPanelDataInto loads into a local PanelData and touches the engine only after that load
 * succeeded.
 */
#include "panel/data/panel_data_file.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/cue_number.h"
#include "panel/data/sequence_record.h"
#include "platform/compound/compound_file.h"

namespace j4::panel::data {

namespace {

using platform::CompoundFile;
using platform::CompoundResult;
using platform::CreateMode;
using platform::Storage;

constexpr const char* EXTRA_DATA = "Extra Data";
constexpr const char* INFO = "Info";
constexpr const char* PANEL = "Quelvo";
constexpr const char* SUBMASTERS = "Submasters";
constexpr const char* DATA = "Data";
constexpr const char* BITMAP = "Bitmap";
// Pictures beyond this are not a sequence button's picture.
constexpr uint64_t MAX_PICTURE_BYTES = 8u << 20;

// Pages are named from 0, as the loops count them: page 3 is "Page 3".
std::string pageName(int page) {
    return "Page " + std::to_string(page);
}
// Takes the storage number from storageNumber, not a column index: with four rows, row 1, column 2
// is "Sequence 9".
std::string sequenceName(int number) {
    return "Sequence " + std::to_string(number);
}

// Joins the failed step and the platform's message; ok is false and messages stay empty.
PanelDataResult failure(const std::string& what, const platform::CompoundError& e) {
    return {false, what + ": " + e.message, {}};
}

// Guards the save and clear calls, whose place comes from the caller; PanelData::at and
// storageNumber do no range check of their own.
bool validPlace(int page, int row, int column) {
    return page >= 0 && page < SEQUENCE_PAGES && row >= 0 && row < SEQUENCE_ROWS && column >= 0 &&
           column < SEQUENCE_COLUMNS;
}

// Opens a child storage, creating it when missing (and noting that the file changed).
CompoundResult<Storage> openOrCreate(Storage& parent, const std::string& name, bool* created) {
    // An existing child is opened without touching `created`. The flag is only ever set, never
    // cleared, so one flag can collect every creation of a whole load.
    if (parent.contains(name)) return parent.openStorage(name);
    if (created) *created = true;
    return parent.createStorage(name, CreateMode::OpenIfExists);
}

// The file opened for one change: "Extra Data" with Info = 1 written first, and the
// panel's storage inside it.
struct OpenForChange {
    CompoundFile file;
    Storage panel;
};

// Info is replaced on every change, so it holds one int32 1, and it is written before the panel's
// storage is opened; nothing here commits, which is left to commitChange.
CompoundResult<OpenForChange> openForChange(const std::string& path) {
    auto file = CompoundFile::openReadWrite(path);
    if (!file) return file.error();
    Storage root = file->root();
    auto extra = openOrCreate(root, EXTRA_DATA, nullptr);
    if (!extra) return extra.error();
    // The console marks its show changed from Info.
    common::ByteWriter info;
    info.int32(1);
    auto infoStream = extra->createStream(INFO, CreateMode::Replace);
    if (!infoStream) return infoStream.error();
    if (auto s = infoStream->writeAll(info.bytes()); !s) return s.error();
    auto panel = openOrCreate(*extra, PANEL, nullptr);
    if (!panel) return panel.error();
    return OpenForChange{std::move(*file), std::move(*panel)};
}

// Closes the file only after a successful commit; on failure the file stays with the OpenForChange
// that holds it.
PanelDataResult commitChange(OpenForChange& open) {
    if (auto s = open.file.commit(); !s) return failure("saving the panel data", s.error());
    open.file.close();
    return {true, {}, {}};
}

// Reads one Sequence storage into `out`; false with `why` when it is refused.
bool readSequence(const Storage& storage, Sequence& out, std::string& why) {
    // A place without a Data stream is empty and accepted, leaving `out` as the caller set it.
    auto data = storage.openStream(DATA);
    if (!data) {
        if (data.isNotFound()) return true;  // an empty place
        why = data.error().message;
        return false;
    }
    const std::vector<uint8_t> bytes = data->readAll();
    SequenceRead read = decodeSequence(bytes);
    if (!read.sequence) {
        why = read.error;
        return false;
    }
    if (auto bitmap = storage.openStream(BITMAP)) {
        // The size is checked before readAll, so an oversized picture is never read into memory; a
        // missing Bitmap just leaves the picture empty.
        if (bitmap->size() > MAX_PICTURE_BYTES) {
            why = "its picture is too large";
            return false;
        }
        std::vector<uint8_t> picture = bitmap->readAll();
        if (!looksLikePng(picture)) {
            why = "its picture is not a PNG file";
            return false;
        }
        read.sequence->picture = std::move(picture);
    }
    // `out` is only written once every check passed, so a refused place never holds part of a
    // record.
    out = std::move(*read.sequence);
    return true;
}

}  // namespace

PanelDataResult loadPanelData(const std::string& path, PanelData& out) {
    // Opened read-write even to load, because missing storages are created and committed below.
    auto file = CompoundFile::openReadWrite(path);
    if (!file) return failure("opening the exchange file", file.error());
    // Set by a storage created anywhere below, and it decides the commit at the end.
    bool created = false;
    Storage root = file->root();
    auto extra = openOrCreate(root, EXTRA_DATA, &created);
    if (!extra) return failure("opening \"Extra Data\"", extra.error());
    auto panel = openOrCreate(*extra, PANEL, &created);
    if (!panel) return failure("opening the panel's storage", panel.error());

    PanelDataResult result{true, {}, {}};
    for (int page = 0; page < SEQUENCE_PAGES; ++page) {
        auto pageStorage = openOrCreate(*panel, pageName(page), &created);
        if (!pageStorage) return failure("opening " + pageName(page), pageStorage.error());
        for (int row = 0; row < SEQUENCE_ROWS; ++row) {
            for (int column = 0; column < SEQUENCE_COLUMNS; ++column) {
                const int number = storageNumber(row, column);
                Sequence& s = out.at(page, row, column);
                // Reset first, so an empty place reads as a default Sequence rather than whatever
                // `out` held before.
                s = Sequence{};
                auto storage = openOrCreate(*pageStorage, sequenceName(number), &created);
                // A storage that cannot be opened ends the whole load, unlike a refused record,
                // which only skips its place.
                if (!storage) return failure("opening " + sequenceName(number), storage.error());
                std::string why;
                // A refused record leaves its place cleared and adds a message such as "Page 2,
                // Sequence 5 was skipped: its picture is not a PNG file"; the loop goes on.
                if (!readSequence(*storage, s, why)) {
                    s = Sequence{};
                    result.messages.push_back(pageName(page) + ", " + sequenceName(number) +
                                              " was skipped: " + why);
                }
            }
        }
    }

    // Submaster Cues: a short or missing stream leaves the Cues it does not reach at 0,
    // and nothing here fails the load.
    out.submasterCues = {};
    // A Submasters storage that cannot be opened or created is passed over without a message.
    if (auto subs = openOrCreate(*panel, SUBMASTERS, &created)) {
        if (auto data = subs->openStream(DATA)) {
            const std::vector<uint8_t> bytes = data->readAll();
            common::ByteReader r(bytes);
            // Reads while four bytes remain: a 10-byte stream gives submasters 1 and 2 and leaves
            // the rest at 0, and bytes past the last submaster are ignored.
            for (int i = 0; i < SUBMASTER_COUNT && r.remaining() >= 4; ++i) {
                const int32_t cue = r.int32("submaster Cue");
                if (common::isCueOrNone(cue)) {
                    // An out-of-range Cue leaves its slot at 0 and is reported with the submaster
                    // numbered from 1.
                    out.submasterCues[i] = cue;
                } else {
                    result.messages.push_back("submaster " + std::to_string(i + 1) + " Cue " +
                                              std::to_string(cue) + " is out of range");
                }
            }
        }
    }

    // Commits only when a storage was created, so loading a complete file writes nothing.
    if (created) {
        if (auto s = file->commit(); !s) return failure("saving the new storages", s.error());
    }
    file->close();
    return result;
}

PanelDataResult loadPanelDataInto(const std::string& path, PanelEngine& engine) {
    PanelData data;
    // Loading into a local PanelData first lets a failed load leave the engine untouched.
    PanelDataResult result = loadPanelData(path, data);
    if (!result.ok) return result;
    auto panel = engine.lock();
    SequenceBank& bank = panel.sequences();
    for (int page = 0; page < SEQUENCE_PAGES; ++page)
        for (int row = 0; row < SEQUENCE_ROWS; ++row)
            for (int column = 0; column < SEQUENCE_COLUMNS; ++column) {
                *bank.at(page, row, column) = std::move(data.at(page, row, column));
                // Every place is marked changed, including places that stay empty.
                bank.markChanged(page, row, column);
            }
    // Resetting before restoring leaves every submaster at level 0 with its stored Cue.
    panel.submasters().resetAll();
    panel.submasters().restoreCues(data.submasterCues);
    return result;
}

PanelDataResult saveSequence(const std::string& path, int page, int row, int column,
                             const Sequence& s) {
    // The place is checked before the file is opened, so a bad place leaves Info untouched.
    if (!validPlace(page, row, column)) return {false, "no such Sequence place", {}};
    auto open = openForChange(path);
    if (!open) return failure("opening the exchange file", open.error());
    auto pageStorage = openOrCreate(open->panel, pageName(page), nullptr);
    if (!pageStorage) return failure("opening " + pageName(page), pageStorage.error());
    auto storage = openOrCreate(*pageStorage, sequenceName(storageNumber(row, column)), nullptr);
    if (!storage) return failure("opening the Sequence", storage.error());
    // Replace overwrites the old record whole, whatever its length.
    auto data = storage->createStream(DATA, CreateMode::Replace);
    if (!data) return failure("writing the Sequence", data.error());
    if (auto w = data->writeAll(encodeSequence(s)); !w)
        return failure("writing the Sequence", w.error());
    // A Sequence saved without a picture has none: an older one must not come back.
    if (s.picture.empty()) {
        if (storage->contains(BITMAP)) {
            if (auto r = storage->remove(BITMAP); !r)
                return failure("removing the old picture", r.error());
        }
    } else {
        auto bitmap = storage->createStream(BITMAP, CreateMode::Replace);
        if (!bitmap) return failure("writing the picture", bitmap.error());
        if (auto w = bitmap->writeAll(s.picture); !w)
            return failure("writing the picture", w.error());
    }
    // Data, picture and Info are committed together here.
    return commitChange(*open);
}

PanelDataResult clearSequenceInFile(const std::string& path, int page, int row, int column) {
    if (!validPlace(page, row, column)) return {false, "no such Sequence place", {}};
    auto open = openForChange(path);
    if (!open) return failure("opening the exchange file", open.error());
    auto pageStorage = openOrCreate(open->panel, pageName(page), nullptr);
    if (!pageStorage) return failure("opening " + pageName(page), pageStorage.error());
    const std::string name = sequenceName(storageNumber(row, column));
    // Removes the whole Sequence storage, Data and Bitmap with it. A place that is already absent
    // still commits, so Info is rewritten, and the next load recreates the storage empty.
    if (pageStorage->contains(name)) {
        if (auto r = pageStorage->remove(name); !r)
            return failure("removing the Sequence", r.error());
    }
    return commitChange(*open);
}

PanelDataResult saveSubmasterCues(const std::string& path,
                                  const std::array<int32_t, SUBMASTER_COUNT>& cues) {
    auto open = openForChange(path);
    if (!open) return failure("opening the exchange file", open.error());
    // Writes all SUBMASTER_COUNT Cues, four bytes each in submaster order, with no range check;
    // loadPanelData checks them when it reads them back.
    auto subs = openOrCreate(open->panel, SUBMASTERS, nullptr);
    if (!subs) return failure("opening the submasters' storage", subs.error());
    common::ByteWriter w;
    for (int32_t cue : cues) w.int32(cue);
    auto data = subs->createStream(DATA, CreateMode::Replace);
    if (!data) return failure("writing the submaster Cues", data.error());
    if (auto s = data->writeAll(w.bytes()); !s)
        return failure("writing the submaster Cues", s.error());
    return commitChange(*open);
}

std::string exchangeFilePath(const platform::SettingsStore& user) {
    // An unset setting gives an empty path.
    return user.readString(PANEL_SETTINGS_KEY, "J4 Temp-File").value_or("");
}

}  // namespace j4::panel::data
