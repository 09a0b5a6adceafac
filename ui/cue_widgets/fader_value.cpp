/*
 * Holds the fader's arithmetic: FaderGeometry maps between track rows and values, and FaderValue
 * reads and writes one value per bound Device through CueValues. A value is one byte, or a high
 * and a low byte combined when there are two channels. Each setter clamps the value to min_..max_,
 * skips Devices already at the target and sends all remaining writes as one CueValues::write call,
 * so one gesture is one edit.
 */
#include "ui/cue_widgets/fader_value.h"

#include <algorithm>

namespace j4::ui::cue_widgets {

FaderGeometry::FaderGeometry(int height)
    : trackBottom_(std::max(height - ARROW_HEIGHT - READOUT_HEIGHT,
                            LABEL_HEIGHT + ARROW_HEIGHT + KNOB_HEIGHT + 1)) {}

int FaderGeometry::travel() const {
    return std::max(1, trackBottom_ - trackTop() - KNOB_HEIGHT);
}

int FaderGeometry::knobCentre(int32_t value, int32_t minimum, int32_t maximum) const {
    const int lowest = trackBottom_ - KNOB_HEIGHT / 2;
    if (maximum <= minimum) return lowest;
    const int64_t v = std::clamp<int64_t>(value, minimum, maximum) - minimum;
    // The knob centre starts half a knob above trackBottom and rises by travel rows across the
    // range. With travel 126, the minimum sits at row 163 and the maximum at row 37.
    return lowest - static_cast<int>(v * travel() / (int64_t{maximum} - minimum));
}

int32_t FaderGeometry::valueAt(int y, int32_t minimum, int32_t maximum) const {
    if (maximum <= minimum) return minimum;
    const int lowest = trackBottom_ - KNOB_HEIGHT / 2;
    const int64_t distance = std::clamp<int64_t>(int64_t{lowest} - y, 0, travel());
    const int64_t range = int64_t{maximum} - minimum;
    // Adding travel before dividing by 2 × travel rounds to the nearest value. For example, range
    // 255, travel 126 and distance 63 give 127.5, which rounds to 128.
    return static_cast<int32_t>(minimum + (range * distance * 2 + travel()) / (2 * travel()));
}

namespace {
int32_t scaleOf(const FaderSetup& s) {
    // Two channels give 16-bit values; one channel gives 8-bit values.
    return s.twoChannels ? 65535 : 255;
}
}  // namespace

FaderValue::FaderValue(const FaderSetup& setup, std::vector<BoundDevice> devices, CueValues& cue)
    : min_(std::clamp(setup.minimum, 0, scaleOf(setup))),
      max_(std::clamp(setup.maximum, 0, scaleOf(setup))),
      setup_(setup),
      devices_(std::move(devices)),
      cue_(cue) {
    // Both bounds are already cut to the channel scale, and an inverted pair collapses onto the
    // maximum.
    if (min_ > max_) min_ = max_;
}

int32_t FaderValue::valueOf(const BoundDevice& d) const {
    const int32_t low = cue_.value(d.base + setup_.channelOffset);
    if (!setup_.twoChannels) return low;
    // The high byte is multiplied by 256 and the low byte added: high 3 and low 200 give 968.
    return cue_.value(d.base + setup_.highOffset) * 256 + low;
}

ChannelWrite FaderValue::lowWrite(const BoundDevice& d, int32_t v) const {
    return {d.base + setup_.channelOffset, static_cast<uint8_t>(v & 0xFF)};
}

void FaderValue::bind() {
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_) {
        const int32_t v = valueOf(d);
        if (v >= min_ && v <= max_) continue;
        if (setup_.twoChannels)
            writes.push_back({d.base + setup_.highOffset, static_cast<uint8_t>(min_ >> 8)});
        writes.push_back(lowWrite(d, min_));
    }
    if (!writes.empty()) cue_.write(writes);
}

std::optional<int32_t> FaderValue::shown() const {
    // With no Device bound, the minimum is shown so the knob still has a place.
    if (devices_.empty()) return min_;
    const int32_t first = valueOf(devices_.front());
    for (const BoundDevice& d : devices_)
        if (valueOf(d) != first) return std::nullopt;
    return first;
}

int percentOf(int32_t value, int32_t minimum, int32_t maximum) {
    if (maximum <= minimum) return 0;
    const int64_t v = std::clamp<int64_t>(value, minimum, maximum) - minimum;
    const int percent = static_cast<int>(v * 100 / (int64_t{maximum} - minimum));
    // Truncation would show 0% for small nonzero values, so those read 1% and only the minimum
    // reads 0%. In 0..255, value 1 gives 1% and 254 gives 99%.
    return percent == 0 && v > 0 ? 1 : percent;
}

std::string FaderValue::readout() const {
    if (devices_.empty()) return "0%";
    const std::optional<int32_t> v = shown();
    if (!v) return "--%";
    return std::to_string(percentOf(*v, min_, max_)) + "%";
}

void FaderValue::setAll(int64_t value) {
    const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(value, min_, max_));
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_) {
        // Devices already at the target are left out, so an unchanged drag writes nothing.
        if (valueOf(d) == v) continue;
        if (setup_.twoChannels)
            writes.push_back({d.base + setup_.highOffset, static_cast<uint8_t>(v >> 8)});
        writes.push_back(lowWrite(d, v));
    }
    if (!writes.empty()) cue_.write(writes);
}

void FaderValue::addAll(int64_t delta) {
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_) {
        const int32_t old = valueOf(d);
        // Each Device moves from its own value, so Devices that differ keep their offset until one
        // of them hits a bound.
        const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(old + delta, min_, max_));
        if (v == old) continue;
        if (setup_.twoChannels)
            writes.push_back({d.base + setup_.highOffset, static_cast<uint8_t>(v >> 8)});
        writes.push_back(lowWrite(d, v));
    }
    if (!writes.empty()) cue_.write(writes);
}

int32_t FaderValue::keyStep(int repeat) const {
    if (repeat <= 0) return 1;
    const int64_t range = int64_t{max_} - min_;
    const int64_t per1000 = repeat < 20 ? 1 : repeat < 40 ? 2 : repeat < 60 ? 5 : 10;
    // Range 255 at repeat 25 gives 255 × 2 / 1000 = 0, which is raised to 1. Range 65535 at repeat
    // 60 gives 655.
    return static_cast<int32_t>(std::max<int64_t>(1, range * per1000 / 1000));
}

void FaderValue::key(FaderKey key, int repeat) {
    switch (key) {
        case FaderKey::PageUp:
            setAll(max_);
            break;
        case FaderKey::PageDown:
            setAll(min_);
            break;
        case FaderKey::Home:
            // The midpoint truncates, so 0..255 gives 127.
            setAll(min_ + (max_ - min_) / 2);
            break;
        case FaderKey::Up:
            addAll(keyStep(repeat));
            break;
        case FaderKey::Down:
            addAll(-int64_t{keyStep(repeat)});
            break;
    }
}

}  // namespace j4::ui::cue_widgets
