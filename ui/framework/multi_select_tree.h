#pragma once
// The tree with multiple selection of the Cue Editor, its Add/Remove Devices dialog and
// the Device Manager: a QTreeWidget whose selection follows the rules of TreeSelection
// (tree_selection.h: plain, Ctrl, Shift and Ctrl+Shift clicks, the right button, the
// arrow, page, Home/End keys, Ctrl+Space, Ctrl+A) over the rows it shows.
//
// Why the rules and not Qt's ExtendedSelection: Qt's are close but not the same — hidden
// children stay selected when their parent collapses, and where the anchor lies after a
// Ctrl-click or a key, and how far a page goes, depend on the style and the Qt version.
// So every gesture is decided by the table-tested rules and Qt's selection model only
// shows the outcome: the view's own selection commands are switched off
// (selectionCommand answers NoUpdate), mouse presses and the selection keys go through
// the rules, and the result is written to the selection model in one step. Other keys
// keep Qt's meaning (Left/Right fold and unfold, typing finds an item, F2 edits); when
// one of them moves the current item (Left to the parent), that is a keyboard move
// under the rules. Keys the tree does not use (Delete, Enter) reach the parent; Tab
// moves the focus. Dragging with a button held selects nothing.
//
// Only shown items are selectable (their parents expanded, themselves not hidden).
// Collapsing a parent deselects its children, which are no longer shown, and moves the
// current item to the parent. Rows added or deleted keep the selection of the others;
// a deleted selected item leaves the selection (the listener hears of it).
//
// The owner fills the tree with ordinary items and may select with selectOnly() or with
// Qt's own calls (QTreeWidgetItem::setSelected, selectAll, clearSelection): those
// changes are taken into the rules; one that selects an item not shown is undone at
// once (that item's own isSelected() may still answer true: QTreeWidgetItem sets its
// flag after the call — ask selectedInTreeOrder()). setCurrentItem() moves the current
// item only.
//
// Hiding items and expandToDepth() give the tree no notice: call rowsChanged() after
// them (expandAll and collapseAll here do it themselves). Every gesture also checks the
// shown rows against its own list first, so a missed notice never selects a wrong item.
// Whenever the rules cannot follow a change of rows (a missed notice, a report they
// refuse), they are rebuilt from what Qt has selected among the shown rows, its current
// item and the remembered anchor; nothing shown is lost.
//
// Threads: the user-interface thread only. The listener is called directly, after the
// tree's state and Qt's selection agree; it may change the tree (delete or add items)
// from the call.

#include <QList>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <vector>

#include "ui/framework/tree_selection.h"

namespace j4::ui {

class MultiSelectTree;

class TreeListener {
  public:
    virtual ~TreeListener() = default;
    // The set of selected items differs from the one last reported: once per gesture or
    // change of rows, never when a click leaves the selection as it was.
    virtual void treeSelectionChanged(MultiSelectTree& tree) { (void)tree; }
    // A mouse button went down on the tree, outside an expand button; `item` is null
    // below the last row. The selection already follows the click.
    virtual void treeItemClicked(MultiSelectTree& tree, QTreeWidgetItem* item,
                                 Qt::MouseButton button) {
        (void)tree, (void)item, (void)button;
    }
    // A left double click on an item (outside its expand button).
    virtual void treeItemDoubleClicked(MultiSelectTree& tree, QTreeWidgetItem* item) {
        (void)tree, (void)item;
    }
};

class MultiSelectTree : public QTreeWidget {
  public:
    explicit MultiSelectTree(QWidget* parent = nullptr);
    ~MultiSelectTree() override;

    // Null for none; the listener must outlive the tree or be unset first.
    void setListener(TreeListener* listener) { listener_ = listener; }

    // The selected items from the top of the tree down.
    QList<QTreeWidgetItem*> selectedInTreeOrder() const;
    // Selects exactly those of `items` that are shown; the topmost of them becomes the
    // current item and the anchor (none shown: both stay, nothing is selected).
    void selectOnly(const QList<QTreeWidgetItem*>& items);

    // After a change of shown rows the tree hears nothing of (hidden items).
    void rowsChanged();
    // Hide QTreeView's, which give no notice of the rows they show or hide (called through
    // a QTreeView pointer, the next gesture catches up).
    void expandAll();
    void collapseAll();

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;

  private:
    struct Range {
        int first = TreeSelection::NONE;
        int count = 0;
    };

    std::vector<QTreeWidgetItem*> shownRows() const;
    int rowOf(const QTreeWidgetItem* item) const;
    // The row of the item or of its nearest shown ancestor.
    int shownRowOf(const QTreeWidgetItem* item) const;
    Range shownRange(const QModelIndex& parent, int start, int end,
                     const std::vector<QTreeWidgetItem*>& rows) const;
    bool onExpandButton(const QModelIndex& index, QPoint at) const;
    int pageRows() const;

    void syncRows();
    void adoptRows(std::vector<QTreeWidgetItem*> rows, bool rulesFollowed);
    void resyncFromQt();
    void rowsRemovedFromModel();
    void takeQtSelection();
    void expandedOrCollapsed(const QModelIndex& index, bool expanded);
    // Writes the rules' selection and current row to Qt, then tells the listener when
    // the selected set changed.
    void publish();

    TreeSelection rules_;
    std::vector<QTreeWidgetItem*> rows_;  // shown items, top to bottom
    QList<QTreeWidgetItem*> reported_;
    QPersistentModelIndex anchor_;  // survives a full resync
    Range pendingRemoval_;
    bool removing_ = false;
    bool writing_ = false;
    TreeListener* listener_ = nullptr;
};

}  // namespace j4::ui
