#pragma once
// The Template Editor's layout area without a toolkit: the working copy of a
// Template's controls, the selection, the tool, and what presses, drags, releases and
// keys do to them: inserting at the rounded press point, selecting (alone, toggled or
// by a band), moving on the 5-pixel grid, resizing by the eight handles within each
// kind's limits and aspect ratio, arrow-key moves and Shift+arrow resizes, Select All
// and Delete. A mode control edits the sub-controls of the page it shows with the same
// rules inside its own rectangle (its "sub-selection"); mode controls do not nest.
//
// Every change of a control sets `modified`; selection, tool and scrolling do not.
// The widget converts its pointer to content coordinates (pointer + scroll position),
// calls these operations, and redraws from what it reads back.
//
// Thread: the user-interface thread (no locks; the controls are the editor's own
// copies, never a Device's).
//
// Failure: load() refuses a list with a control of an unknown kind or a mode control
// inside a mode page, and leaves the layout unchanged. Operations on indexes out of
// range do nothing.

#include <memory>
#include <optional>
#include <vector>

#include "show/control.h"
#include "show/paged_mode_control.h"
#include "ui/template_editor/layout_geometry.h"

namespace j4::ui::template_editor {

// The tool strip's tools, numbered as the layout area stores them.
enum class Tool { Pointer = 0, Position = 1, Fader = 2, Select = 3, Mode = 4 };
enum class DragState { None = 0, Moving = 1, Resizing = 2, Inserted = 3, Band = 4 };
enum class Key { Left, Up, Right, Down, Delete };

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
};

// The pointer's shape over the layout area.
enum class Cursor {
    Arrow,
    SizeDown,  // diagonal: handles 0 and 7, and the press of an inserting tool
    SizeVertical,
    SizeUp,  // diagonal: handles 2 and 5
    SizeHorizontal,
    Move,
    ToolCursor,  // the insertion cursor of the current tool
};

enum class PressResult {
    Ignored,  // nothing under the press that reacts
    Handled,
    NoSpace,  // a sub-control does not fit in the mode control: message 541
};

// One top-level control and, for a mode control, which page it shows and which of
// that page's sub-controls are selected (in the order they were selected).
struct LayoutItem {
    std::unique_ptr<show::Control> control;
    int shownPage = 0;
    std::vector<int> subSelection;
};

class TemplateLayout {
  public:
    // Takes copies of `controls` in order; clears selection, drag and modified.
    [[nodiscard]] bool load(const show::ControlList& controls);
    // Copies of the controls in list order (false when a copy failed).
    [[nodiscard]] bool build(show::ControlList& out) const;

    int count() const { return static_cast<int>(items_.size()); }
    const show::Control& control(int index) const { return *items_.at(index).control; }
    const LayoutItem& item(int index) const { return items_.at(index); }
    const std::vector<int>& selection() const { return selection_; }
    bool isSelected(int index) const;

    Tool tool() const { return tool_; }
    void setTool(Tool tool) { tool_ = tool; }
    DragState drag() const { return drag_.state; }
    bool modified() const { return modified_; }
    void setModified() { modified_ = true; }
    void clearModified() { modified_ = false; }

    // --- pointer (content coordinates) ---
    PressResult pressLeft(Point p, Modifiers modifiers);
    void moveTo(Point p);
    void release();
    // The system took the pointer away: the drag ends where it is.
    void cancelDrag() { drag_ = {}; }
    void pressRight(Point p);

    // --- keys and commands ---
    // True when the key did something (or was taken by a mode control).
    bool key(Key key, bool shift);
    void selectAll();
    // Deletes the sub-controls of the mode control with a sub-selection, else the
    // selected controls.
    void deleteSelection();
    bool canDelete() const;
    bool canSelectAll() const { return !items_.empty(); }
    bool canShowProperties() const { return propertiesTarget() != nullptr; }
    // The one selected sub-control, else the one selected control; null otherwise.
    show::Control* propertiesTarget() const;
    // After the properties dialog of propertiesTarget(): `changed` sets modified; a
    // mode control whose pages changed keeps showing its page (or its last one).
    void propertiesApplied(bool changed);

    // Shows another page of a mode control (clears its sub-selection).
    void showPage(int index, int page);

    // --- what the widget draws ---
    // Largest right and bottom edge of the top-level controls.
    Point contentExtent() const;
    std::optional<Rect> band() const;
    // The handle squares of every selected control and every selected sub-control.
    std::vector<Rect> handles() const;
    Cursor cursorAt(Point p) const;
    // The tabs and the page area of a mode control (empty for other kinds).
    std::vector<Rect> tabs(int index) const;
    Rect pageArea(int index) const;

  private:
    struct Drag {
        DragState state = DragState::None;
        int mode = -1;  // the mode control whose sub-controls are dragged; -1: top level
        int handle = 0;
        Point keep;  // resizing: pointer minus the edge it moves
        Point start;
        Point moved;
    };

    show::PagedModeControl* modeAt(int index) const;
    const std::vector<show::ModePage>* pagesOf(int index) const;
    // The sub-controls of the page a mode control shows (null when it has none).
    const show::ControlList* shownControls(int index) const;
    std::vector<std::string> tabTexts(int index) const;
    Bounds pageBounds(int index) const;

    void clearSubSelections(int except = -1);
    // Gives a control its new rectangle; a mode control takes its sub-controls along.
    void place(show::Control& control, const Rect& rect);
    std::optional<int> topLevelAt(Point p) const;
    std::optional<int> subControlAt(int index, Point p) const;

    // The controls a move or key acts on: the selection, or a mode control's
    // sub-selection when `mode` >= 0.
    std::vector<show::Control*> moving(int mode) const;
    void moveBy(const std::vector<show::Control*>& controls, Point d);
    Rect extentOf(const std::vector<show::Control*>& controls) const;
    bool moveSelection(int mode, Point d);
    Bounds boundsFor(int mode) const;

    bool modePress(int index, Point p, Modifiers modifiers, PressResult& result);
    bool modeRightPress(int index, Point p);
    bool modeKey(int index, Key key, bool shift);
    void startResize(int mode, int handle, const Rect& r, Point p);
    void resizeTo(Point p);
    bool insertSubControl(int index, Point p, PressResult& result);
    void deleteSubControls(int index);

    std::vector<LayoutItem> items_;
    std::vector<int> selection_;
    Tool tool_ = Tool::Pointer;
    Drag drag_;
    bool modified_ = false;
};

// The control a tool inserts (default fields; a mode control with one page "Page 1").
std::unique_ptr<show::Control> newControlFor(Tool tool);

}  // namespace j4::ui::template_editor
