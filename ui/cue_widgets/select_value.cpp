/*
 * Keeps a select's channel among its listed values. bind moves any Device holding an unlisted
 * value to the first item. current reports an item only when every bound Device agrees. choose
 * writes the chosen value to each Device that differs, in one batched write.
 */
#include "ui/cue_widgets/select_value.h"

namespace j4::ui::cue_widgets {

SelectValue::SelectValue(int32_t channelOffset, std::vector<SelectChoice> items,
                         std::vector<BoundDevice> devices, CueValues& cue)
    : offset_(channelOffset), items_(std::move(items)), devices_(std::move(devices)), cue_(cue) {}

int SelectValue::indexOf(uint8_t value) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].value == value) return static_cast<int>(i);
    return NONE;
}

void SelectValue::bind() {
    // With an empty list, there is nothing to move values onto.
    if (items_.empty()) return;
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_)
        if (indexOf(valueOf(d)) == NONE) writes.push_back({d.base + offset_, items_[0].value});
    if (!writes.empty()) cue_.write(writes);
}

int SelectValue::current() const {
    if (devices_.empty() || items_.empty()) return NONE;
    const uint8_t first = valueOf(devices_.front());
    for (const BoundDevice& d : devices_)
        if (valueOf(d) != first) return NONE;
    return indexOf(first);
}

std::string SelectValue::text() const {
    const int i = current();
    return i == NONE ? std::string() : items_[static_cast<size_t>(i)].name;
}

void SelectValue::choose(int index) {
    // An out-of-range index changes nothing.
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    const uint8_t v = items_[static_cast<size_t>(index)].value;
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_)
        if (valueOf(d) != v) writes.push_back({d.base + offset_, v});
    if (!writes.empty()) cue_.write(writes);
}

}  // namespace j4::ui::cue_widgets
