/*
 * Writes a show into a compound-file storage tree: a version stream, then substorages for event
 * lists, devices, cues, presets and input, each filled with streams built by ByteWriter.
 * ShowFileWriter maps each device pointer to its position in the show so that cues and effect
 * entries can store device indexes instead of pointers. A failed stream or storage does not stop
 * the writer; it keeps only the first error and reports it through write returning false.
 * writeShowContent wraps the writer, saveShowFile creates the file, lets the caller's fill
 * populate it and commits it, and viewOf builds the pointer view the writer reads.
 */
#include "show/file/show_writer.h"

#include <unordered_map>

#include "common/byte_writer.h"
#include "show/control_record.h"
#include "show/effect_shape.h"
#include "show/file/cue_data_code.h"
#include "show/file/show_layout.h"
#include "show/position_control.h"

namespace j4::show {

namespace {

using platform::CreateMode;
using platform::Storage;

class ShowFileWriter {
  public:
    // The position i of each device is the index that cue device lists and effect entries store;
    // if one pointer appears twice, operator[] leaves the later position.
    explicit ShowFileWriter(const ShowView& show) : show_(show) {
        for (size_t i = 0; i < show.devices.size(); ++i)
            deviceIndex_[show.devices[i]] = static_cast<int32_t>(i);
    }

    // The sections are written in a fixed order, and a failure in one still lets the rest run, so
    // the storage may be partly written when this returns false.
    bool write(Storage& root) {
        common::ByteWriter version;
        version.int32(SHOW_VERSION);
        stream(root, layout::versionStream(), version);
        writeEventLists(root);
        writeDevices(root);
        writeCues(root);
        writePresetsAndInput(root);
        return error_.empty();
    }

    const std::string& error() const { return error_; }

  private:
    // Only the first failure is kept, prefixed with the stream or storage name, so the message
    // points at the earliest step that went wrong.
    void note(const std::string& where, const std::string& why) {
        if (error_.empty()) error_ = where + ": " + why;
    }

    void stream(Storage& parent, const char* name, const common::ByteWriter& bytes) {
        auto s = parent.createStream(name, CreateMode::Replace);
        if (!s) return note(name, s.error().message);
        if (auto written = s->writeAll(bytes.bytes()); !written)
            note(name, written.error().message);
    }

    // An empty optional tells the caller to skip the whole subtree; the error has already been
    // noted.
    std::optional<Storage> storage(Storage& parent, const std::string& name) {
        auto s = parent.createStorage(name, CreateMode::Replace);
        if (!s) {
            note(name, s.error().message);
            return std::nullopt;
        }
        return *s;
    }

    void writeEventLists(Storage& root) {
        auto lists = storage(root, layout::eventLists());
        if (!lists) return;
        common::ByteWriter settings;
        settings.boolean(show_.lostTimecodeSwitch);
        settings.int32(show_.timecodeOffset);
        stream(*lists, layout::eventListSettings(), settings);
        // One substorage per list, named "0" to EVENT_LIST_COUNT-1; show_.lists must hold at least
        // that many entries.
        for (int k = 0; k < common::EVENT_LIST_COUNT; ++k) {
            auto list = storage(*lists, std::to_string(k));
            if (!list) continue;
            const EventListContent& content = show_.lists[k];
            common::ByteWriter info;
            // The event count goes into the info stream because the events stream is just the
            // records back to back, each with fixed fields followed by a string.
            info.int32(static_cast<int32_t>(content.events.size()));
            info.boolean(content.enabled);
            info.string(content.name);
            stream(*list, layout::eventListInfo(), info);
            common::ByteWriter events;
            for (const show::Event& e : content.events) {
                events.int32(e.time);
                events.boolean(e.splitFade);
                events.boolean(e.stop);
                events.int32(e.fadeIn);
                events.int32(e.fadeOut);
                events.int32(e.cue);
                events.int32(static_cast<int32_t>(e.role));
                events.string(e.comment);
            }
            stream(*list, layout::events(), events);
        }
    }

    void writeDevices(Storage& root) {
        auto devices = storage(root, layout::devices());
        if (!devices) return;
        // The groups stream is written empty, which matches the group index 0 written for every
        // device below.
        stream(*devices, layout::groups(), common::ByteWriter{});
        for (size_t i = 0; i < show_.devices.size(); ++i) {
            const Device& device = *show_.devices[i];
            auto s = storage(*devices, std::to_string(i));
            if (!s) continue;
            common::ByteWriter info;
            info.identity(device.identity());
            info.int32(0);  // group index
            info.int32(device.baseAddress());
            // The control count is stored beside the name, while the controls themselves go to a
            // separate stream through saveControlList.
            info.int32(static_cast<int32_t>(device.controls().size()));
            info.string(device.name());
            stream(*s, layout::deviceInfo(), info);
            common::ByteWriter controls;
            saveControlList(controls, device.controls());
            stream(*s, layout::deviceControls(), controls);
        }
    }

    void writeCues(Storage& root) {
        auto cues = storage(root, layout::cues());
        if (!cues) return;
        for (size_t i = 0; i < show_.cues.size(); ++i) {
            const Cue& cue = *show_.cues[i];
            auto s = storage(*cues, std::to_string(i));
            if (!s) continue;
            // This path, the cues storage name plus "/" plus the index, labels any error raised
            // while writing this cue.
            const std::string where = std::string(layout::cues()) + "/" + std::to_string(i);
            common::ByteWriter info;
            info.int32(cue.number());
            info.string(cue.name());
            info.string(cue.description());
            info.int32(static_cast<int32_t>(cue.devices().size()));
            info.int32(static_cast<int32_t>(cue.effects().size()));
            stream(*s, layout::cueInfo(), info);
            // The device and effect streams are left out when empty, and the counts in the info
            // stream tell a reader whether to expect them; the cue data stream is always written.
            if (!cue.devices().empty()) {
                common::ByteWriter devices;
                for (const Device* d : cue.devices()) devices.int32(indexOf(d, where));
                stream(*s, layout::cueDevices(), devices);
            }
            if (!cue.effects().empty()) {
                common::ByteWriter effects;
                for (const EffectEntry& e : cue.effects()) writeEffect(effects, e, cue, where);
                stream(*s, layout::cueEffects(), effects);
            }
            common::ByteWriter data;
            data.raw(encodeCueData(cue.values()));
            stream(*s, layout::cueData(), data);
        }
    }

    // A device missing from the show is written as -1, and only the first such case is recorded as
    // the error.
    int32_t indexOf(const Device* device, const std::string& where) {
        auto it = deviceIndex_.find(device);
        if (it == deviceIndex_.end()) {
            note(where, "a Cue refers to a Device that is not in the show");
            return -1;
        }
        return it->second;
    }

    void writeEffect(common::ByteWriter& out, const EffectEntry& entry, const Cue& cue,
                     const std::string& where) {
        int32_t device = -1;
        int32_t control = -1;
        // An effect is stored as a pair of device index and control index: the first of the cue's
        // devices whose controlIndex finds the entry's control wins.
        for (const Device* d : cue.devices()) {
            const int c = d->controlIndex(entry.control);
            if (c >= 0) {
                device = indexOf(d, where);
                control = c;
                break;
            }
        }
        // The entry is still written with -1 fields so that the stream keeps one record per
        // effect; only the error marks the problem.
        if (control < 0 || !entry.shape)
            note(where, "an effect entry without its control or shape");
        out.int32(device);
        out.int32(control);
        out.int32(entry.settings.gain);
        out.int32(entry.settings.speed);
        out.int32(entry.settings.rotation);
        out.int32(entry.settings.reverse);
        // A missing shape writes a default Identity, which keeps the record the same size.
        out.identity(entry.shape ? entry.shape->identity : common::Identity{});
    }

    void writePresetsAndInput(Storage& root) {
        if (auto presets = storage(root, layout::presets())) {
            common::ByteWriter info;
            info.int32(common::SUBMASTER_COUNT);
            info.int32(common::PRESET_COUNT);
            stream(*presets, layout::presetsInfo(), info);
            common::ByteWriter data;
            // The submaster cue numbers come first, then each preset's cue numbers flattened in
            // order, after the counts written to the info stream.
            for (common::CueNumber n : show_.submasterCues) data.int32(n);
            for (const show::Preset& p : show_.presets)
                for (common::CueNumber n : p) data.int32(n);
            stream(*presets, layout::presetsData(), data);
        }
        if (auto input = storage(root, layout::input())) {
            common::ByteWriter info;
            info.int32(show_.input.base);
            info.int32(show_.input.flags);
            stream(*input, layout::inputInfo(), info);
        }
    }

    const ShowView& show_;
    std::unordered_map<const Device*, int32_t> deviceIndex_;
    std::string error_;
};

}  // namespace

// error may be null, and it is touched only on failure.
bool writeShowContent(platform::Storage& root, const ShowView& show, std::string* error) {
    ShowFileWriter writer(show);
    const bool ok = writer.write(root);
    if (!ok && error) *error = writer.error();
    return ok;
}

// A failed create or fill returns before commit, so nothing is committed; commit is given path
// plus ".bak" as its backup path.
bool saveShowFile(const std::string& path, const ShowFill& fill, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto file = platform::CompoundFile::create(path);
    if (!file) return fail(path + ": " + file.error().message);
    std::string why;
    if (!fill(*file, &why)) return fail(std::move(why));
    platform::CommitOptions options;
    options.backupPath = path + ".bak";
    if (auto committed = file->commit(options); !committed)
        return fail(path + ": " + committed.error().message);
    return true;
}

// The view holds raw pointers into content's devices and cues, so content must outlive it, and
// their order sets the device indexes written to the file.
ShowView viewOf(const ShowContent& content) {
    ShowView view;
    view.lostTimecodeSwitch = content.lostTimecodeSwitch;
    view.timecodeOffset = content.timecodeOffset;
    view.lists = content.lists;
    for (const auto& d : content.devices) view.devices.push_back(d.get());
    for (const auto& c : content.cues) view.cues.push_back(c.get());
    view.submasterCues = content.submasterCues;
    view.presets = content.presets;
    view.input = content.input;
    return view;
}

}  // namespace j4::show
