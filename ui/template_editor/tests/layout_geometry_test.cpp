// The layout area's grid arithmetic: snapping, the kinds' size limits, the handles and
// their hit areas, moving with snapping and clamping, resizing by handles (with the
// aspect ratio of the position pads), keyboard moves and resizes, insertion.

#include "ui/template_editor/layout_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"
#include "ui/template_editor/tests/rect_printing.h"

namespace j4::ui::template_editor {
namespace {

// snapToGrid rounds to the nearest multiple of 5 and is symmetric about zero: 3 goes up to 5 as -3
// goes down to -5, and 1002 falls back to 1000.
TEST(LayoutGeometry, SnapsToTheNearestGridPoint) {
    struct Case {
        int value, snapped;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 5}, Case{12, 10}, Case{13, 15},
                          Case{-2, 0}, Case{-3, -5}, Case{-7, -5}, Case{-8, -10}, Case{1002, 1000}})
        EXPECT_EQ(snapToGrid(c.value), c.snapped) << c.value;
}

TEST(LayoutGeometry, LimitsOfEachKind) {
    show::PositionControl pad, square;
    square.setPadStyle(false);
    show::FaderControl fader;
    show::SelectControl select;
    show::PagedModeControl empty;
    struct Case {
        const show::Control* control;
        SizeLimits limits;
    };
    // Each SizeLimits reads minimum width, minimum height, maximum width, maximum height, then the
    // width-to-height ratio, with 0.0 for no fixed ratio. The square style gets ratio 1 and
    // smaller limits than the pad.
    for (const Case& c :
         {Case{&fader, {30, 140, 140, 600, 0.0}}, Case{&select, {70, 20, 600, 40, 0.0}},
          Case{&pad, {200, 155, 800, 623, 77.0 / 60.0}}, Case{&square, {150, 150, 600, 600, 1.0}},
          Case{&empty, {160, 120, 1200, 800, 0.0}}})
        EXPECT_EQ(limitsFor(*c.control), c.limits) << static_cast<int>(c.control->kind());
    // The heights are the widths divided by the ratio, truncated.
    EXPECT_EQ(static_cast<int>(200 / (77.0 / 60.0)), 155);
    // For example, 800 / (77 / 60) is about 623.4, which is kept as 623.
    EXPECT_EQ(static_cast<int>(800 / (77.0 / 60.0)), 623);
}

// The mode's minimum is the farthest sub-control edge measured from the mode's own top-left, taken
// over all pages. The select's right edge on page two gives the width and the fader's bottom on
// page one gives the height, while the maximum width stays the empty mode's 1200.
TEST(LayoutGeometry, ModeMinimumHoldsEverySubControlOfEveryPage) {
    show::PagedModeControl mode;
    mode.setLayout({100, 50, 400, 300});
    std::vector<show::ModePage> pages(2);
    auto a = std::make_unique<show::FaderControl>();
    a->setLayout({110, 80, 140, 220});  // bottom 220: 170 below the top
    auto b = std::make_unique<show::SelectControl>();
    b->setLayout({200, 90, 310, 110});  // right 310: 210 from the left
    pages[0].controls.push_back(std::move(a));
    pages[1].controls.push_back(std::move(b));
    mode.setPages(std::move(pages));
    const SizeLimits limits = limitsFor(mode);
    EXPECT_EQ(limits.minWidth, 210);
    EXPECT_EQ(limits.minHeight, 170);
    EXPECT_EQ(limits.maxWidth, 1200);
}

TEST(LayoutGeometry, HandlesAndTheirHitAreas) {
    const Rect r{10, 15, 40, 155};  // mx = 10 + 15 - 3 = 22, my = 15 + 70 - 3 = 82
    const auto squares = handleSquares(r);
    // Handles run row by row: 0 to 2 along the top, 3 and 4 at the middles of the sides, and 5 to
    // 7 along the bottom. Each 6-pixel square lies just outside the rectangle.
    const Rect expected[8] = {{2, 8, 8, 14},      {22, 8, 28, 14},   {41, 8, 47, 14},
                              {2, 82, 8, 88},     {41, 82, 47, 88},  {2, 156, 8, 162},
                              {22, 156, 28, 162}, {41, 156, 47, 162}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(squares[i], expected[i]) << i;

    struct Case {
        Point p;
        std::optional<int> handle;
    };
    // Hit areas reach one pixel beyond a square's left and top and include its right and bottom
    // edges. So (1,7) and (8,14) hit handle 0, (9,14) and (48,8) hit nothing, and the rectangle's
    // middle (25,85) is no handle.
    for (const Case& c :
         {Case{{1, 7}, 0}, Case{{8, 14}, 0}, Case{{9, 14}, std::nullopt}, Case{{25, 10}, 1},
          Case{{47, 8}, 2}, Case{{48, 8}, std::nullopt}, Case{{5, 85}, 3}, Case{{44, 85}, 4},
          Case{{5, 160}, 5}, Case{{25, 162}, 6}, Case{{47, 162}, 7}, Case{{25, 85}, std::nullopt}})
        EXPECT_EQ(handleAt(r, c.p), c.handle) << c.p.x << "," << c.p.y;
}

TEST(LayoutGeometry, MovesSnapTheFirstControlAndStayInsideTheBounds) {
    struct Case {
        const char* what;
        Point d, first;
        Rect extent;
        Bounds bounds;
        Point expected;
    };
    const Bounds area{};
    const Bounds page{100, 70, 400, 300};
    // Against the page bounds, which run from (100,70) to (400,300), the extent's right edge 150
    // may move by at most 250 and its bottom 230 by at most 70. Its top 90 stops at 70, which is
    // 20 up.
    for (const Case& c : {
             // The offset is chosen so that the first control lands on the grid, while the extent
             // of everything moved is what gets clamped. For example, (10,15) + (3,1) is (13,16),
             // which snaps to (15,15), so the offset is (5,0).
             Case{"+3,+1 from (10,15) lands on (15,15)",
                  {3, 1},
                  {10, 15},
                  {10, 15, 300, 200},
                  area,
                  {5, 0}},
             Case{"+2,+2 stays", {2, 2}, {10, 15}, {10, 15, 40, 155}, area, {0, 0}},
             Case{"off grid snaps back", {0, 0}, {7, 13}, {7, 13, 37, 153}, area, {-2, 2}},
             Case{"far left stops at 0", {-300, 0}, {40, 15}, {20, 15, 200, 155}, area, {-20, 0}},
             Case{"far up stops at 0", {0, -99}, {40, 15}, {20, 15, 200, 155}, area, {0, -15}},
             Case{"page: left edge", {-50, 0}, {120, 90}, {120, 90, 150, 230}, page, {-20, 0}},
             Case{"page: right edge", {300, 0}, {120, 90}, {120, 90, 150, 230}, page, {250, 0}},
             Case{"page: bottom edge", {0, 300}, {120, 90}, {120, 90, 150, 230}, page, {0, 70}},
             Case{"page: top below the tabs",
                  {0, -300},
                  {120, 90},
                  {120, 90, 150, 230},
                  page,
                  {0, -20}},
         })
        EXPECT_EQ(moveOffset(c.d, c.first, c.extent, c.bounds), c.expected) << c.what;
}

TEST(LayoutGeometry, ResizesFreeControlsOnTheGridWithinTheirLimits) {
    const SizeLimits fader{30, 140, 140, 600, 0.0};
    const Rect r{10, 15, 40, 155};
    struct Case {
        const char* what;
        int handle;
        Point e;
        Rect expected;
    };
    for (const Case& c : {
             // The handle's edges follow the pointer e, snapped to the grid, and the limits are
             // kept by moving that same edge back. A right edge dragged to 20 would leave width
             // 10, below 30, so it stays at 10 + 30 = 40; dragged to 400 it stops at 10 + 140 =
             // 150. A top or left edge stops at the area's edge 0 before any maximum applies.
             Case{"right edge snaps", 4, {72, 0}, {10, 15, 70, 155}},
             Case{"right edge not below the minimum width", 4, {20, 0}, {10, 15, 40, 155}},
             Case{"right edge not beyond the maximum width", 4, {400, 0}, {10, 15, 150, 155}},
             Case{"left edge keeps the right", 3, {-13, 0}, {0, 15, 40, 155}},
             Case{"left edge minimum moves the left", 3, {33, 0}, {10, 15, 40, 155}},
             Case{"bottom edge snaps", 6, {0, 203}, {10, 15, 40, 205}},
             Case{"top edge stops at 0", 1, {0, -40}, {10, 0, 40, 155}},
             Case{"top edge max moves the top", 1, {0, -900}, {10, 0, 40, 155}},
             Case{"bottom-right corner snaps both", 7, {61, 302}, {10, 15, 60, 300}},
             Case{"top-left corner", 0, {3, 8}, {5, 10, 40, 155}},
             Case{"bottom-left corner at the minimum", 5, {30, 100}, {10, 15, 40, 155}},
         })
        EXPECT_EQ(resized(r, c.handle, c.e, fader, {}), c.expected) << c.what;
}

// Corner drags of a pad keep the ratio within 0.02 and the size within the pad's limits wherever
// the pointer goes, including (0,0) and (2000,2000). The bottom edge is checked against the grid
// only while the width lies strictly between the limits.
TEST(LayoutGeometry, PadStyleCornersKeepTheirAspectRatioAndLimits) {
    show::PositionControl pad;
    const SizeLimits limits = limitsFor(pad);
    const Rect r{10, 15, 210, 170};
    for (const Point e :
         {Point{211, 171}, Point{300, 180}, Point{260, 400}, Point{500, 390}, Point{2000, 2000},
          Point{0, 0}, Point{100, 900}, Point{777, 432}, Point{215, 175}, Point{350, 280}}) {
        const Rect n = resized(r, 7, e, limits, {});
        EXPECT_EQ(n.left, 10);
        EXPECT_EQ(n.top, 15);
        EXPECT_GE(width(n), 200) << e.x << "," << e.y;
        EXPECT_GE(height(n), 155) << e.x << "," << e.y;
        EXPECT_LE(width(n), 800) << e.x << "," << e.y;
        EXPECT_LE(height(n), 623) << e.x << "," << e.y;
        EXPECT_NEAR(static_cast<double>(width(n)) / height(n), 77.0 / 60.0, 0.02)
            << e.x << "," << e.y;
        if (width(n) > 200 && width(n) < 800) {
            EXPECT_EQ(n.bottom % 5, 0) << e.x << "," << e.y;
        }
    }
    // Along the diagonal the corner follows the pointer.
    EXPECT_EQ(resized(r, 7, {10 + 385, 15 + 300}, limits, {}), (Rect{10, 15, 395, 315}));
    // The top-left corner stops at the area's edges, the other edge following the ratio.
    const Rect moved = resized({100, 100, 300, 255}, 0, {-400, -400}, limits, {});
    // The dragged top-left corner stops with its left at 0, while the opposite corner (300,255)
    // stays put.
    EXPECT_EQ(moved.left, 0);
    EXPECT_GE(moved.top, 0);
    EXPECT_EQ(moved.right, 300);
    EXPECT_EQ(moved.bottom, 255);
    EXPECT_NEAR(static_cast<double>(width(moved)) / height(moved), 77.0 / 60.0, 0.02);
    // A side handle derives the other edge from the ratio.
    EXPECT_EQ(resized(r, 4, {312, 0}, limits, {}), (Rect{10, 15, 310, 15 + 234}));
}

// arrowOffset returns the offset for one arrow key. From a control already on the grid at x = 5,
// each key moves a full grid step of 5.
TEST(LayoutGeometry, ArrowKeysStepToTheGrid) {
    struct Case {
        Arrow arrow;
        Point first, expected;
    };
    const Rect extent{7, 13, 37, 153};
    for (const Case& c : {Case{Arrow::Left, {7, 13}, {-2, 0}}, Case{Arrow::Right, {7, 13}, {2, 0}},
                          Case{Arrow::Left, {5, 13}, {-5, 0}}, Case{Arrow::Right, {5, 13}, {5, 0}},
                          Case{Arrow::Up, {7, 13}, {0, -3}}, Case{Arrow::Down, {7, 13}, {0, 3}},
                          Case{Arrow::Down, {7, 15}, {0, 5}}})
        EXPECT_EQ(arrowOffset(c.arrow, c.first, {c.first.x, c.first.y, 300, 300}, {}), c.expected)
            << static_cast<int>(c.arrow) << " " << c.first.x << "," << c.first.y;
    // At the edge nothing moves further.
    EXPECT_EQ(arrowOffset(Arrow::Left, {0, 0}, {0, 0, 30, 140}, {}), (Point{0, 0}));
    EXPECT_EQ(arrowOffset(Arrow::Up, {7, 13}, extent, {}), (Point{0, -3}));
}

// arrowResized moves only the right edge for Left and Right and only the bottom edge for Up and
// Down, within the limits; a fader at its minimum width of 30 does not shrink. For the pad the
// other edge follows the ratio, rounded: width 205 gives height 205 × 60 / 77 ≈ 159.7, so 160, and
// height 160 gives width 160 × 77 / 60 ≈ 205.3, so 205.
TEST(LayoutGeometry, ShiftArrowsResizeFromTheRightAndBottom) {
    const SizeLimits fader{30, 140, 140, 600, 0.0};
    show::PositionControl pad;
    struct Case {
        Rect r;
        Arrow arrow;
        SizeLimits limits;
        Rect expected;
    };
    for (const Case& c : {
             Case{{10, 15, 43, 155}, Arrow::Left, fader, {10, 15, 40, 155}},
             Case{{10, 15, 43, 155}, Arrow::Right, fader, {10, 15, 46, 155}},
             Case{{10, 15, 40, 155}, Arrow::Left, fader, {10, 15, 40, 155}},  // minimum
             Case{{10, 15, 40, 155}, Arrow::Down, fader, {10, 15, 40, 160}},
             Case{{10, 15, 40, 160}, Arrow::Up, fader, {10, 15, 40, 155}},
             Case{{10, 15, 210, 170}, Arrow::Right, limitsFor(pad), {10, 15, 215, 15 + 160}},
             Case{{10, 15, 210, 170}, Arrow::Down, limitsFor(pad), {10, 15, 10 + 205, 175}},
         })
        EXPECT_EQ(arrowResized(c.r, c.arrow, c.limits), c.expected) << c.r;
}

// insertedAt snaps the point, so (12,13) becomes (10,15), and gives the new control the minimum
// size of its limits, which is 30 by 140 for the fader.
TEST(LayoutGeometry, InsertionStartsOnTheRoundedPoint) {
    EXPECT_EQ(insertedAt({12, 13}, {30, 140, 140, 600, 0.0}), (Rect{10, 15, 40, 155}));
    EXPECT_EQ(insertedAt({0, 2}, {70, 20, 600, 40, 0.0}), (Rect{0, 0, 70, 20}));
}

}  // namespace
}  // namespace j4::ui::template_editor
