/*
 * Adapts the console's ShowSession to the value widgets' CueValues interface for one bound Cue.
 * setCue binds to a Cue and loads a copy of its channel values, value() answers from that copy,
 * and write() makes one session edit per call and then reloads. Effect reads go to the show
 * through the session's read every time. Effect writes go straight to the session and leave the
 * copy untouched.
 */
#include "ui/cue_editor/session_cue_values.h"

#include "show/device.h"
#include "show/effect_library.h"

namespace j4::ui::cue_editor {

using cue_widgets::BoundDevice;
using cue_widgets::EffectView;

void SessionCueValues::setCue(common::CueNumber number) {
    cue_ = number;
    reload();
}

void SessionCueValues::reload() {
    values_ = session_.read([this](const console::ShowObjects& o) {
        return o.cues.find(cue_)->values();  // the none Cue (all 0) when it is gone
    });
}

uint8_t SessionCueValues::value(int32_t channel) const {
    // Channels outside the frame read 0 instead of indexing past the copy.
    return common::isChannelIndex(channel) ? values_[static_cast<size_t>(channel)] : 0;
}

void SessionCueValues::write(const std::vector<cue_widgets::ChannelWrite>& writes) {
    std::vector<console::ShowSession::ChannelValue> values;
    values.reserve(writes.size());
    for (const auto& w : writes) values.push_back({w.channel, w.value});
    // Counted before the session call, so a refused write still counts.
    ++writes_;
    (void)session_.setCueValues(cue_, values);
    reload();  // what the show holds now, a refused write included
}

EffectView SessionCueValues::effect(const BoundDevice& d) const {
    return session_.read([&](const console::ShowObjects& o) {
        EffectView view;
        const show::Cue* cue = o.cues.find(cue_);
        const int index = o.devices.indexOf(d.device);
        // A Device or control no longer in the show yields the default view.
        if (index < 0) return view;
        const show::ControlList& controls = o.devices.at(index)->controls();
        if (d.control < 0 || d.control >= static_cast<int>(controls.size())) return view;
        if (const show::EffectEntry* e = cue->effectEntryOf(controls[d.control].get())) {
            // The shape becomes the effect's index in the library, which is the position
            // effectNames lists it at.
            view.shape = o.effects.indexOf(e->shape);
            view.settings = e->settings;
        }
        return view;
    });
}

void SessionCueValues::setEffect(const BoundDevice& d, int shape) {
    (void)session_.setCueEffect(cue_, d.device, d.control, shape);
}

void SessionCueValues::setEffectSettings(const BoundDevice& d,
                                         const show::EffectSettings& settings) {
    (void)session_.setCueEffectSettings(cue_, d.device, d.control, settings);
}

std::vector<std::string> SessionCueValues::effectNames() const {
    return session_.read([](const console::ShowObjects& o) {
        std::vector<std::string> names;
        for (int i = 0; i < o.effects.count(); ++i) names.push_back(o.effects.at(i)->name);
        return names;
    });
}

}  // namespace j4::ui::cue_editor
