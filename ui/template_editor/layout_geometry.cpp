/*
 * Grid arithmetic for laying out template controls. A few small helpers (floor division, grid
 * remainder, rounding, bounding an offset) serve the public move, resize, arrow-key and insert
 * functions. limitsFor and limitsForNew supply the SizeLimits those functions clamp to. The resize
 * handle index from handleAt (0 to 7, in handleSquares' order) is what movesLeft, movesTop,
 * movesRight and movesBottom, and then resized, interpret.
 */
#include "ui/template_editor/layout_geometry.h"

#include <algorithm>
#include <cmath>

#include "show/paged_mode_control.h"
#include "show/position_control.h"

namespace j4::ui::template_editor {

namespace {

// Each literal is min width, min height, max width, max height, aspect; an aspect of 0 leaves
// width and height independent.
constexpr SizeLimits FADER_LIMITS{30, 140, 140, 600, 0.0};
constexpr SizeLimits SELECT_LIMITS{70, 20, 600, 40, 0.0};
constexpr SizeLimits MODE_LIMITS{160, 120, 1200, 800, 0.0};
// The pad of style 1 is 77 wide for 60 high; its limits' heights are the widths
// divided by that ratio and truncated.
constexpr double PAD_ASPECT = 77.0 / 60.0;
constexpr SizeLimits PAD_LIMITS{200, 155, 800, 623, PAD_ASPECT};
constexpr SizeLimits SQUARE_PAD_LIMITS{150, 150, 600, 600, 1.0};

// Side of a handle square in pixels; handleSquares offsets the squares so they sit just outside
// the control's edges.
constexpr int HANDLE_SIZE = 6;

// Rounds toward negative infinity, unlike the built-in division, so negative coordinates snap the
// same way as positive ones: floorDiv(-3, 5) gives q = 0, the remainder -3 is nonzero and the
// signs differ, so it returns -1.
int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Always in 0..4, also for negatives: gridRemainder(-3) = -3 - (-1 x 5) = 2.
int gridRemainder(int v) {
    return v - floorDiv(v, GRID) * GRID;
}

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

// Limits an offset so that the moved extent stays inside the bounds; the left and top
// bounds win when the extent is wider or taller than the box.
Point bounded(Point d, const Rect& extent, const Bounds& bounds) {
    // Right and bottom are limited first and left and top last, so when the extent is too big for
    // the box the left and top checks overwrite them. Example: extent.left = 3, d.x = -10 gives 3
    // - 10 - 0 = -7, so d.x becomes -3 and the extent stops at 0.
    if (bounds.right && extent.right + d.x > *bounds.right) d.x = *bounds.right - extent.right;
    if (bounds.bottom && extent.bottom + d.y > *bounds.bottom) d.y = *bounds.bottom - extent.bottom;
    d.x -= std::min(extent.left + d.x - bounds.left, 0);
    d.y -= std::min(extent.top + d.y - bounds.top, 0);
    return d;
}

// From a grid multiple it steps a whole GRID; otherwise by the remainder. From x = 12, backward
// gives -2 (to 10) and forward gives +2 (to 14).
int arrowStep(int v, bool forward) {
    const int m = gridRemainder(v);
    if (m == 0) return forward ? GRID : -GRID;
    return forward ? m : -m;
}

// Puts the width between the limits by moving the left or the right edge, and the
// height by moving the top or the bottom edge.
void holdSize(Rect& n, const SizeLimits& limits, bool moveLeft, bool moveTop) {
    // Width is clamped before height, and neither step looks at the aspect ratio. An
    // aspect-derived edge can therefore be moved again here.
    const int w = std::clamp(width(n), limits.minWidth, limits.maxWidth);
    if (moveLeft)
        n.left = n.right - w;
    else
        n.right = n.left + w;
    const int h = std::clamp(height(n), limits.minHeight, limits.maxHeight);
    if (moveTop)
        n.top = n.bottom - h;
    else
        n.bottom = n.top + h;
}

// With an aspect ratio, the width follows the height: the moving vertical edge (the
// left for handle 0, else the right) is placed at round(a x height).
void widthFromHeight(Rect& n, int handle, double a) {
    const int w = rounded(a * height(n));
    if (movesLeft(handle))
        n.left = n.right - w;
    else
        n.right = n.left + w;
}

void heightFromWidth(Rect& n, int handle, double a) {
    const int h = rounded(width(n) / a);
    if (movesTop(handle))
        n.top = n.bottom - h;
    else
        n.bottom = n.top + h;
}

}  // namespace

int snapToGrid(int value) {
    // Adding half a step before flooring rounds to the nearest multiple; -3 becomes floorDiv(-1,
    // 5) x 5 = -5.
    return floorDiv(value + GRID / 2, GRID) * GRID;
}

bool contains(const Rect& r, Point p) {
    // Half-open on both axes: the right and bottom edges are outside.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool intersects(const Rect& a, const Rect& b) {
    // Strict comparisons, so rectangles that only share an edge do not intersect.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect offset(const Rect& r, Point d) {
    return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

Rect saneRect(const Rect& r) {
    // Limiting to +-2^20 keeps sums and products of later moves and resizes well inside int32.
    // Afterwards an inverted rectangle (left 5, right -3) collapses to zero width at its left
    // edge.
    const auto limit = [](int32_t v) { return std::clamp(v, -COORDINATE_LIMIT, COORDINATE_LIMIT); };
    Rect n{limit(r.left), limit(r.top), limit(r.right), limit(r.bottom)};
    n.right = std::max(n.right, n.left);
    n.bottom = std::max(n.bottom, n.top);
    return n;
}

Rect extentOf(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

SizeLimits limitsFor(const show::Control& control) {
    switch (control.kind()) {
        case show::ControlKind::Fader:
            return FADER_LIMITS;
        case show::ControlKind::Select:
            return SELECT_LIMITS;
        case show::ControlKind::Position:
            return static_cast<const show::PositionControl&>(control).padStyle()
                       ? PAD_LIMITS
                       : SQUARE_PAD_LIMITS;
        case show::ControlKind::Mode: {
            SizeLimits limits = MODE_LIMITS;
            const Rect& own = control.layout();
            for (const auto& page : static_cast<const show::PagedModeControl&>(control).pages())
                for (const auto& sub : page.controls) {
                    // Sub-control edges are measured from the mode control's own left and top.
                    // With own.left = 100 and a sub-control's right = 450, the minimum width
                    // becomes 350.
                    limits.minWidth = std::max(limits.minWidth, sub->layout().right - own.left);
                    limits.minHeight = std::max(limits.minHeight, sub->layout().bottom - own.top);
                }
            // Capping the enlarged minimum at the maximum keeps std::clamp's lo <= hi precondition
            // in holdSize.
            limits.minWidth = std::min(limits.minWidth, limits.maxWidth);
            limits.minHeight = std::min(limits.minHeight, limits.maxHeight);
            return limits;
        }
    }
    // Reached only for a kind value outside the listed enumerators.
    return FADER_LIMITS;
}

SizeLimits limitsForNew(show::ControlKind kind) {
    switch (kind) {
        case show::ControlKind::Select:
            return SELECT_LIMITS;
        case show::ControlKind::Position:
            return PAD_LIMITS;
        case show::ControlKind::Mode:
            return MODE_LIMITS;
        case show::ControlKind::Fader:
            break;
    }
    return FADER_LIMITS;
}

std::array<Rect, 8> handleSquares(const Rect& r) {
    // Subtracting 3 (half of HANDLE_SIZE) centres the middle squares: for r = {10, 10, 50, 30}, mx
    // = 27 and the square spans 27..33 around x = 30.
    const int mx = r.left + width(r) / 2 - 3;
    const int my = r.top + height(r) / 2 - 3;
    const std::array<Point, 8> corners{
        Point{r.left - 8, r.top - 7},  Point{mx, r.top - 7},
        Point{r.right + 1, r.top - 7}, Point{r.left - 8, my},
        Point{r.right + 1, my},        Point{r.left - 8, r.bottom + 1},
        Point{mx, r.bottom + 1},       Point{r.right + 1, r.bottom + 1}};
    std::array<Rect, 8> squares;
    for (size_t i = 0; i < corners.size(); ++i)
        squares[i] = {corners[i].x, corners[i].y, corners[i].x + HANDLE_SIZE,
                      corners[i].y + HANDLE_SIZE};
    return squares;
}

std::optional<int> handleAt(const Rect& r, Point p) {
    const auto squares = handleSquares(r);
    for (size_t i = 0; i < squares.size(); ++i) {
        const Rect& s = squares[i];
        // Each hit area is 8 x 8. When squares overlap on a small control, the first index in
        // handleSquares' order wins.
        if (contains({s.left - 1, s.top - 1, s.right + 1, s.bottom + 1}, p))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool movesLeft(int handle) {
    // Handles 1 and 6 move neither vertical edge, and 3 and 4 move neither horizontal edge; the
    // four functions split the indexes along those lines.
    return handle == 0 || handle == 3 || handle == 5;
}
bool movesTop(int handle) {
    return handle == 0 || handle == 1 || handle == 2;
}
bool movesRight(int handle) {
    return handle == 2 || handle == 4 || handle == 7;
}
bool movesBottom(int handle) {
    return handle == 5 || handle == 6 || handle == 7;
}

Point handleEdge(const Rect& r, int handle) {
    // On an axis the handle does not move, the coordinate is 0; resized ignores that axis of `e`
    // anyway.
    return {movesLeft(handle) ? r.left : (movesRight(handle) ? r.right : 0),
            movesTop(handle) ? r.top : (movesBottom(handle) ? r.bottom : 0)};
}

Point moveOffset(Point d, Point first, const Rect& extent, const Bounds& bounds) {
    // The snap applies to where the first control's corner would land, and the offset is taken
    // back from it. first.x = 12 and d.x = 7 give snapToGrid(19) = 20, so d.x becomes 8.
    d.x = snapToGrid(first.x + d.x) - first.x;
    d.y = snapToGrid(first.y + d.y) - first.y;
    return bounded(d, extent, bounds);
}

Rect resized(const Rect& r, int handle, Point e, const SizeLimits& limits, const Bounds& bounds) {
    // An index outside 0..7 leaves the rectangle unchanged.
    if (handle < 0 || handle > 7) return r;
    Rect n = r;
    if (movesLeft(handle)) n.left = e.x;
    if (movesRight(handle)) n.right = e.x;
    if (movesTop(handle)) n.top = e.y;
    if (movesBottom(handle)) n.bottom = e.y;

    const double a = limits.aspect;
    const bool corner = handle == 0 || handle == 2 || handle == 5 || handle == 7;
    if (corner && a > 0) {
        // Project the size the pointer asks for onto the direction of the aspect ratio,
        // so the corner follows the pointer along the diagonal.
        const double w = width(n), h = height(n);
        // theta is the direction of the vector (1, 1/a). length is the projection of the requested
        // (w, h) onto it. With a = 1 and (100, 60), the projection is 160 / sqrt(2) = 113.1,
        // giving pw = ph = 80.
        const double theta = std::atan2(1.0 / a, 1.0);
        const double phi = std::atan2(h, w);
        const double length = std::cos(theta - phi) * std::sqrt(w * w + h * h);
        const int pw = rounded(length * std::cos(theta));
        const int ph = rounded(length * std::sin(theta));
        if (movesLeft(handle))
            n.left = n.right - pw;
        else
            n.right = n.left + pw;
        if (movesTop(handle))
            n.top = n.bottom - ph;
        else
            n.bottom = n.top + ph;
        // After projection one edge is snapped and the other dimension re-derived from the aspect.
        // The bottom-left handle snaps its left edge and derives the height; the other corners
        // snap their horizontal edge and derive the width.
        if (handle == 5) {
            n.left = snapToGrid(n.left);
            heightFromWidth(n, handle, a);
        } else {
            if (movesTop(handle))
                n.top = snapToGrid(n.top);
            else
                n.bottom = snapToGrid(n.bottom);
            widthFromHeight(n, handle, a);
        }
    } else if (corner) {
        if (movesLeft(handle)) n.left = snapToGrid(n.left);
        if (movesRight(handle)) n.right = snapToGrid(n.right);
        if (movesTop(handle)) n.top = snapToGrid(n.top);
        if (movesBottom(handle)) n.bottom = snapToGrid(n.bottom);
    } else if (handle == 1 || handle == 6) {
        if (handle == 1)
            n.top = snapToGrid(n.top);
        else
            n.bottom = snapToGrid(n.bottom);
        if (a > 0) n.right = n.left + rounded(a * height(n));
    } else {
        // The left and right handles snap their edge; with an aspect, the bottom edge follows the
        // new width.
        if (handle == 3)
            n.left = snapToGrid(n.left);
        else
            n.right = snapToGrid(n.right);
        if (a > 0) n.bottom = n.top + rounded(width(n) / a);
    }

    // Each bound clamps only an edge the handle moves, and then re-derives the other dimension so
    // the aspect holds. Right and bottom are checked only when the bounds define them.
    if (movesTop(handle) && n.top < bounds.top) {
        n.top = bounds.top;
        if (a > 0) widthFromHeight(n, handle, a);
    }
    if (movesLeft(handle) && n.left < bounds.left) {
        n.left = bounds.left;
        if (a > 0) heightFromWidth(n, handle, a);
    }
    if (bounds.right && movesRight(handle) && n.right > *bounds.right) {
        n.right = *bounds.right;
        if (a > 0) heightFromWidth(n, handle, a);
    }
    if (bounds.bottom && movesBottom(handle) && n.bottom > *bounds.bottom) {
        n.bottom = *bounds.bottom;
        if (a > 0) widthFromHeight(n, handle, a);
    }
    // Size limits are applied last, after snapping, aspect and bounds.
    holdSize(n, limits, movesLeft(handle), movesTop(handle));
    return n;
}

Point arrowOffset(Arrow arrow, Point first, const Rect& extent, const Bounds& bounds) {
    // Only the axis of the arrow gets a nonzero step, and the step is measured from the first
    // control's corner, not from each control.
    Point d;
    switch (arrow) {
        case Arrow::Left:
            d.x = arrowStep(first.x, false);
            break;
        case Arrow::Right:
            d.x = arrowStep(first.x, true);
            break;
        case Arrow::Up:
            d.y = arrowStep(first.y, false);
            break;
        case Arrow::Down:
            d.y = arrowStep(first.y, true);
            break;
    }
    return bounded(d, extent, bounds);
}

Rect arrowResized(const Rect& r, Arrow arrow, const SizeLimits& limits) {
    Rect n = r;
    const double a = limits.aspect;
    switch (arrow) {
        case Arrow::Left:
        case Arrow::Right:
            // The left and top edges never move here, matching holdSize(n, limits, false, false)
            // below.
            n.right += arrowStep(n.right, arrow == Arrow::Right);
            if (a > 0) n.bottom = n.top + rounded(width(n) / a);
            break;
        case Arrow::Up:
        case Arrow::Down:
            n.bottom += arrowStep(n.bottom, arrow == Arrow::Down);
            if (a > 0) n.right = n.left + rounded(a * height(n));
            break;
    }
    holdSize(n, limits, false, false);
    return n;
}

Rect insertedAt(Point p, const SizeLimits& limits) {
    // p = (12, 13) gives a top-left corner of (10, 15).
    const int left = snapToGrid(p.x), top = snapToGrid(p.y);
    return {left, top, left + limits.minWidth, top + limits.minHeight};
}

}  // namespace j4::ui::template_editor
