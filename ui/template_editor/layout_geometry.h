#pragma once
// The Template Editor's grid geometry: the 5-pixel grid, the size limits and aspect
// ratio of each kind of control, the eight resize handles of a selected control, and
// the arithmetic of moving, resizing and inserting controls. Plain C++ without a
// toolkit; the layout area (TemplateLayout) and the mode pages use it for top-level
// controls and for sub-controls alike, with a different bounding box.
//
// Rectangles are layout rectangles (left, top, right, bottom) in content pixels; a
// point lies in a rectangle when left <= x < right and top <= y < bottom.
//
// Thread: any; everything here is a pure function.

#include <array>
#include <optional>

#include "show/control.h"

namespace j4::ui::template_editor {

using Rect = show::LayoutRect;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

inline constexpr int GRID = 5;

// The nearest multiple of the grid step (halves round up: 12 -> 10, 13 -> 15).
int snapToGrid(int value);

bool contains(const Rect& r, Point p);
bool intersects(const Rect& a, const Rect& b);
inline int width(const Rect& r) {
    return r.right - r.left;
}
inline int height(const Rect& r) {
    return r.bottom - r.top;
}
Rect offset(const Rect& r, Point d);

// What a control's widget allows: its minimum size (also the size of a new control),
// its maximum size and its aspect ratio (width / height; 0 when free).
struct SizeLimits {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    double aspect = 0.0;
    bool operator==(const SizeLimits&) const = default;
};

// The limits of a control of that kind in its current state: a position control's by
// its pad style, a mode control's minimum enlarged to hold every sub-control of every
// page (measured from its own left and top edges).
SizeLimits limitsFor(const show::Control& control);
// The limits of a newly made control of `kind` (pad style 1 for a position control).
SizeLimits limitsForNew(show::ControlKind kind);

// The eight handle squares of a selected control (6 x 6, by their top-left corner, in
// the order top-left, top, top-right, left, right, bottom-left, bottom, bottom-right).
std::array<Rect, 8> handleSquares(const Rect& r);
// The handle whose hit area (its square enlarged by 1 pixel on every side) holds `p`.
std::optional<int> handleAt(const Rect& r, Point p);

// Which edges a handle moves.
bool movesLeft(int handle);
bool movesTop(int handle);
bool movesRight(int handle);
bool movesBottom(int handle);

// The box a moved or resized control must stay in. The layout area bounds only the
// left and top (at 0); a mode control's page bounds all four sides.
struct Bounds {
    int left = 0;
    int top = 0;
    std::optional<int> right;
    std::optional<int> bottom;
};

// The offset to apply to a selection whose first-selected control's top-left corner is
// `first` and whose smallest left and top edges are `extent.left` / `extent.top` (the
// largest right and bottom edges in `extent.right` / `extent.bottom`) when the pointer
// moved by `d`: snapped so that the first control lands on the grid, then limited so no
// control leaves `bounds`.
Point moveOffset(Point d, Point first, const Rect& extent, const Bounds& bounds);

// The rectangle `r` becomes when `handle` is dragged so that its edge(s) reach `e`,
// with snapping, aspect ratio, the bounds' left and top, and the size limits.
Rect resized(const Rect& r, int handle, Point e, const SizeLimits& limits, const Bounds& bounds);

// The edge(s) a handle moves, as a point: the pointer's offset from it is kept during
// a resize so the edge does not jump at the press.
Point handleEdge(const Rect& r, int handle);

enum class Arrow { Left, Up, Right, Down };

// A keyboard move of the selection: Left takes x back to the previous multiple of 5
// (a whole step from a multiple), Right forward by x mod 5 (a whole step from a
// multiple); Up and Down likewise with y. Then limited like a drag.
Point arrowOffset(Arrow arrow, Point first, const Rect& extent, const Bounds& bounds);

// A Shift+arrow resize of one control: Left and Right step the right edge, Up and
// Down the bottom edge, like arrowOffset; the aspect ratio then derives the other
// edge and the size limits hold both.
Rect arrowResized(const Rect& r, Arrow arrow, const SizeLimits& limits);

// A new control at `p`: its top-left corner on the nearest grid point, its size the
// minimum of its kind.
Rect insertedAt(Point p, const SizeLimits& limits);

// Coordinates a layout keeps: a rectangle read from a file may hold any 32-bit values,
// and the arithmetic of moves and resizes must not overflow.
inline constexpr int COORDINATE_LIMIT = 1 << 20;
// The rectangle with every coordinate limited to +-COORDINATE_LIMIT and its right and
// bottom edges not before its left and top.
Rect saneRect(const Rect& r);

// The union of rectangles' extremes: smallest left and top, largest right and bottom.
Rect extentOf(const Rect& a, const Rect& b);

}  // namespace j4::ui::template_editor
