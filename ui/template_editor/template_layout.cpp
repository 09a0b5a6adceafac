/*
 * Keeps the edited controls as LayoutItems, each an owned clone with the page a mode control shows
 * and the indices of its selected sub-controls, beside a top-level selection of item indices and
 * one drag state. load clones and tidies the rectangles; build clones them back out. A left press
 * tries resize handles, then a mode control's tabs and sub-controls, then top-level controls or
 * empty space, and sets drag_; moveTo carries the drag on and release ends it, selecting what was
 * inserted. Delete, arrow keys and properties act on the first mode control with selected
 * sub-controls before the top-level selection. The drawing queries read the same state.
 */
#include "ui/template_editor/template_layout.h"

#include <algorithm>

#include "common/string_table.h"
#include "show/fader_control.h"
#include "show/position_control.h"
#include "show/select_control.h"
#include "ui/template_editor/mode_tabs.h"

namespace j4::ui::template_editor {

namespace {

// A mode control is accepted only when each sub-control on each page is present and of a kind that
// is not itself a mode control, so nesting stops at one level.
bool acceptedKind(const show::Control& control, bool insidePage) {
    if (!show::isControlKind(static_cast<int32_t>(control.kind()))) return false;
    if (control.kind() != show::ControlKind::Mode) return true;
    if (insidePage) return false;  // mode controls do not nest
    for (const auto& page : static_cast<const show::PagedModeControl&>(control).pages())
        for (const auto& sub : page.controls)
            if (!sub || !acceptedKind(*sub, true)) return false;
    return true;
}

// Adds the value when absent and removes it when present, so a Shift or Ctrl press flips one
// control's selection.
void toggle(std::vector<int>& list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        list.push_back(value);
    else
        list.erase(found);
}

// Takes the two corners in any order: (10,20) and (4,30) give left 4, top 20, right 10, bottom 30.
Rect normalized(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// A new mode control gets one page with the default tab text so it has a page to show and take
// sub-controls; the pointer tool creates nothing and gives null.
std::unique_ptr<show::Control> newControlFor(Tool tool) {
    switch (tool) {
        case Tool::Fader:
            return std::make_unique<show::FaderControl>();
        case Tool::Select:
            return std::make_unique<show::SelectControl>();
        case Tool::Position:
            return std::make_unique<show::PositionControl>();
        case Tool::Mode: {
            auto mode = std::make_unique<show::PagedModeControl>();
            std::vector<show::ModePage> pages(1);
            pages[0].tabText = common::stringText(common::STR_FIRST_MODE_PAGE);
            mode->setPages(std::move(pages));
            return mode;
        }
        case Tool::Pointer:
            break;
    }
    return nullptr;
}

// Builds into a local vector so that any rejected or uncloneable control leaves items_ as it was.
// The sub-controls are used without a null check because acceptedKind has already refused null
// ones.
bool TemplateLayout::load(const show::ControlList& controls) {
    std::vector<LayoutItem> items;
    items.reserve(controls.size());
    for (const auto& control : controls) {
        if (!control || !acceptedKind(*control, false)) return false;
        auto copy = control->clone();
        if (!copy) return false;
        // Rectangles from a file may hold anything; the layout works on sane ones.
        copy->setLayout(saneRect(copy->layout()));
        if (copy->kind() == show::ControlKind::Mode)
            for (const auto& page : static_cast<show::PagedModeControl&>(*copy).pages())
                for (const auto& sub : page.controls) sub->setLayout(saneRect(sub->layout()));
        items.push_back({std::move(copy), 0, {}});
    }
    items_ = std::move(items);
    selection_.clear();
    drag_ = {};
    modified_ = false;
    return true;
}

// Also all or nothing: out is assigned only when every clone succeeded.
bool TemplateLayout::build(show::ControlList& out) const {
    show::ControlList copies;
    copies.reserve(items_.size());
    for (const auto& item : items_) {
        auto copy = item.control->clone();
        if (!copy) return false;
        copies.push_back(std::move(copy));
    }
    out = std::move(copies);
    return true;
}

bool TemplateLayout::isSelected(int index) const {
    return std::find(selection_.begin(), selection_.end(), index) != selection_.end();
}

// --- mode controls' pages ---

show::PagedModeControl* TemplateLayout::modeAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    show::Control* c = items_[index].control.get();
    return c->kind() == show::ControlKind::Mode ? static_cast<show::PagedModeControl*>(c) : nullptr;
}

const std::vector<show::ModePage>* TemplateLayout::pagesOf(int index) const {
    const show::PagedModeControl* mode = modeAt(index);
    return mode ? &mode->pages() : nullptr;
}

// Null when the shown page is out of range, for instance a mode control with no pages.
const show::ControlList* TemplateLayout::shownControls(int index) const {
    const auto* pages = pagesOf(index);
    const int page = index >= 0 && index < count() ? items_[index].shownPage : -1;
    if (!pages || page < 0 || page >= static_cast<int>(pages->size())) return nullptr;
    return &(*pages)[page].controls;
}

std::vector<std::string> TemplateLayout::tabTexts(int index) const {
    std::vector<std::string> texts;
    if (const auto* pages = pagesOf(index))
        for (const auto& page : *pages) texts.push_back(page.tabText);
    return texts;
}

std::vector<Rect> TemplateLayout::tabs(int index) const {
    if (!modeAt(index)) return {};
    return tabRects(items_[index].control->layout(), tabTexts(index));
}

// The mode control's rectangle with its top moved below the tab row; an empty Rect for anything
// else.
Rect TemplateLayout::pageArea(int index) const {
    if (!modeAt(index)) return {};
    Rect r = items_[index].control->layout();
    r.top = pageAreaTop(r, tabTexts(index));
    return r;
}

Bounds TemplateLayout::pageBounds(int index) const {
    const Rect area = pageArea(index);
    return {area.left, area.top, area.right, area.bottom};
}

Bounds TemplateLayout::boundsFor(int mode) const {
    // The area has no right or bottom edge a user could reach; the limit only keeps the
    // arithmetic in range.
    return mode < 0 ? Bounds{0, 0, COORDINATE_LIMIT, COORDINATE_LIMIT} : pageBounds(mode);
}

// Selected sub-control indices refer to the shown page, so switching pages drops them; an
// out-of-range page is ignored.
void TemplateLayout::showPage(int index, int page) {
    const auto* pages = pagesOf(index);
    if (!pages || page < 0 || page >= static_cast<int>(pages->size())) return;
    items_[index].shownPage = page;
    items_[index].subSelection.clear();
}

void TemplateLayout::clearSubSelections(int except) {
    for (int i = 0; i < count(); ++i)
        if (i != except) items_[i].subSelection.clear();
}

// --- finding and moving ---

void TemplateLayout::place(show::Control& control, const Rect& rect) {
    const Rect old = control.layout();
    control.setLayout(rect);
    if (control.kind() != show::ControlKind::Mode) return;
    const Point d{rect.left - old.left, rect.top - old.top};
    if (d == Point{}) return;
    for (const auto& page : static_cast<show::PagedModeControl&>(control).pages())
        for (const auto& sub : page.controls) sub->setLayout(offset(sub->layout(), d));
}

// The lowest index containing the point wins.
std::optional<int> TemplateLayout::topLevelAt(Point p) const {
    for (int i = 0; i < count(); ++i)
        if (contains(items_[i].control->layout(), p)) return i;
    return std::nullopt;
}

std::optional<int> TemplateLayout::subControlAt(int index, Point p) const {
    const auto* controls = shownControls(index);
    if (!controls) return std::nullopt;
    for (int j = 0; j < static_cast<int>(controls->size()); ++j)
        if (contains((*controls)[j]->layout(), p)) return j;
    return std::nullopt;
}

// mode -1 gives the top-level selection; otherwise the selected sub-controls on that mode
// control's shown page, skipping indices past its end.
std::vector<show::Control*> TemplateLayout::moving(int mode) const {
    std::vector<show::Control*> out;
    if (mode < 0) {
        for (int i : selection_) out.push_back(items_[i].control.get());
        return out;
    }
    const auto* controls = shownControls(mode);
    if (!controls) return out;
    for (int j : items_[mode].subSelection)
        if (j >= 0 && j < static_cast<int>(controls->size())) out.push_back((*controls)[j].get());
    return out;
}

// Needs a non-empty list because it starts from the first control; every caller checks for that.
Rect TemplateLayout::extentOf(const std::vector<show::Control*>& controls) const {
    Rect e = controls.front()->layout();
    for (const show::Control* c : controls) e = template_editor::extentOf(e, c->layout());
    return e;
}

void TemplateLayout::moveBy(const std::vector<show::Control*>& controls, Point d) {
    for (show::Control* c : controls) place(*c, offset(c->layout(), d));
}

// A zero offset returns false without setting the modified flag, so an idle drag marks nothing.
bool TemplateLayout::moveSelection(int mode, Point d) {
    if (d == Point{}) return false;
    moveBy(moving(mode), d);
    modified_ = true;
    return true;
}

// --- pointer ---

void TemplateLayout::startResize(int mode, int handle, const Rect& r, Point p) {
    const Point edge = handleEdge(r, handle);
    drag_ = {DragState::Resizing, mode, handle, {p.x - edge.x, p.y - edge.y}, p, {}};
}

PressResult TemplateLayout::pressLeft(Point p, Modifiers modifiers) {
    drag_ = {};
    // With exactly one top-level control selected its handles come first, even where they overlap
    // another control.
    if (selection_.size() == 1) {
        const Rect& r = items_[selection_[0]].control->layout();
        if (const auto handle = handleAt(r, p)) {
            startResize(-1, *handle, r, p);
            return PressResult::Handled;
        }
    }
    // The handles of a selected sub-control may lie outside its mode control.
    for (int i = 0; i < count(); ++i) {
        const auto subs = moving(i);
        if (items_[i].subSelection.size() != 1 || subs.size() != 1) continue;
        if (const auto handle = handleAt(subs[0]->layout(), p)) {
            startResize(i, *handle, subs[0]->layout(), p);
            return PressResult::Handled;
        }
    }

    const auto hit = topLevelAt(p);
    if (!hit) {
        clearSubSelections();
        // Any other tool drops a new control at the point; Inserted makes release select it and
        // makes moveTo do nothing meanwhile.
        if (tool_ != Tool::Pointer) {
            selection_.clear();
            auto control = newControlFor(tool_);
            if (!control) return PressResult::Ignored;
            control->setLayout(insertedAt(p, limitsFor(*control)));
            items_.push_back({std::move(control), 0, {}});
            modified_ = true;
            drag_.state = DragState::Inserted;
            return PressResult::Handled;
        }
        selection_.clear();
        drag_ = {DragState::Band, -1, 0, {}, p, {}};
        return PressResult::Handled;
    }

    PressResult result = PressResult::Handled;
    // When the press went to a tab or a sub-control, the top-level selection and the other mode
    // controls' sub-selections are cleared so only this one stays selected.
    if (modePress(*hit, p, modifiers, result)) {
        selection_.clear();
        clearSubSelections(*hit);
        return result;
    }
    // Shift or Ctrl only flips the control's selection and starts no drag.
    if (modifiers.shift || modifiers.ctrl) {
        clearSubSelections();
        toggle(selection_, *hit);
        return PressResult::Handled;
    }
    // Pressing a control that is already selected keeps the whole selection, so the drag moves all
    // of it.
    if (!isSelected(*hit)) {
        clearSubSelections();
        selection_ = {*hit};
    }
    drag_ = {DragState::Moving, -1, 0, {}, p, {}};
    return PressResult::Handled;
}

// True when the press was taken by the mode control's tabs or page contents; false makes pressLeft
// treat it as a press on the mode control itself.
bool TemplateLayout::modePress(int index, Point p, Modifiers modifiers, PressResult& result) {
    if (!modeAt(index)) return false;
    LayoutItem& item = items_[index];
    const auto tabList = tabs(index);
    for (int t = 0; t < static_cast<int>(tabList.size()); ++t)
        if (contains(tabList[t], p)) {
            showPage(index, t);
            return true;
        }
    // A press in the tab row but on no tab falls through to the mode control itself.
    if (p.y < pageArea(index).top) return false;
    if (const auto sub = subControlAt(index, p)) {
        if (modifiers.shift || modifiers.ctrl) {
            toggle(item.subSelection, *sub);
            return true;
        }
        if (std::find(item.subSelection.begin(), item.subSelection.end(), *sub) ==
            item.subSelection.end())
            item.subSelection = {*sub};
        drag_ = {DragState::Moving, index, 0, {}, p, {}};
        return true;
    }
    if (tool_ == Tool::Fader || tool_ == Tool::Position || tool_ == Tool::Select)
        return insertSubControl(index, p, result);
    return false;  // the pointer or the mode tool: the mode control itself is pressed
}

// Shifts the new rectangle only up or left: with the page's right at 200 and the new right at 230
// it moves 30 left; if its left or top is then outside the page it does not fit, and the press is
// taken with NoSpace.
bool TemplateLayout::insertSubControl(int index, Point p, PressResult& result) {
    auto control = newControlFor(tool_);
    if (!control) return false;
    const Rect area = pageArea(index);
    Rect r = insertedAt(p, limitsFor(*control));
    // Shifted back inside the mode control; what then sticks out on the left or top
    // does not fit.
    r = offset(r, {std::min(area.right - r.right, 0), std::min(area.bottom - r.bottom, 0)});
    if (r.left < area.left || r.top < area.top) {
        result = PressResult::NoSpace;
        return true;
    }
    control->setLayout(r);
    show::PagedModeControl* mode = modeAt(index);
    // The pages are taken out, changed and given back with setPages.
    auto pages = mode->takePages();
    LayoutItem& item = items_[index];
    if (pages.empty()) {
        pages.emplace_back();
        pages[0].tabText = common::stringText(common::STR_FIRST_MODE_PAGE);
        item.shownPage = 0;
    }
    // The new control goes to the shown page, kept in range in case it lies past the last page.
    item.shownPage = std::clamp(item.shownPage, 0, static_cast<int>(pages.size()) - 1);
    pages[item.shownPage].controls.push_back(std::move(control));
    mode->setPages(std::move(pages));
    item.subSelection.clear();
    modified_ = true;
    drag_ = {DragState::Inserted, index, 0, {}, p, {}};
    result = PressResult::Handled;
    return true;
}

// d is the pointer's travel minus what has already been applied, and moved grows only by the step
// moveOffset allows, so a limited move does not drift: start x 50, moved 10 and pointer at 70 give
// d 10.
void TemplateLayout::moveTo(Point p) {
    switch (drag_.state) {
        case DragState::Moving: {
            const auto controls = moving(drag_.mode);
            if (controls.empty()) return;
            const Point d{p.x - (drag_.start.x + drag_.moved.x),
                          p.y - (drag_.start.y + drag_.moved.y)};
            const Rect& first = controls.front()->layout();
            const Point step =
                moveOffset(d, {first.left, first.top}, extentOf(controls), boundsFor(drag_.mode));
            if (moveSelection(drag_.mode, step)) {
                drag_.moved.x += step.x;
                drag_.moved.y += step.y;
            }
            return;
        }
        case DragState::Resizing:
            resizeTo(p);
            return;
        // The selection is rebuilt from scratch on each move, so controls the band leaves again
        // are deselected.
        case DragState::Band: {
            const Rect band = normalized(drag_.start, p);
            selection_.clear();
            for (int i = 0; i < count(); ++i)
                if (intersects(items_[i].control->layout(), band)) selection_.push_back(i);
            drag_.moved = {p.x - drag_.start.x, p.y - drag_.start.y};
            return;
        }
        case DragState::None:
        case DragState::Inserted:
            return;
    }
}

// The pointer minus keep is where the dragged edge goes; a rectangle that resized leaves unchanged
// does not set the modified flag.
void TemplateLayout::resizeTo(Point p) {
    const auto controls = drag_.mode < 0 ? moving(-1) : moving(drag_.mode);
    if (controls.size() != 1) return;
    show::Control& c = *controls[0];
    const Point e{p.x - drag_.keep.x, p.y - drag_.keep.y};
    const Rect r = resized(c.layout(), drag_.handle, e, limitsFor(c), boundsFor(drag_.mode));
    if (r == c.layout()) return;
    place(c, r);
    modified_ = true;
}

// An inserted top-level control is last in items_, and an inserted sub-control last on its shown
// page, which is what gets selected here.
void TemplateLayout::release() {
    if (drag_.state == DragState::Inserted) {
        if (drag_.mode < 0) {
            selection_ = {count() - 1};
        } else if (const auto* controls = shownControls(drag_.mode)) {
            items_[drag_.mode].subSelection = {static_cast<int>(controls->size()) - 1};
        }
    }
    drag_ = {};
}

// Starts no drag. Right-pressing a control that is already selected keeps the whole selection for
// the context menu.
void TemplateLayout::pressRight(Point p) {
    drag_ = {};
    const auto hit = topLevelAt(p);
    if (!hit) {
        selection_.clear();
        clearSubSelections();
        return;
    }
    if (modeRightPress(*hit, p)) {
        selection_.clear();
        clearSubSelections(*hit);
        return;
    }
    if (!isSelected(*hit)) {
        clearSubSelections();
        selection_ = {*hit};
    }
}

// Only a hit on a sub-control counts; tabs are not switched by a right press.
bool TemplateLayout::modeRightPress(int index, Point p) {
    if (!modeAt(index)) return false;
    const auto sub = subControlAt(index, p);
    if (!sub) return false;
    auto& selected = items_[index].subSelection;
    if (std::find(selected.begin(), selected.end(), *sub) == selected.end()) selected = {*sub};
    return true;
}

// --- keys and commands ---

bool TemplateLayout::key(Key key, bool shift) {
    for (int i = 0; i < count(); ++i)
        if (modeKey(i, key, shift)) return true;
    if (key == Key::Delete) {
        if (selection_.empty()) return false;
        deleteSelection();
        return true;
    }
    // Every key other than Delete becomes an Arrow with the same number.
    const Arrow arrow = static_cast<Arrow>(static_cast<int>(key));
    // Shift resizes only a single selected control and returns false with none or several.
    if (shift) {
        if (selection_.size() != 1) return false;
        show::Control& c = *items_[selection_[0]].control;
        place(c, arrowResized(c.layout(), arrow, limitsFor(c)));
        modified_ = true;
        return true;
    }
    const auto controls = moving(-1);
    if (controls.empty()) return false;
    const Rect& first = controls.front()->layout();
    moveSelection(-1,
                  arrowOffset(arrow, {first.left, first.top}, extentOf(controls), boundsFor(-1)));
    return true;
}

// Returns true for any key once this mode control has selected sub-controls, even when Shift with
// several of them does nothing, so the top-level selection is not touched.
bool TemplateLayout::modeKey(int index, Key key, bool shift) {
    const auto controls = moving(index);
    if (!modeAt(index) || controls.empty()) return false;
    if (key == Key::Delete) {
        deleteSubControls(index);
        return true;
    }
    const Arrow arrow = static_cast<Arrow>(static_cast<int>(key));
    if (shift) {
        if (controls.size() != 1) return true;
        show::Control& c = *controls[0];
        Rect r = arrowResized(c.layout(), arrow, limitsFor(c));
        const Rect area = pageArea(index);
        // The grown sub-control stays inside its mode control.
        r.right = std::min(r.right, area.right);
        r.bottom = std::min(r.bottom, area.bottom);
        if (r != c.layout()) {
            c.setLayout(r);
            modified_ = true;
        }
        return true;
    }
    const Rect& first = controls.front()->layout();
    moveSelection(
        index, arrowOffset(arrow, {first.left, first.top}, extentOf(controls), pageBounds(index)));
    return true;
}

void TemplateLayout::selectAll() {
    clearSubSelections();
    selection_.clear();
    for (int i = 0; i < count(); ++i) selection_.push_back(i);
}

// Selected sub-controls of the first mode control that has any are deleted instead, and the
// top-level selection is left alone.
void TemplateLayout::deleteSelection() {
    for (int i = 0; i < count(); ++i)
        if (modeAt(i) && !items_[i].subSelection.empty()) {
            deleteSubControls(i);
            return;
        }
    if (selection_.empty()) return;
    // Deleting shifts the remaining indices, so the selection is cleared rather than adjusted.
    std::vector<LayoutItem> kept;
    for (int i = 0; i < count(); ++i)
        if (!isSelected(i)) kept.push_back(std::move(items_[i]));
    items_ = std::move(kept);
    selection_.clear();
    drag_ = {};
    modified_ = true;
}

// Only the shown page loses controls; selected indices that match nothing on it are skipped.
void TemplateLayout::deleteSubControls(int index) {
    show::PagedModeControl* mode = modeAt(index);
    LayoutItem& item = items_[index];
    auto pages = mode->takePages();
    if (item.shownPage >= 0 && item.shownPage < static_cast<int>(pages.size())) {
        auto& controls = pages[item.shownPage].controls;
        show::ControlList kept;
        for (int j = 0; j < static_cast<int>(controls.size()); ++j)
            if (std::find(item.subSelection.begin(), item.subSelection.end(), j) ==
                item.subSelection.end())
                kept.push_back(std::move(controls[j]));
        controls = std::move(kept);
    }
    mode->setPages(std::move(pages));
    item.subSelection.clear();
    modified_ = true;
}

bool TemplateLayout::canDelete() const {
    if (!selection_.empty()) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [](const LayoutItem& item) { return !item.subSelection.empty(); });
}

// The first mode control with exactly one selected sub-control decides, giving null if that index
// is past the page's end; otherwise a single top-level selection is the target.
show::Control* TemplateLayout::propertiesTarget() const {
    for (int i = 0; i < count(); ++i)
        if (items_[i].subSelection.size() == 1) {
            const auto controls = moving(i);
            return controls.size() == 1 ? controls[0] : nullptr;
        }
    return selection_.size() == 1 ? items_[selection_[0]].control.get() : nullptr;
}

// The dialog may have changed a mode control's pages: with 3 pages showing page 2 and 2 pages
// left, the shown page becomes 1 and the sub-selection is cleared; with no pages left it becomes 0
// and every sub-selection is dropped.
void TemplateLayout::propertiesApplied(bool changed) {
    if (changed) modified_ = true;
    for (int i = 0; i < count(); ++i) {
        const auto* pages = pagesOf(i);
        if (!pages) continue;
        LayoutItem& item = items_[i];
        const int last = static_cast<int>(pages->size()) - 1;
        if (item.shownPage > last) {
            item.shownPage = std::max(last, 0);
            item.subSelection.clear();
        }
        const auto* controls = shownControls(i);
        const int subs = controls ? static_cast<int>(controls->size()) : 0;
        std::erase_if(item.subSelection, [subs](int j) { return j >= subs; });
    }
}

// --- drawing ---

Point TemplateLayout::contentExtent() const {
    Point e;
    for (const auto& item : items_) {
        e.x = std::max(e.x, item.control->layout().right);
        e.y = std::max(e.y, item.control->layout().bottom);
    }
    return e;
}

// Only while a band drag is on; moveTo keeps moved as the pointer's offset from the start.
std::optional<Rect> TemplateLayout::band() const {
    if (drag_.state != DragState::Band) return std::nullopt;
    return normalized(drag_.start, {drag_.start.x + drag_.moved.x, drag_.start.y + drag_.moved.y});
}

// Both the top-level selection and every mode control's selected sub-controls get handles.
std::vector<Rect> TemplateLayout::handles() const {
    std::vector<Rect> out;
    auto add = [&out](const Rect& r) {
        for (const Rect& s : handleSquares(r)) out.push_back(s);
    };
    for (int i : selection_) add(items_[i].control->layout());
    for (int i = 0; i < count(); ++i)
        for (const show::Control* c : moving(i)) add(c->layout());
    return out;
}

// HANDLE_CURSORS is indexed by handle number 0 to 7. During a resize the grabbed handle's cursor
// shows wherever the pointer is; then the handles of a single selected control or sub-control,
// then Move over anything selected, then the tool's cursor.
Cursor TemplateLayout::cursorAt(Point p) const {
    static constexpr Cursor HANDLE_CURSORS[8] = {
        Cursor::SizeDown,       Cursor::SizeVertical, Cursor::SizeUp,       Cursor::SizeHorizontal,
        Cursor::SizeHorizontal, Cursor::SizeUp,       Cursor::SizeVertical, Cursor::SizeDown};
    if (drag_.state == DragState::Resizing) return HANDLE_CURSORS[drag_.handle];
    if (drag_.state == DragState::Inserted) return Cursor::SizeDown;
    std::optional<Rect> one;
    if (selection_.size() == 1) one = items_[selection_[0]].control->layout();
    for (int i = 0; i < count() && !one; ++i) {
        const auto subs = moving(i);
        if (subs.size() == 1) one = subs[0]->layout();
    }
    if (one)
        if (const auto handle = handleAt(*one, p)) return HANDLE_CURSORS[*handle];
    for (int i : selection_)
        if (contains(items_[i].control->layout(), p)) return Cursor::Move;
    for (int i = 0; i < count(); ++i)
        for (const show::Control* c : moving(i))
            if (contains(c->layout(), p)) return Cursor::Move;
    return tool_ == Tool::Pointer ? Cursor::Arrow : Cursor::ToolCursor;
}

}  // namespace j4::ui::template_editor
