// The layout area's state machine without the toolkit: insertion, selection by press,
// toggle and band, moving and resizing by drags, keys, Select All and Delete, the
// enabling rules, and a mode control's pages and sub-controls.

#include "ui/template_editor/template_layout.h"

#include <gtest/gtest.h>

#include <limits>

#include "show/fader_control.h"
#include "show/position_control.h"
#include "show/select_control.h"
#include "ui/template_editor/tests/rect_printing.h"

namespace j4::ui::template_editor {
namespace {

// Makes a control of type C with its layout rectangle already set.
template <typename C>
std::unique_ptr<show::Control> at(const Rect& r) {
    auto c = std::make_unique<C>();
    c->setLayout(r);
    return c;
}

// A mode control at (100, 50) 300 x 250 with two pages; page 1 holds a fader.
std::unique_ptr<show::Control> modeWithFader() {
    auto mode = std::make_unique<show::PagedModeControl>();
    mode->setLayout({100, 50, 400, 300});
    std::vector<show::ModePage> pages(2);
    pages[0].tabText = "Colour";
    pages[1].tabText = "Gobo";
    pages[0].controls.push_back(at<show::FaderControl>({120, 90, 150, 230}));
    mode->setPages(std::move(pages));
    return mode;
}

// Every fixture built this way must load; a refused list fails the test here.
TemplateLayout loaded(show::ControlList controls) {
    TemplateLayout layout;
    EXPECT_TRUE(layout.load(controls));
    return layout;
}

show::ControlList list(std::unique_ptr<show::Control> a, std::unique_ptr<show::Control> b = {},
                       std::unique_ptr<show::Control> c = {}) {
    show::ControlList out;
    // Empty pointers are skipped, so one, two or three controls can be passed.
    for (auto* p : {&a, &b, &c})
        if (*p) out.push_back(std::move(*p));
    return out;
}

void drag(TemplateLayout& layout, Point from, Point to, Modifiers m = {}) {
    layout.pressLeft(from, m);
    layout.moveTo(to);
    layout.release();
}

const show::ControlList& subControls(const TemplateLayout& layout, int index, int page = 0) {
    return static_cast<const show::PagedModeControl&>(layout.control(index)).pages()[page].controls;
}

TEST(TemplateLayout, InsertsAtTheRoundedPointAndSelectsOnRelease) {
    TemplateLayout layout;
    layout.setTool(Tool::Fader);
    // The press already inserts the control, but the selection is only set when the drag ends.
    EXPECT_EQ(layout.pressLeft({12, 13}, {}), PressResult::Handled);
    EXPECT_EQ(layout.drag(), DragState::Inserted);
    EXPECT_TRUE(layout.selection().empty());
    layout.release();
    ASSERT_EQ(layout.count(), 1);
    EXPECT_EQ(layout.control(0).kind(), show::ControlKind::Fader);
    // (12, 13) rounds to the nearest multiples of 5, (10, 15); a fader is 30 by 140.
    EXPECT_EQ(layout.control(0).layout(), (Rect{10, 15, 40, 155}));
    EXPECT_EQ(layout.selection(), std::vector<int>{0});
    EXPECT_TRUE(layout.modified());

    // The tool stays: another press on the background inserts another fader.
    layout.pressLeft({200, 13}, {});
    layout.release();
    ASSERT_EQ(layout.count(), 2);
    EXPECT_EQ(layout.control(1).kind(), show::ControlKind::Fader);
    EXPECT_EQ(layout.selection(), std::vector<int>{1});

    struct Case {
        Tool tool;
        show::ControlKind kind;
        Rect rect;
    };
    // From the press (302, 2), rounded to (300, 0): a select is 70 by 20, a position pad 200 by
    // 155, a mode control 160 by 120.
    for (const Case& c : {Case{Tool::Select, show::ControlKind::Select, {300, 0, 370, 20}},
                          Case{Tool::Position, show::ControlKind::Position, {300, 0, 500, 155}},
                          Case{Tool::Mode, show::ControlKind::Mode, {300, 0, 460, 120}}}) {
        TemplateLayout one;
        one.setTool(c.tool);
        one.pressLeft({302, 2}, {});
        one.release();
        ASSERT_EQ(one.count(), 1);
        EXPECT_EQ(one.control(0).kind(), c.kind);
        EXPECT_EQ(one.control(0).layout(), c.rect) << static_cast<int>(c.tool);
    }
    TemplateLayout mode;
    mode.setTool(Tool::Mode);
    // A new mode control starts with a single page with a default tab text.
    mode.pressLeft({0, 0}, {});
    const auto& pages = static_cast<const show::PagedModeControl&>(mode.control(0)).pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].tabText, "Page 1");
}

TEST(TemplateLayout, DraggingTwoControlsSnapsTheFirstSelected) {
    auto layout = loaded(list(at<show::FaderControl>({10, 15, 40, 155}),
                              at<show::SelectControl>({100, 32, 170, 52})));
    layout.pressLeft({20, 20}, {});
    layout.release();
    layout.pressLeft({110, 40}, {.shift = true});
    layout.release();
    EXPECT_EQ(layout.selection(), (std::vector<int>{0, 1}));
    // Selecting by press and shift-press changes no control, so the layout stays unmodified.
    EXPECT_FALSE(layout.modified());

    // The first selected control snaps: (10, 15) plus (+3, +1) is (13, 16), rounded to (15, 15),
    // and the same (+5, 0) moves the select from 100 to 105.
    drag(layout, {20, 20}, {23, 21});
    EXPECT_EQ(layout.control(0).layout(), (Rect{15, 15, 45, 155}));
    EXPECT_EQ(layout.control(1).layout(), (Rect{105, 32, 175, 52}));
    EXPECT_TRUE(layout.modified());

    // Far to the left the leftmost stops at 0 and the other keeps its distance.
    drag(layout, {20, 20}, {-500, 20});
    EXPECT_EQ(layout.control(0).layout().left, 0);
    EXPECT_EQ(layout.control(1).layout().left, 90);

    // Ctrl toggles the second out again; a press on it alone selects only it.
    layout.pressLeft({100, 40}, {.ctrl = true});
    EXPECT_EQ(layout.selection(), std::vector<int>{0});
    layout.pressLeft({100, 40}, {});
    EXPECT_EQ(layout.selection(), std::vector<int>{1});
}

TEST(TemplateLayout, ArrowKeysMoveFromOffGridPositions) {
    struct Case {
        std::vector<Key> keys;
        int x;
    };
    for (const Case& c : {Case{{Key::Left}, 5}, Case{{Key::Left, Key::Right}, 10},
                          Case{{Key::Right}, 9}, Case{{Key::Left, Key::Left, Key::Left}, 0}}) {
        auto layout = loaded(list(at<show::FaderControl>({7, 15, 37, 155})));
        // A key with nothing selected is not taken, so it can reach other handlers.
        EXPECT_FALSE(layout.key(Key::Left, false)) << "nothing selected";
        layout.selectAll();
        for (Key k : c.keys) EXPECT_TRUE(layout.key(k, false));
        EXPECT_EQ(layout.control(0).layout().left, c.x);
        EXPECT_EQ(width(layout.control(0).layout()), 30);
    }
    auto layout = loaded(list(at<show::FaderControl>({7, 15, 37, 155})));
    layout.selectAll();
    // With the second argument true, Down grows the bottom edge by 5 instead of moving the
    // control.
    EXPECT_TRUE(layout.key(Key::Down, true));
    EXPECT_EQ(layout.control(0).layout(), (Rect{7, 15, 37, 160}));
}

TEST(TemplateLayout, HandlesReactOnlyWithOneSelectedControl) {
    auto layout = loaded(list(at<show::FaderControl>({10, 15, 40, 155}),
                              at<show::FaderControl>({100, 15, 130, 155})));
    layout.selectAll();
    // Properties needs exactly one selected control, while Delete accepts any number.
    EXPECT_FALSE(layout.canShowProperties());
    EXPECT_TRUE(layout.canDelete());
    // With two selected, the bottom-right handle's place is background: a band starts.
    layout.pressLeft({43, 158}, {});
    EXPECT_EQ(layout.drag(), DragState::Band);
    layout.release();

    layout.pressLeft({20, 20}, {});
    layout.release();
    EXPECT_EQ(layout.propertiesTarget(), &layout.control(0));
    EXPECT_EQ(layout.cursorAt({43, 158}), Cursor::SizeDown);
    EXPECT_EQ(layout.cursorAt({25, 10}), Cursor::SizeVertical);
    EXPECT_EQ(layout.cursorAt({20, 20}), Cursor::Move);
    EXPECT_EQ(layout.cursorAt({300, 300}), Cursor::Arrow);
    layout.pressLeft({43, 158}, {});  // bottom-right handle, 2 pixels past the corner
    EXPECT_EQ(layout.drag(), DragState::Resizing);
    // The press was 3 past the corner at (40, 155); the same offset comes off the release point,
    // so (73, 303) puts the corner at (70, 300).
    layout.moveTo({73, 303});
    layout.release();
    EXPECT_EQ(layout.control(0).layout(), (Rect{10, 15, 70, 300}));
    EXPECT_TRUE(layout.modified());
}

TEST(TemplateLayout, BandSelectsWhatItTouches) {
    auto layout = loaded(list(at<show::FaderControl>({10, 15, 40, 155}),
                              at<show::FaderControl>({100, 15, 130, 155}),
                              at<show::FaderControl>({200, 15, 230, 155})));
    layout.pressLeft({5, 300}, {});
    layout.moveTo({105, 150});
    ASSERT_TRUE(layout.band());
    // The band is normalized from its two corners; it reaches the faders at 10 and 100 but not the
    // one at 200.
    EXPECT_EQ(*layout.band(), (Rect{5, 150, 105, 300}));
    // The selection follows the band while it is dragged, before any release.
    EXPECT_EQ(layout.selection(), (std::vector<int>{0, 1}));
    layout.release();
    EXPECT_FALSE(layout.band());
    EXPECT_FALSE(layout.modified());
}

TEST(TemplateLayout, SelectAllAndDeleteLeaveAnEmptyModifiedArea) {
    auto layout = loaded(list(at<show::FaderControl>({10, 15, 40, 155}), modeWithFader()));
    EXPECT_TRUE(layout.canSelectAll());
    EXPECT_FALSE(layout.canDelete());
    layout.selectAll();
    // Selecting does not mark the layout changed; only the Delete key below does.
    EXPECT_FALSE(layout.modified());
    EXPECT_TRUE(layout.key(Key::Delete, false));
    EXPECT_EQ(layout.count(), 0);
    EXPECT_FALSE(layout.canSelectAll());
    EXPECT_FALSE(layout.canDelete());
    EXPECT_TRUE(layout.modified());
    // An empty layout has no content extent.
    EXPECT_EQ(layout.contentExtent(), (Point{0, 0}));
}

TEST(TemplateLayout, ModeControlKeepsItsSubControlsInsideAndCarriesThem) {
    auto layout = loaded(list(modeWithFader()));
    // Select the mode control itself on its page background.
    layout.pressLeft({300, 200}, {});
    layout.release();
    ASSERT_EQ(layout.selection(), std::vector<int>{0});
    const SizeLimits limits = limitsFor(layout.control(0));
    EXPECT_EQ(limits.minWidth, 160);
    // The limits are the larger of the mode control's own minimum and what its sub-controls need.
    EXPECT_EQ(limits.minHeight, 180);  // the fader's bottom 230 is 180 below the top

    // The top edge cannot come down past the fader's need.
    const auto top = handleSquares(layout.control(0).layout())[1];
    // Handle 1 is the top edge; dragging it down 200 stops where 180 pixels remain, at 300 - 180 =
    // 120.
    drag(layout, {top.left + 1, top.top + 1}, {top.left + 1, top.top + 200});
    EXPECT_EQ(layout.control(0).layout(), (Rect{100, 120, 400, 300}));
    // The fader is carried down by the same 70 the top edge moved, from 90 to 160.
    EXPECT_EQ(subControls(layout, 0)[0]->layout(), (Rect{120, 160, 150, 300}));

    // The left edge moves the sub-controls with it.
    const auto left = handleSquares(layout.control(0).layout())[3];
    // Handle 3 is the left edge; moving it 40 right shifts the fader from 120 to 160 as well.
    drag(layout, {left.left + 1, left.top + 1}, {left.left + 1 + 40, left.top + 1});
    EXPECT_EQ(layout.control(0).layout(), (Rect{140, 120, 400, 300}));
    EXPECT_EQ(subControls(layout, 0)[0]->layout(), (Rect{160, 160, 190, 300}));

    // Moving the mode control takes them along too.
    layout.key(Key::Left, false);
    // One Left press moves the mode control and its fader by 5 together.
    EXPECT_EQ(layout.control(0).layout().left, 135);
    EXPECT_EQ(subControls(layout, 0)[0]->layout().left, 155);
}

TEST(TemplateLayout, ModeControlEditsTheSubControlsOfItsShownPage) {
    auto layout = loaded(list(modeWithFader()));
    const Rect area = layout.pageArea(0);
    // The page area starts 20 below the mode control's top, below the tab strip.
    EXPECT_EQ(area.top, 50 + 20);

    // A press on the sub-control selects it (not the mode control) and drags it; the
    // page keeps it inside.
    layout.pressLeft({130, 100}, {});
    EXPECT_TRUE(layout.selection().empty());
    EXPECT_EQ(layout.item(0).subSelection, std::vector<int>{0});
    layout.moveTo({130, -500});
    layout.release();
    // The page keeps its sub-control inside: the drag far up stops at the page area's top.
    EXPECT_EQ(subControls(layout, 0)[0]->layout().top, area.top);
    EXPECT_TRUE(layout.canDelete());
    EXPECT_TRUE(layout.canShowProperties());
    EXPECT_EQ(layout.propertiesTarget(), subControls(layout, 0)[0].get());

    // Arrow keys go to the sub-selection first.
    const Rect before = layout.control(0).layout();
    EXPECT_TRUE(layout.key(Key::Right, false));
    // The key moves the sub-selected fader from 120 to 125 while the mode control stays put.
    EXPECT_EQ(subControls(layout, 0)[0]->layout().left, 125);
    EXPECT_EQ(layout.control(0).layout(), before);

    // Inserting with the select tool near the bottom-right corner shifts it inside.
    layout.setTool(Tool::Select);
    EXPECT_EQ(layout.pressLeft({392, 293}, {}), PressResult::Handled);
    layout.release();
    ASSERT_EQ(subControls(layout, 0).size(), 2u);
    // The press (392, 293) rounds to (390, 295); a 70 by 20 select there would pass the mode
    // control's right edge 400 and bottom 300, so it is shifted to end there.
    EXPECT_EQ(subControls(layout, 0)[1]->layout(), (Rect{330, 280, 400, 300}));
    EXPECT_EQ(layout.item(0).subSelection, std::vector<int>{1});

    // A position pad does not fit in 300 x 230: message 541, nothing inserted.
    layout.setTool(Tool::Position);
    // Delete removes the sub-selected select, leaving the page with its fader.
    layout.key(Key::Delete, false);
    ASSERT_EQ(subControls(layout, 0).size(), 1u);
    auto small = loaded(list(modeWithFader()));
    small.setTool(Tool::Position);
    EXPECT_EQ(small.pressLeft({300, 200}, {}), PressResult::Handled);
    ASSERT_EQ(subControls(small, 0).size(), 2u);
    auto mode = std::make_unique<show::PagedModeControl>();
    mode->setLayout({0, 0, 160, 120});
    std::vector<show::ModePage> pages(1);
    mode->setPages(std::move(pages));
    auto tight = loaded(list(std::move(mode)));
    tight.setTool(Tool::Position);
    // A 160 by 120 mode control's page is narrower than the 200-wide pad, so the press reports
    // NoSpace, inserts nothing and leaves the layout unmodified.
    EXPECT_EQ(tight.pressLeft({50, 50}, {}), PressResult::NoSpace);
    EXPECT_TRUE(subControls(tight, 0).empty());
    EXPECT_FALSE(tight.modified());

    // The mode tool does not nest: the press selects the mode control itself.
    layout.setTool(Tool::Mode);
    layout.pressLeft({300, 150}, {});
    layout.release();
    EXPECT_EQ(layout.selection(), std::vector<int>{0});
    // Selecting the mode control itself clears any sub-selection it had.
    EXPECT_TRUE(layout.item(0).subSelection.empty());

    // A tab shows its page and clears the sub-selection.
    layout.setTool(Tool::Pointer);
    layout.pressLeft({130, 100}, {});
    layout.release();
    const auto tabs = layout.tabs(0);
    ASSERT_EQ(tabs.size(), 2u);
    layout.pressLeft({tabs[1].left + 2, tabs[1].top + 2}, {});
    layout.release();
    EXPECT_EQ(layout.item(0).shownPage, 1);
    // Showing another page clears the sub-selection, and with nothing selected Delete is grayed.
    EXPECT_TRUE(layout.item(0).subSelection.empty());
    EXPECT_FALSE(layout.canDelete());
}

TEST(TemplateLayout, RectanglesFromAFileAreMadeSaneBeforeAnyArithmetic) {
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    auto mode = modeWithFader();
    auto pages = static_cast<show::PagedModeControl&>(*mode).takePages();
    pages[0].controls[0]->setLayout({MAX, MAX, MIN, MIN});
    static_cast<show::PagedModeControl&>(*mode).setPages(std::move(pages));
    auto layout = loaded(list(at<show::FaderControl>({MIN, MIN, MAX, MAX}), std::move(mode)));
    // Loading clamps each coordinate to plus or minus COORDINATE_LIMIT before any sum is formed.
    EXPECT_EQ(layout.control(0).layout(),
              (Rect{-COORDINATE_LIMIT, -COORDINATE_LIMIT, COORDINATE_LIMIT, COORDINATE_LIMIT}));
    // The inverted sub-control rectangle clamps every side to the limit, leaving it empty.
    EXPECT_EQ(subControls(layout, 1)[0]->layout(),
              (Rect{COORDINATE_LIMIT, COORDINATE_LIMIT, COORDINATE_LIMIT, COORDINATE_LIMIT}));
    // Moves, resizes and keys stay defined (and bring the control back into the area).
    layout.selectAll();
    // With the first rectangle spanning the whole limited range, keys and drags must still give
    // defined positions inside the area.
    EXPECT_TRUE(layout.key(Key::Right, false));
    layout.pressLeft({10, 10}, {});
    layout.moveTo({MAX / 2, MAX / 2});
    layout.release();
    EXPECT_GE(layout.control(0).layout().left, 0);
    EXPECT_GE(layout.control(0).layout().top, 0);
    EXPECT_LE(layout.control(1).layout().right, 2 * COORDINATE_LIMIT);
    EXPECT_GT(layout.contentExtent().x, 0);
}

TEST(TemplateLayout, RefusesNestedModeControlsAndKeepsWhatItHad) {
    auto layout = loaded(list(at<show::FaderControl>({10, 15, 40, 155})));
    auto outer = std::make_unique<show::PagedModeControl>();
    std::vector<show::ModePage> pages(1);
    pages[0].controls.push_back(modeWithFader());
    outer->setPages(std::move(pages));
    // The nested mode control is refused as a whole and the fader loaded before stays.
    EXPECT_FALSE(layout.load(list(std::move(outer))));
    ASSERT_EQ(layout.count(), 1);
    EXPECT_EQ(layout.control(0).kind(), show::ControlKind::Fader);

    show::ControlList built;
    ASSERT_TRUE(layout.build(built));
    ASSERT_EQ(built.size(), 1u);
    // build hands out copies, not the layout's own controls.
    EXPECT_NE(built[0].get(), &layout.control(0));
    EXPECT_EQ(built[0]->layout(), (Rect{10, 15, 40, 155}));
}

}  // namespace
}  // namespace j4::ui::template_editor
