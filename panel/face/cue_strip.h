#pragma once
// The moving strip of cue numbers a chaser panel shows in its "Cues Display": the live
// cue centred in the label's rectangle, the following cues to its right and the
// preceding ones to its left, "..." where numbers remain beyond an edge, and, while the
// chaser crossfades, the whole strip shifted so that the new live cue slides into the
// centre over the fade.
//
// Toolkit-free: text is measured through the function the caller passes (the label's
// font), positions are whole pixels. Called on the window thread only; no lock.
// Any input is accepted: a step outside the list is read as the cue that becomes live
// next, a fade position outside 0..8192 is limited to it, a measure that returns a
// negative or non-finite width counts as 0.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace j4::panel::face {

// What the strip is drawn from: a chaser's cues and the part of its display state that
// moves the strip.
struct CueStripState {
    std::vector<int32_t> cues;
    int step = -1;             // the live cue; -1: none yet
    bool fade = false;         // a crossfade is in effect
    double fadePosition = 0;   // 0..8192
    double fadeDirection = 1;  // +1: running toward 8192, else toward 0
    bool forward = true;       // the stepping direction

    bool operator==(const CueStripState&) const = default;
};

// One text of the strip: drawn from `left`, `width` pixels wide, across the label's
// whole height.
struct StripText {
    std::string text;
    int left = 0;
    int width = 0;

    bool operator==(const StripText&) const = default;
};

// Width in pixels of a text in the label's font (fractions allowed).
using MeasureText = std::function<double(const std::string&)>;

// The edge mark shown at the last visible place of a side where numbers remain.
inline constexpr const char* STRIP_EDGE_MARK = "...";

// Whether the strip must be drawn again: another cue list, step or fade setting, or,
// while fading, another position, direction or stepping direction. A still strip is
// not redrawn for a fade position that does not move it.
bool cueStripMoved(const CueStripState& shown, const CueStripState& now);

// The texts of the strip inside the horizontal span left..left+width, live cue first,
// then the right side outward, then the left side outward. Empty without cues.
std::vector<StripText> layoutCueStrip(const CueStripState& state, int left, int width,
                                      const MeasureText& measure);

// The pixels the strip is moved by while fading: the part of the fade still to go times
// the distance from the previous cue (in the stepping direction) to the live one,
// positive to the right. 0 without fade.
int cueStripShift(const CueStripState& state, int liveWidth, int previousWidth, int gap);

}  // namespace j4::panel::face
