#include "panel/face/cue_strip.h"

#include <algorithm>
#include <cmath>

#include "panel/engine/panel_units.h"

namespace j4::panel::face {

namespace {

// Text widths and the gap round up to whole pixels the way the strip has always done:
// the measured width plus 0.99, truncated. A broken measure cannot push positions
// beyond what an int holds.
int wholePixels(double measured) {
    if (!std::isfinite(measured) || measured <= 0) return 0;
    return static_cast<int>(std::min(measured + 0.99, 1.0e6));
}

// The index of the cue shown in the centre: the live one, or before the first step the
// one that becomes live next.
int centreIndex(const CueStripState& s) {
    const int count = static_cast<int>(s.cues.size());
    if (s.step >= 0 && s.step < count) return s.step;
    return s.forward ? 0 : count - 1;
}

}  // namespace

bool cueStripMoved(const CueStripState& shown, const CueStripState& now) {
    if (shown.cues != now.cues || shown.step != now.step || shown.fade != now.fade) return true;
    if (!now.fade) return false;
    return shown.fadePosition != now.fadePosition || shown.fadeDirection != now.fadeDirection ||
           shown.forward != now.forward;
}

int cueStripShift(const CueStripState& state, int liveWidth, int previousWidth, int gap) {
    if (!state.fade) return 0;
    const double position = clampLevel(state.fadePosition);
    const double remaining = state.fadeDirection > 0 ? FULL - position : position;
    const double distance = (liveWidth + previousWidth) / 2.0 + gap;
    const int shift = static_cast<int>(remaining * distance / FULL);
    // Stepping forward, the new cue came from the right: the strip starts one place to
    // the right and slides left into the centre; backward the mirror image.
    return state.forward ? shift : -shift;
}

std::vector<StripText> layoutCueStrip(const CueStripState& state, int left, int width,
                                      const MeasureText& measure) {
    std::vector<StripText> out;
    const int count = static_cast<int>(state.cues.size());
    if (count == 0) return out;

    auto numberText = [&](int i) { return std::to_string(state.cues[i]); };
    auto widthOf = [&](const std::string& text) { return wholePixels(measure(text)); };
    const int gap = widthOf(" ");
    const int markWidth = widthOf(STRIP_EDGE_MARK);
    const int right = left + std::max(width, 0);

    const int live = centreIndex(state);
    std::string liveText = numberText(live);
    const int liveWidth = widthOf(liveText);
    int shift = 0;
    if (live == state.step) {
        // The cue before the live one in the stepping direction, wrapping at the ends.
        const int previous = state.forward ? (live + count - 1) % count : (live + 1) % count;
        shift = cueStripShift(state, liveWidth, widthOf(numberText(previous)), gap);
    }
    const int liveLeft = static_cast<int>(std::floor(left + (width - liveWidth) / 2.0)) + shift;
    out.push_back({std::move(liveText), liveLeft, liveWidth});

    // Following cues, outward to the right while they fit.
    size_t rightPlaced = 0;
    int x = liveLeft + liveWidth + gap;
    int i = live + 1;
    for (; i < count; ++i) {
        std::string text = numberText(i);
        const int w = widthOf(text);
        if (x + w > right) break;
        out.push_back({std::move(text), x, w});
        ++rightPlaced;
        x += w + gap;
    }
    if (i < count) {
        // Numbers remain beyond the right edge: the outermost place says so.
        if (rightPlaced > 0)
            out.back() = {STRIP_EDGE_MARK, out.back().left, markWidth};
        else if (x + markWidth <= right)
            out.push_back({STRIP_EDGE_MARK, x, markWidth});
    }

    // Preceding cues, outward to the left while they fit.
    size_t leftPlaced = 0;
    int end = liveLeft - gap;  // right end of the next place
    i = live - 1;
    for (; i >= 0; --i) {
        std::string text = numberText(i);
        const int w = widthOf(text);
        if (end - w < left) break;
        out.push_back({std::move(text), end - w, w});
        ++leftPlaced;
        end -= w + gap;
    }
    if (i >= 0) {
        if (leftPlaced > 0) {
            const int placeEnd = out.back().left + out.back().width;
            out.back() = {STRIP_EDGE_MARK, placeEnd - markWidth, markWidth};
        } else if (end - markWidth >= left) {
            out.push_back({STRIP_EDGE_MARK, end - markWidth, markWidth});
        }
    }
    return out;
}

}  // namespace j4::panel::face
