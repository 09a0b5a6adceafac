#pragma once
// The value rules of the Cue Editor's pan/tilt field: one marker per bound Device at its
// pan (across) and tilt (down) position, the markers' pull towards the held pointer, and
// the readouts. Pan and tilt run 0..255 on one channel each, or 0..65535 on a coarse and
// a fine channel each (coarse = value >> 8, fine = value & 0xFF).
//
// Plain C++, no toolkit; the user-interface thread.

#include <string>
#include <vector>

#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_widgets {

struct PositionSetup {
    bool fourChannels = false;
    int32_t pan = 0, panFine = 0, tilt = 0, tiltFine = 0;  // channel offsets
};

struct PanTilt {
    int32_t pan = 0;
    int32_t tilt = 0;
    bool operator==(const PanTilt&) const = default;
};

// The field's size and the marker's, in pixels. Sizes below the marker's are taken as
// one pixel more than the marker, so nothing divides by zero.
struct FieldSize {
    int width = 100;
    int height = 100;
    int markerWidth = 12;
    int markerHeight = 12;
};

// A marker's centre in field coordinates.
struct FieldPoint {
    double x = 0;
    double y = 0;
};

class PositionValue {
  public:
    // While the button is held, the markers move every this many milliseconds.
    static constexpr int PULL_PERIOD_MS = 50;

    PositionValue(const PositionSetup& setup, std::vector<BoundDevice> devices, CueValues& cue);

    int32_t range() const { return setup_.fourChannels ? 65535 : 255; }
    const std::vector<BoundDevice>& devices() const { return devices_; }
    PanTilt valueOf(const BoundDevice& d) const;
    FieldPoint markerCentre(const BoundDevice& d, const FieldSize& field) const;

    // One pull step: each marker moves u = floor(0.05 × d + 1) pixels along the vector to
    // the pointer (d its length; nothing moves at d = 0), values truncated and clamped
    // to 0..range, written only when they change.
    void pullTowards(FieldPoint pointer, const FieldSize& field);
    void set(const BoundDevice& d, PanTilt value);

    // "Pan: %1.1f%%" / "Tilt: %1.1f%%" with exactly one Device bound, else "Pan: --%" /
    // "Tilt: --%".
    std::string panReadout() const;
    std::string tiltReadout() const;

  private:
    void addWrites(const BoundDevice& d, PanTilt v, std::vector<ChannelWrite>& out) const;
    std::string readout(int textId, int noneId, bool pan) const;

    PositionSetup setup_;
    std::vector<BoundDevice> devices_;
    CueValues& cue_;
};

}  // namespace j4::ui::cue_widgets
