/*
 * Reads each bound Device's pan and tilt from the Cue and maps them to marker centres in a field.
 * Each value comes from one 8-bit channel or from a coarse/fine pair combined into 16 bits.
 * Pointer pulls and direct sets become batched channel writes. Values are clamped to 0..range
 * before they are written, and range is mapped onto `span` pixels, so value 0 puts the centre half
 * a marker in from the edge.
 */
#include "ui/cue_widgets/position_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/string_table.h"

namespace j4::ui::cue_widgets {

namespace {
// Pixels the marker's centre can move over (at least 1).
double span(int size, int marker) {
    // Example: a 100-pixel field with a 12-pixel marker gives 88.
    return std::max(1, size - marker);
}
}  // namespace

PositionValue::PositionValue(const PositionSetup& setup, std::vector<BoundDevice> devices,
                             CueValues& cue)
    : setup_(setup), devices_(std::move(devices)), cue_(cue) {}

PanTilt PositionValue::valueOf(const BoundDevice& d) const {
    if (!setup_.fourChannels)
        return {cue_.value(d.base + setup_.pan), cue_.value(d.base + setup_.tilt)};
    // Example: coarse 0x12 and fine 0x34 give 0x12 × 256 + 0x34 = 4660.
    return {cue_.value(d.base + setup_.pan) * 256 + cue_.value(d.base + setup_.panFine),
            cue_.value(d.base + setup_.tilt) * 256 + cue_.value(d.base + setup_.tiltFine)};
}

FieldPoint PositionValue::markerCentre(const BoundDevice& d, const FieldSize& f) const {
    const PanTilt v = valueOf(d);
    // Example: an 8-bit pan of 255 in a 100-pixel field with a 12-pixel marker gives 6 + 255 × 88
    // / 255 = 94.
    return {f.markerWidth / 2.0 + v.pan * span(f.width, f.markerWidth) / range(),
            f.markerHeight / 2.0 + v.tilt * span(f.height, f.markerHeight) / range()};
}

void PositionValue::addWrites(const BoundDevice& d, PanTilt v,
                              std::vector<ChannelWrite>& out) const {
    if (!setup_.fourChannels) {
        // Both callers clamp to 0..255 first, so the narrowing cast keeps the value.
        out.push_back({d.base + setup_.pan, static_cast<uint8_t>(v.pan)});
        out.push_back({d.base + setup_.tilt, static_cast<uint8_t>(v.tilt)});
        return;
    }
    out.push_back({d.base + setup_.pan, static_cast<uint8_t>(v.pan >> 8)});
    out.push_back({d.base + setup_.panFine, static_cast<uint8_t>(v.pan & 0xFF)});
    out.push_back({d.base + setup_.tilt, static_cast<uint8_t>(v.tilt >> 8)});
    out.push_back({d.base + setup_.tiltFine, static_cast<uint8_t>(v.tilt & 0xFF)});
}

void PositionValue::set(const BoundDevice& d, PanTilt v) {
    v.pan = std::clamp(v.pan, 0, range());
    v.tilt = std::clamp(v.tilt, 0, range());
    // No write when the clamped value equals what the Cue already holds.
    if (v == valueOf(d)) return;
    std::vector<ChannelWrite> writes;
    addWrites(d, v, writes);
    cue_.write(writes);
}

void PositionValue::pullTowards(FieldPoint pointer, const FieldSize& f) {
    std::vector<ChannelWrite> writes;
    for (const BoundDevice& d : devices_) {
        const FieldPoint c = markerCentre(d, f);
        const double dx = pointer.x - c.x, dy = pointer.y - c.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0) continue;
        // Example: a distance of 30 gives floor(2.5) = 2 pixels, and a distance of 10 gives 1, so
        // even a near pointer moves the marker one pixel.
        const double u = std::floor(0.05 * length + 1);
        const PanTilt old = valueOf(d);
        PanTilt v = old;
        // Converts the pixel step into value units. For example, an 8-bit value with a span of 88
        // and u = 2 straight across gives 255 × 2 / 88 = 5.79, which is truncated to 5.
        v.pan += static_cast<int32_t>(range() * (u * dx / length) / span(f.width, f.markerWidth));
        v.tilt +=
            static_cast<int32_t>(range() * (u * dy / length) / span(f.height, f.markerHeight));
        v.pan = std::clamp(v.pan, 0, range());
        v.tilt = std::clamp(v.tilt, 0, range());
        // Writes for all Devices are collected and sent in one call.
        if (v != old) addWrites(d, v, writes);
    }
    if (!writes.empty()) cue_.write(writes);
}

std::string PositionValue::readout(int textId, int noneId, bool pan) const {
    // With no Device or several Devices bound, the "none" text is shown.
    if (devices_.size() != 1) return common::stringText(noneId);
    const PanTilt v = valueOf(devices_.front());
    char text[48];
    std::snprintf(text, sizeof text, common::stringText(textId),
                  (pan ? v.pan : v.tilt) / (range() * 0.01));
    return text;
}

std::string PositionValue::panReadout() const {
    return readout(common::STR_PAN_READOUT, common::STR_PAN_NONE, true);
}

std::string PositionValue::tiltReadout() const {
    return readout(common::STR_TILT_READOUT, common::STR_TILT_NONE, false);
}

}  // namespace j4::ui::cue_widgets
