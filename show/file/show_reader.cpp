/*
 * Reads a show compound file into a ShowContent, one storage at a time in a fixed order: version,
 * Event lists, Devices, Cues, presets and input. Each step checks what it reads and reports the
 * first failure, with the storage or stream path, through a shared Failure, and the chain stops
 * there. Cues refer to Devices by their index among those already read, and effect entries refer
 * to shapes in the effect library. readShowContent reads into a fresh content and hands it over
 * only when every step succeeded, so a refused file never replaces what the caller holds.
 */
#include "show/file/show_reader.h"

#include <optional>
#include <set>

#include "common/byte_reader.h"
#include "common/cue_number.h"
#include "show/event_structure.h"
#include "show/control_record.h"
#include "show/file/cue_data_code.h"
#include "show/file/show_layout.h"
#include "show/position_control.h"

namespace j4::show {

namespace {

using platform::Storage;

// A failure on the way: where and why. The first one wins.
class Failure {
  public:
    // Every reason set by fail() contains ": ", so a non-empty reason means a failure was
    // recorded.
    bool failed() const { return !reason_.empty(); }
    // Returns false so a step can end with return failure_.fail(...); later calls leave the first
    // reason in place.
    bool fail(std::string where, std::string why) {
        if (!failed()) reason_ = where + ": " + why;
        return false;
    }
    bool failReader(const std::string& where, const common::ByteReader& in) {
        return fail(where, in.error());
    }
    std::string take() { return std::move(reason_); }

  private:
    std::string reason_;
};

class ShowFileReader {
  public:
    ShowFileReader(const EffectLibrary& effects, ShowContent& out) : effects_(effects), out_(out) {}

    ShowReadResult read(const Storage& root) {
        ShowReadResult result;
        // Every failing path of readVersion sets versionRefused_, so any version failure, a
        // missing stream included, is reported as an incompatible file.
        if (!readVersion(root)) {
            result.message = versionRefused_ ? common::MSG_FILE_VERSION_INCOMPATIBLE
                                             : common::MSG_SHOW_OPEN_FAILED;
            result.reason = failure_.take();
            return result;
        }
        // Devices must come before Cues, since Cue entries index out_.devices; || stops at the
        // first step that fails.
        if (!readEventLists(root) || !readDevices(root) || !readCues(root) || !readPresets(root) ||
            !readInput(root)) {
            result.message = common::MSG_SHOW_OPEN_FAILED;
            result.reason = failure_.take();
        }
        return result;
    }

  private:
    // The bytes of a stream, or a failure naming it.
    std::optional<std::vector<uint8_t>> streamBytes(const Storage& parent, const char* name,
                                                    const std::string& where) {
        auto stream = parent.openStream(name);
        if (!stream) {
            // A missing stream and a stream that cannot be opened give different reasons under the
            // same path.
            failure_.fail(where, stream.isNotFound() ? "stream missing" : stream.error().message);
            return std::nullopt;
        }
        return stream->readAll();
    }

    std::optional<Storage> storage(const Storage& parent, const char* name,
                                   const std::string& where) {
        auto s = parent.openStorage(name);
        if (!s) {
            failure_.fail(where, s.isNotFound() ? "storage missing" : s.error().message);
            return std::nullopt;
        }
        return *s;
    }

    bool readVersion(const Storage& root) {
        const std::string where = layout::versionStream();
        auto bytes = streamBytes(root, layout::versionStream(), where);
        if (!bytes) {
            versionRefused_ = true;
            return false;
        }
        common::ByteReader in(*bytes);
        const int32_t version = in.int32("version");
        if (!in.ok()) {
            versionRefused_ = true;
            return failure_.failReader(where, in);
        }
        // Only the three known versions pass; later steps branch on the stored version for the
        // record shapes of version 80.
        if (!isKnownShowVersion(version)) {
            versionRefused_ = true;
            return failure_.fail(where,
                                 "version " + std::to_string(version) + " is not 80, 272 or 288");
        }
        out_.version = version;
        return true;
    }

    bool readEventLists(const Storage& root) {
        const std::string top = layout::eventLists();
        auto lists = storage(root, layout::eventLists(), top);
        if (!lists) return false;
        {
            const std::string where = top + "/" + layout::eventListSettings();
            auto bytes = streamBytes(*lists, layout::eventListSettings(), where);
            if (!bytes) return false;
            common::ByteReader in(*bytes);
            // The settings stream holds the lost-timecode switch and then the timecode offset.
            out_.lostTimecodeSwitch = in.boolean("lost-timecode switch");
            out_.timecodeOffset = in.int32("timecode offset");
            if (!in.ok()) return failure_.failReader(where, in);
        }
        // Every list from 0 to EVENT_LIST_COUNT - 1 must be present; a missing one refuses the
        // file.
        for (int k = 0; k < common::EVENT_LIST_COUNT; ++k)
            if (!readEventList(*lists, k, top + "/" + std::to_string(k))) return false;
        return true;
    }

    bool readEventList(const Storage& lists, int k, const std::string& path) {
        auto list = storage(lists, std::to_string(k).c_str(), path);
        if (!list) return false;
        EventListContent& content = out_.lists[k];
        const std::string infoPath = path + "/" + layout::eventListInfo();
        auto info = streamBytes(*list, layout::eventListInfo(), infoPath);
        if (!info) return false;
        common::ByteReader infoIn(*info);
        // The info stream holds count, enabled flag and name in this order; all three are read
        // before ok() is tested once.
        const int32_t count = infoIn.int32("Event count");
        content.enabled = infoIn.boolean("enabled");
        content.name = infoIn.string("name");
        if (!infoIn.ok()) return failure_.failReader(infoPath, infoIn);
        // A count of 0 is allowed and leaves the list with only the default Event 0.
        if (count < 0) return failure_.fail(infoPath, "negative Event count");

        const std::string eventsPath = path + "/" + layout::events();
        auto bytes = streamBytes(*list, layout::events(), eventsPath);
        if (!bytes) return false;
        common::ByteReader in(*bytes);
        const bool old = out_.version == SHOW_VERSION_OLD;
        // The count is checked against the bytes with the minimum record size, smaller for version
        // 80, before reserve() below uses it.
        if (!in.fitsCount(count, old ? layout::EVENT_RECORD_MIN_V80 : layout::EVENT_RECORD_MIN,
                          "Event count"))
            return failure_.failReader(eventsPath, in);
        // Reset to one default Event: a count of 3 makes record 0 replace it and appends records 1
        // and 2, for 3 Events in all.
        content.events.assign(1, show::Event{});
        // At least 1, because the list always holds Event 0, even for a count of 0.
        content.events.reserve(static_cast<size_t>(std::max(count, 1)));
        for (int32_t i = 0; i < count; ++i) {
            show::Event e;
            e.time = in.int32("time");
            e.splitFade = in.boolean("split fade");
            // Version 80 records have no stop byte, so none is read and the fields after it line
            // up with the record.
            e.stop = old ? false : in.boolean("stop");
            e.fadeIn = in.int32("fade-in");
            e.fadeOut = in.int32("fade-out");
            e.cue = in.int32("Cue number");
            // Read as an int32 and tested with isEventRole before the cast, so the enum never
            // holds an unknown value.
            const int32_t role = in.int32("role");
            e.comment = in.string("comment");
            if (!in.ok())
                return failure_.fail(eventsPath, "Event " + std::to_string(i) + ": " + in.error());
            if (!show::isEventRole(role))
                return failure_.fail(eventsPath, "Event " + std::to_string(i) + ": role " +
                                                     std::to_string(role) + " unknown");
            e.role = static_cast<show::EventRole>(role);
            // The first record fills the built-in Event 0; the others are appended.
            if (i == 0)
                content.events[0] = std::move(e);
            else
                content.events.push_back(std::move(e));
        }
        // A list that breaks an order, range or loop rule is refused as a whole; nothing here
        // repairs it.
        if (auto why = show::validateEvents(content.events))
            return failure_.fail(eventsPath, *why);
        return true;
    }

    bool readDevices(const Storage& root) {
        const std::string top = layout::devices();
        auto devices = storage(root, layout::devices(), top);
        if (!devices) return false;
        // The groups stream must exist, but its bytes are not used.
        if (!streamBytes(*devices, layout::groups(), top + "/" + layout::groups())) return false;
        // Reading stops at the first missing index.
        for (int index = 0;; ++index) {
            // Storage names are consecutive indexes, so a Device's position in out_.devices equals
            // its storage name, which is the index Cue entries use.
            const std::string name = std::to_string(index);
            const std::string path = top + "/" + name;
            auto device = devices->openStorage(name);
            if (device.isNotFound()) break;
            // A storage that exists but cannot be opened fails the file instead of ending the
            // list.
            if (!device) return failure_.fail(path, device.error().message);
            if (!readDevice(*device, path)) return false;
        }
        return true;
    }

    bool readDevice(const Storage& storage, const std::string& path) {
        const std::string infoPath = path + "/" + layout::deviceInfo();
        auto info = streamBytes(storage, layout::deviceInfo(), infoPath);
        if (!info) return false;
        common::ByteReader infoIn(*info);
        const common::Identity identity = infoIn.identity("Template identity");
        const int32_t group = infoIn.int32("group index");
        const int32_t base = infoIn.int32("base address");
        const int32_t controlCount = infoIn.int32("control count");
        std::string name = infoIn.string("name");
        if (!infoIn.ok()) return failure_.failReader(infoPath, infoIn);
        if (group != 0)
            return failure_.fail(infoPath, "group index " + std::to_string(group) + " is not 0");
        // The base is checked before the controls are read; Device::fromParts returning null is
        // reported as a control reaching beyond the channel range from this base.
        if (!common::isChannelIndex(base))
            return failure_.fail(infoPath,
                                 "base address " + std::to_string(base) + " outside 0..8191");

        const std::string controlsPath = path + "/" + layout::deviceControls();
        auto bytes = streamBytes(storage, layout::deviceControls(), controlsPath);
        if (!bytes) return false;
        common::ByteReader in(*bytes);
        ControlList controls;
        // loadControlList reads controlCount records, and its failure reason is taken from the
        // reader.
        if (!loadControlList(in, controlCount, controls))
            return failure_.failReader(controlsPath, in);
        auto device = Device::fromParts(identity, std::move(name), base, std::move(controls));
        if (!device)
            return failure_.fail(
                controlsPath,
                "a control reaches outside channels 0..8191 at base " + std::to_string(base));
        out_.devices.push_back(std::move(device));
        return true;
    }

    bool readCues(const Storage& root) {
        const std::string top = layout::cues();
        auto cues = storage(root, layout::cues(), top);
        if (!cues) return false;
        // Cue numbers must strictly increase from one storage to the next; previous holds the last
        // number accepted.
        common::CueNumber previous = common::NONE_CUE;
        for (int index = 0;; ++index) {
            const std::string name = std::to_string(index);
            const std::string path = top + "/" + name;
            auto cue = cues->openStorage(name);
            if (cue.isNotFound()) break;
            if (!cue) return failure_.fail(path, cue.error().message);
            if (!readCue(*cue, path, previous)) return false;
            // back() is the Cue just read, since readCue pushes only on success.
            previous = out_.cues.back()->number();
        }
        return true;
    }

    bool readCue(const Storage& storage, const std::string& path, common::CueNumber previous) {
        const std::string infoPath = path + "/" + layout::cueInfo();
        auto info = streamBytes(storage, layout::cueInfo(), infoPath);
        if (!info) return false;
        common::ByteReader infoIn(*info);
        const common::CueNumber number = infoIn.int32("Cue number");
        std::string name = infoIn.string("name");
        std::string description = infoIn.string("description");
        const int32_t deviceCount = infoIn.int32("Device count");
        const int32_t effectCount = infoIn.int32("effect count");
        if (!infoIn.ok()) return failure_.failReader(infoPath, infoIn);
        if (!common::isCueNumber(number))
            return failure_.fail(infoPath,
                                 "Cue number " + std::to_string(number) + " outside 1..1000000");
        // Example: 5 after 5 reports "appears twice", and 3 after 5 reports "out of order".
        if (number <= previous)
            return failure_.fail(infoPath,
                                 "Cue number " + std::to_string(number) +
                                     (number == previous ? " appears twice" : " out of order"));
        if (deviceCount < 0 || effectCount < 0)
            return failure_.fail(infoPath, "negative Device or effect count");

        auto cue = std::make_unique<Cue>(number);
        cue->setName(std::move(name));
        cue->setDescription(std::move(description));
        // The Device and effect streams are opened only for non-zero counts; Devices come first
        // because each effect entry requires its Device to be in the Cue.
        if (deviceCount != 0 && !readCueDevices(storage, path, deviceCount, *cue)) return false;
        if (effectCount != 0 && !readCueEffects(storage, path, effectCount, *cue)) return false;

        const std::string dataPath = path + "/" + layout::cueData();
        auto data = streamBytes(storage, layout::cueData(), dataPath);
        if (!data) return false;
        std::string why;
        // The Cue values come from the data stream; why carries the decoder's reason on failure.
        if (!decodeCueData(*data, cue->values(), &why)) return failure_.fail(dataPath, why);
        // Pushed only after every part has been read, so a refused Cue never enters the content.
        out_.cues.push_back(std::move(cue));
        return true;
    }

    bool readCueDevices(const Storage& storage, const std::string& path, int32_t count, Cue& cue) {
        const std::string where = path + "/" + layout::cueDevices();
        auto bytes = streamBytes(storage, layout::cueDevices(), where);
        if (!bytes) return false;
        common::ByteReader in(*bytes);
        // Each entry is one 4-byte Device index.
        if (!in.fitsCount(count, 4, "Device count")) return failure_.failReader(where, in);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t index = in.int32("Device index");
            if (!in.ok()) return failure_.failReader(where, in);
            const std::string entry =
                "entry " + std::to_string(i) + ": Device index " + std::to_string(index);
            // Indexes refer to Devices already read into out_.devices, in their storage order.
            if (index < 0 || index >= static_cast<int32_t>(out_.devices.size()))
                return failure_.fail(where, entry + " out of range");
            // A false result from addDevice is reported as a repeated Device.
            if (!cue.addDevice(out_.devices[index].get()))
                return failure_.fail(where, entry + " appears twice");
        }
        return true;
    }

    bool readCueEffects(const Storage& storage, const std::string& path, int32_t count, Cue& cue) {
        const std::string where = path + "/" + layout::cueEffects();
        auto bytes = streamBytes(storage, layout::cueEffects(), where);
        if (!bytes) return false;
        common::ByteReader in(*bytes);
        if (!in.fitsCount(count, layout::EFFECT_RECORD, "effect count"))
            return failure_.failReader(where, in);
        for (int32_t i = 0; i < count; ++i) {
            const std::string entry = "effect " + std::to_string(i) + ": ";
            // Record fields in order: Device index, control index, gain, speed, rotation, reverse
            // and shape identity.
            const int32_t deviceIndex = in.int32("Device index");
            const int32_t controlIndex = in.int32("control index");
            EffectSettings settings;
            settings.gain = in.int32("gain");
            settings.speed = in.int32("speed");
            settings.rotation = in.int32("rotation");
            settings.reverse = in.int32("reverse");
            const common::Identity shapeId = in.identity("effect shape");
            if (!in.ok()) return failure_.failReader(where, in);
            if (deviceIndex < 0 || deviceIndex >= static_cast<int32_t>(out_.devices.size()))
                return failure_.fail(
                    where, entry + "Device index " + std::to_string(deviceIndex) + " out of range");
            Device& device = *out_.devices[deviceIndex];
            if (controlIndex < 0 || controlIndex >= static_cast<int32_t>(device.controls().size()))
                return failure_.fail(where, entry + "control index " +
                                                std::to_string(controlIndex) + " out of range");
            Control* control = device.controls()[controlIndex].get();
            // Effects apply only to position controls.
            if (control->kind() != ControlKind::Position)
                return failure_.fail(where, entry + "control " + std::to_string(controlIndex) +
                                                " is not a position control");
            if (!cue.containsDevice(&device))
                return failure_.fail(
                    where, entry + "Device " + std::to_string(deviceIndex) + " is not in the Cue");
            // The shape is found by identity in the effect library, which is read at start-up and
            // only read afterwards, so the Cue may keep the pointer.
            const EffectShape* shape = effects_.find(shapeId);
            if (!shape)
                return failure_.fail(where, entry + "effect shape " + shapeId.text() +
                                                " is not in the effect library");
            if (!settings.valid()) return failure_.fail(where, entry + "settings out of range");
            // A false result is reported as a second effect on a control that already has one in
            // this Cue.
            if (!cue.addEffectEntry(control, shape, settings))
                return failure_.fail(where, entry + "a second effect on the same control");
        }
        return true;
    }

    bool readPresets(const Storage& root) {
        const std::string top = layout::presets();
        auto presets = storage(root, layout::presets(), top);
        if (!presets) return false;
        const std::string infoPath = top + "/" + layout::presetsInfo();
        auto info = streamBytes(*presets, layout::presetsInfo(), infoPath);
        if (!info) return false;
        common::ByteReader infoIn(*info);
        const int32_t a = infoIn.int32("submaster count");
        const int32_t b = infoIn.int32("preset count");
        if (!infoIn.ok()) return failure_.failReader(infoPath, infoIn);
        // Both counts must equal the program's fixed counts; any other layout is refused.
        if (a != common::SUBMASTER_COUNT || b != common::PRESET_COUNT)
            return failure_.fail(infoPath, "counts " + std::to_string(a) + " and " +
                                               std::to_string(b) + " are not 24 and 24");
        const std::string dataPath = top + "/" + layout::presetsData();
        auto data = streamBytes(*presets, layout::presetsData(), dataPath);
        if (!data) return false;
        common::ByteReader in(*data);
        // Reads one row of SUBMASTER_COUNT Cue numbers into a Preset and stops at the first bad
        // entry; it serves the submaster row and every preset row.
        auto readCueNumbers = [&](show::Preset& into, const std::string& what) {
            for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
                into[i] = in.int32("Cue number");
                if (!in.ok()) return failure_.failReader(dataPath, in);
                // Range only: an entry may be empty, and numbers are not checked against the Cues
                // read.
                if (!common::isCueOrNone(into[i]))
                    return failure_.fail(dataPath, what + " entry " + std::to_string(i) +
                                                       ": Cue number " + std::to_string(into[i]) +
                                                       " out of range");
            }
            return true;
        };
        // The data stream holds the submaster row first, then PRESET_COUNT preset rows.
        if (!readCueNumbers(out_.submasterCues, "submaster")) return false;
        for (int p = 0; p < common::PRESET_COUNT; ++p)
            if (!readCueNumbers(out_.presets[p], "preset " + std::to_string(p))) return false;
        return true;
    }

    bool readInput(const Storage& root) {
        const std::string top = layout::input();
        auto input = storage(root, layout::input(), top);
        if (!input) return false;
        const std::string where = top + "/" + layout::inputInfo();
        auto bytes = streamBytes(*input, layout::inputInfo(), where);
        if (!bytes) return false;
        common::ByteReader in(*bytes);
        out_.input.base = in.int32("input base address");
        // Files of version 80 know only the submaster group.
        out_.input.flags = out_.version == SHOW_VERSION_OLD ? 1 : in.int32("input flags");
        if (!in.ok()) return failure_.failReader(where, in);
        // The input base counts from 1, unlike a Device's base address, which counts from 0.
        if (out_.input.base < 1 || out_.input.base > common::CHANNELS_PER_UNIVERSE)
            return failure_.fail(
                where, "input base address " + std::to_string(out_.input.base) + " outside 1..512");
        return true;
    }

    // effects_ is only looked up; out_ is filled as reading goes, which is why readShowContent
    // passes a fresh content.
    const EffectLibrary& effects_;
    ShowContent& out_;
    Failure failure_;
    // Set by readVersion to choose the incompatible-version message.
    bool versionRefused_ = false;
};

}  // namespace

ShowReadResult readShowContent(const platform::Storage& root, const EffectLibrary& effects,
                               ShowContent& out) {
    // A fresh content takes the partial read, so out is replaced, by a move, only when every step
    // succeeded.
    ShowContent content;
    ShowReadResult result = ShowFileReader(effects, content).read(root);
    // Moving the vectors leaves each Device object where it is, so the Device pointers the Cues
    // hold stay valid.
    if (result.ok()) out = std::move(content);
    return result;
}

ShowReadResult readShowFile(const std::string& path, const EffectLibrary& effects,
                            ShowContent& out) {
    auto file = platform::CompoundFile::openRead(path);
    // A file that cannot be opened is reported with its path and the platform's message.
    if (!file) return {common::MSG_SHOW_OPEN_FAILED, path + ": " + file.error().message};
    return readShowContent(file->root(), effects, out);
}

}  // namespace j4::show
