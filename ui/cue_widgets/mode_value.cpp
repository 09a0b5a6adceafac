/*
 * Maps the first bound Device's mode channel to a page and writes a chosen page's mode value to
 * every bound Device that differs. The Cue is read on each call, so no page is stored here.
 */
#include "ui/cue_widgets/mode_value.h"

namespace j4::ui::cue_widgets {

ModeValue::ModeValue(bool active, int32_t channelOffset, std::vector<ModeTab> tabs,
                     std::vector<BoundDevice> devices, CueValues& cue)
    : tabs_(std::move(tabs)),
      devices_(std::move(devices)),
      cue_(cue),
      active_(active),
      offset_(channelOffset) {}

int ModeValue::page() const {
    if (tabs_.empty() || devices_.empty()) return NONE;
    // Only the first Device decides the page, even when the bound Devices differ.
    const uint8_t v = cue_.value(devices_.front().base + offset_);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const ModeTab& t = tabs_[i];
        // Active controls need an exact match; monitoring ones use an inclusive range. For
        // example, a range of 10..19 holds a value of 15.
        if (active_ ? t.modeValue == v : (t.rangeLow <= v && v <= t.rangeHigh))
            return static_cast<int>(i);
    }
    return active_ ? 0 : NONE;
}

bool ModeValue::choose(int index) {
    if (!active_ || index < 0 || index >= static_cast<int>(tabs_.size())) return false;
    const uint8_t v = tabs_[static_cast<size_t>(index)].modeValue;
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_)
        if (cue_.value(d.base + offset_) != v) writes.push_back({d.base + offset_, v});
    if (!writes.empty()) cue_.write(writes);
    // True even when nothing was written, since the page is then already shown.
    return true;
}

}  // namespace j4::ui::cue_widgets
