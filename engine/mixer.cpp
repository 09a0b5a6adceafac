/*
 * Keeps the layer state that Event Lists, submasters and presets write, and turns it into a frame
 * once per engine tick. Each layer change is stored in atomics under the mixer lock, sets dirty_
 * so the next run renders again, and is recorded in changes_ for pollChanges. run copies every
 * layer's level and Cue under that lock and orders the layers with a PriorityList. It renders only
 * when needed, applies movement effects to the output copy, and then sends the frame to the
 * outputs after releasing the lock. Cue deletions reach the layers through the deletion listener
 * registered at construction.
 */
#include "engine/mixer.h"

#include <algorithm>

#include "engine/priority_list.h"
#include "show/cue.h"
#include "show/device.h"
#include "show/position_control.h"

namespace j4::engine {

using common::CueNumber;
using common::Level;

namespace {
// The X and Y layers, which the poll reports together as the single xyChanged flag.
constexpr bool isXYLayer(int layer) {
    return layer >= common::FIRST_X_LAYER && layer < common::SPARE_LAYER;
}
constexpr bool isSubmasterLayer(int layer) {
    return layer >= 0 && layer < common::SUBMASTER_COUNT;
}
}  // namespace

Mixer::Mixer(show::CueStore& cues, EngineLock& engineLock) : cues_(cues), engineLock_(engineLock) {
    // Every layer starts on the none Cue rather than null, so run can call render on any visited
    // layer without a check.
    for (int i = 0; i < common::LAYER_COUNT; ++i) putCue(i, nullptr);
    // Lets the store call cueDeleted; the destructor removes the registration again.
    cues_.addDeletionListener(this);
}

Mixer::~Mixer() {
    cues_.removeDeletionListener(this);
}

bool Mixer::initialise() {
    std::lock_guard guard(lock_);
    for (int i = 0; i < common::LAYER_COUNT; ++i) {
        putCue(i, nullptr);
        // Only layers from FIRST_X_LAYER up to FIRST_Y_LAYER start at full; the Y layers,
        // submasters and other layers start at 0.
        layers_[i].level.store(
            i >= common::FIRST_X_LAYER && i < common::FIRST_Y_LAYER ? common::FULL_LEVEL : 0);
    }
    dirty_ = true;
    return true;
}

std::optional<Level> Mixer::layerLevel(int layer) const {
    if (!common::isLayerIndex(layer)) return std::nullopt;
    return layers_[layer].level.load(std::memory_order_relaxed);
}

std::optional<CueNumber> Mixer::layerCueNumber(int layer) const {
    if (!common::isLayerIndex(layer)) return std::nullopt;
    return layers_[layer].cueNumber.load(std::memory_order_relaxed);
}

void Mixer::noteCueChange(int layer) {
    // Submaster layers get their own bit, for example layer 3 sets bit 8 of cueMask. X/Y layers
    // share one flag. Layers outside both ranges report nothing, though they still render. Callers
    // hold the mixer lock.
    if (isSubmasterLayer(layer)) {
        changes_.cueMask |= 1u << layer;
        changed_ = true;
    } else if (isXYLayer(layer)) {
        changes_.xyChanged = true;
        changed_ = true;
    }
}

void Mixer::noteLevelChange(int layer) {
    if (isSubmasterLayer(layer)) {
        changes_.levelMask |= 1u << layer;
        changed_ = true;
    } else if (isXYLayer(layer)) {
        changes_.xyChanged = true;
        changed_ = true;
    }
}

void Mixer::putCue(int layer, const show::Cue* cue) {
    // Both stores run under the callers' mixer lock, so the lock-free reader of cueNumber never
    // sees a number without its pointer having been set with it.
    if (!cue) cue = cues_.noneCue();
    layers_[layer].cue.store(cue);
    layers_[layer].cueNumber.store(cue->number(), std::memory_order_relaxed);
}

bool Mixer::setLayerCue(int layer, CueNumber number) {
    if (!common::isLayerIndex(layer)) return false;
    std::lock_guard guard(lock_);
    // A number the store cannot find gives null here, which putCue turns into the none Cue.
    putCue(layer, cues_.find(number));
    dirty_ = true;
    noteCueChange(layer);
    return true;
}

bool Mixer::setLayerLevel(int layer, Level level) {
    if (!common::isLayerIndex(layer)) return false;
    // The hook sees the new level while the layer still holds the old one.
    if (recordHook_) recordHook_->beforeLevelChange(layer, level);
    std::lock_guard guard(lock_);
    layers_[layer].level.store(level, std::memory_order_relaxed);
    dirty_ = true;
    noteLevelChange(layer);
    return true;
}

bool Mixer::setSubmasterLevels(int first, int count, const Level* levels, bool record,
                               int recordLayer) {
    // A range must end within the layers: with 37 layers, first 34 and count 4 ends at 38 and is
    // refused. A count of 0 may pass a null array and only marks the state changed.
    if (count < 0 || !common::isLayerIndex(first) || first + count > common::LAYER_COUNT ||
        (count > 0 && !levels))
        return false;
    if (record && !common::isLayerIndex(recordLayer)) return false;
    // Runs only after validation, so a refused call records nothing; the hook is told full
    // whatever level the array gives that layer.
    if (record && recordHook_) recordHook_->beforeLevelChange(recordLayer, common::FULL_LEVEL);
    std::lock_guard guard(lock_);
    for (int i = 0; i < count; ++i) {
        layers_[first + i].level.store(levels[i], std::memory_order_relaxed);
        noteLevelChange(first + i);
    }
    dirty_ = true;
    // Set regardless of which layers were touched, so the next poll returns a value even when no
    // mask bit was set.
    changed_ = true;
    return true;
}

void Mixer::setGrandMaster(Level level) {
    std::lock_guard guard(lock_);
    grandMaster_.store(level, std::memory_order_relaxed);
    dirty_ = true;
    changes_.levelMask |= GRAND_MASTER_BIT;
    changed_ = true;
}

void Mixer::replaceCue(CueNumber number, const show::Cue* cue) {
    std::lock_guard guard(lock_);
    for (int i = 0; i < common::LAYER_COUNT; ++i)
        if (layers_[i].cueNumber.load(std::memory_order_relaxed) == number) putCue(i, cue);
    dirty_ = true;
    // All submaster Cue bits are reported, not only those of the layers that matched.
    changes_.cueMask |= ALL_SUBMASTER_BITS;
    changes_.xyChanged = true;
    changed_ = true;
}

void Mixer::cueDeleted(const show::Cue* cue) {
    std::lock_guard guard(lock_);
    for (int i = 0; i < common::LAYER_COUNT; ++i)
        if (layers_[i].cue.load() == cue) putCue(i, nullptr);
    dirty_ = true;
    changes_.cueMask |= ALL_SUBMASTER_BITS;
    changes_.xyChanged = true;
    changed_ = true;
}

void Mixer::clear() {
    std::lock_guard guard(lock_);
    for (int i = 0; i < common::LAYER_COUNT; ++i) {
        putCue(i, nullptr);
        layers_[i].level.store(0, std::memory_order_relaxed);
    }
    // Presets, the grand master and the registered outputs are kept.
    input_ = DmxInputSettings{};
    dirty_ = true;
    changes_.xyChanged = true;
    changes_.cueMask |= ALL_SUBMASTER_BITS;
    changes_.levelMask |= ALL_SUBMASTER_BITS | GRAND_MASTER_BIT;
    changed_ = true;
}

std::optional<LayerChanges> Mixer::pollChanges() {
    // A poll with nothing new takes no lock; a change that lands just after this check is reported
    // by the next poll.
    if (!changed_.load()) return std::nullopt;
    std::lock_guard guard(lock_);
    const LayerChanges result = changes_;
    // The copy and the reset happen under the same lock as the writers, so each change is reported
    // once.
    changes_ = LayerChanges{};
    changed_ = false;
    return result;
}

bool Mixer::savePreset(int preset) {
    if (preset < 0 || preset >= common::PRESET_COUNT) return false;
    std::lock_guard guard(lock_);
    // Saves only submaster layers, by number; loading looks each number up again, so a Cue deleted
    // since then loads as the none Cue.
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i)
        presets_[preset][i] = layers_[i].cueNumber.load(std::memory_order_relaxed);
    return true;
}

bool Mixer::loadPreset(int preset) {
    if (preset < 0 || preset >= common::PRESET_COUNT) return false;
    std::lock_guard guard(lock_);
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) putCue(i, cues_.find(presets_[preset][i]));
    dirty_ = true;
    changes_.cueMask |= ALL_SUBMASTER_BITS;
    changed_ = true;
    return true;
}

std::optional<Preset> Mixer::preset(int preset) const {
    if (preset < 0 || preset >= common::PRESET_COUNT) return std::nullopt;
    std::lock_guard guard(lock_);
    return presets_[preset];
}

bool Mixer::setPreset(int preset, const Preset& cues) {
    if (preset < 0 || preset >= common::PRESET_COUNT) return false;
    std::lock_guard guard(lock_);
    presets_[preset] = cues;
    return true;
}

DmxInputSettings Mixer::dmxInputSettings() const {
    std::lock_guard guard(lock_);
    return input_;
}

void Mixer::setDmxInputSettings(const DmxInputSettings& settings) {
    std::lock_guard guard(lock_);
    input_ = settings;
}

bool Mixer::addOutput(common::FrameSink* sink) {
    // outputs_ is guarded by the engine lock rather than the mixer lock, because run sends to the
    // outputs after releasing the mixer lock.
    std::lock_guard engine(engineLock_);
    if (!sink || outputCount_ == MAX_OUTPUTS) return false;
    // A sink already registered is refused, so no output receives a frame twice in one tick.
    if (std::find(outputs_.begin(), outputs_.begin() + outputCount_, sink) !=
        outputs_.begin() + outputCount_)
        return false;
    outputs_[outputCount_++] = sink;
    return true;
}

bool Mixer::removeOutput(common::FrameSink* sink) {
    std::lock_guard engine(engineLock_);
    auto* end = outputs_.begin() + outputCount_;
    auto* it = std::find(outputs_.begin(), end, sink);
    if (it == end) return false;
    // Later outputs move down one place, keeping registration order, and the freed last slot is
    // cleared.
    std::copy(it + 1, end, it);
    outputs_[--outputCount_] = nullptr;
    return true;
}

void Mixer::run() {
    {
        std::lock_guard guard(lock_);
        // Counts every run, rendered or not; effectTick receives this value.
        ++tick_;
        std::array<Level, common::LAYER_COUNT> levels;
        std::array<const show::Cue*, common::LAYER_COUNT> cues;
        for (int i = 0; i < common::LAYER_COUNT; ++i) {
            levels[i] = layers_[i].level.load(std::memory_order_relaxed);
            cues[i] = layers_[i].cue.load(std::memory_order_relaxed);
        }
        const PriorityList order = PriorityList::build(levels);
        const Level master = grandMaster_.load(std::memory_order_relaxed);

        // Uses | rather than ||, so dirty_ is cleared even while always-render is on; otherwise a
        // leftover dirty flag would force one more render after always-render is turned off.
        if (dirty_.exchange(false) | alwaysRender_.load(std::memory_order_relaxed)) {
            // Cleared first, so the buffer holds only what this tick's visited layers render.
            buffer_.clear();
            for (int n = 0; n < order.count; ++n) {
                const int layer = order.layers[n];
                // Each Cue gets the layer level and that level scaled by the grand master.
                cues[layer]->render(buffer_, levels[layer],
                                    common::grandMasterLevel(master, levels[layer]));
            }
        }
        // Copied every tick, even when nothing was rendered, so the effects always start from the
        // rendered values.
        output_ = buffer_.values;

        // Effects move the copy, never the rendered values, so they do not accumulate;
        // every layer's speeds and rotations are collected before any is applied.
        for (int n = 0; n < order.count; ++n) {
            const int layer = order.layers[n];
            // In all three passes, entries lacking a control or a shape are skipped.
            for (const show::EffectEntry& e : cues[layer]->effects())
                if (e.control && e.shape) e.control->effectAdvance(e.settings, levels[layer]);
        }
        for (int n = 0; n < order.count; ++n) {
            const int layer = order.layers[n];
            for (const show::EffectEntry& e : cues[layer]->effects())
                if (e.control && e.shape)
                    e.control->effectApply(output_, e.settings, *e.shape, levels[layer]);
        }
        // effectTick runs last, after every layer's effects have been applied for this tick.
        for (int n = 0; n < order.count; ++n) {
            const int layer = order.layers[n];
            for (const show::EffectEntry& e : cues[layer]->effects())
                if (e.control && e.shape) e.control->effectTick(tick_);
        }
    }
    // The outputs copy the frame and return at once; their results do not matter here.
    for (int i = 0; i < outputCount_; ++i)
        outputs_[i]->sendFrame(1, common::FRAME_CHANNELS, output_.data());
}

common::DmxFrame Mixer::outputFrame() const {
    // run writes output_ under the engine lock, so this copy cannot see a half-written frame.
    std::lock_guard engine(engineLock_);
    return output_;
}

int32_t Mixer::tickCounter() const {
    std::lock_guard guard(lock_);
    return tick_;
}

void Mixer::snapshot(show::Cue& into) const {
    // The engine lock, held to the end, keeps these Cues alive: a deletion takes it.
    std::lock_guard engine(engineLock_);
    into.values() = output_;
    std::array<const show::Cue*, common::LAYER_COUNT> cues{};
    {
        std::lock_guard guard(lock_);
        // Layers at level 0 stay null, so addDevicesOf skips them.
        for (int i = 0; i < common::LAYER_COUNT; ++i)
            if (layers_[i].level.load(std::memory_order_relaxed) != 0)
                cues[i] = layers_[i].cue.load();
    }
    // Submasters, then X layers, then Y layers; the auxiliary layers add no Devices.
    auto addDevicesOf = [&](int layer) {
        const show::Cue* cue = cues[layer];
        if (!cue || cue->number() == common::NONE_CUE) return;
        // A Device shared by two Cues is added once.
        for (show::Device* d : cue->devices())
            if (!into.containsDevice(d)) into.addDevice(d);
    };
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) addDevicesOf(i);
    for (int i = common::FIRST_X_LAYER; i < common::SPARE_LAYER; ++i) addDevicesOf(i);
    // Runs after every Device is added: each control converts its output values in the snapshot
    // back to stored values.
    for (show::Device* d : into.devices())
        for (const auto& control : d->controls()) control->storeFromOutput(into.values());
}

}  // namespace j4::engine
