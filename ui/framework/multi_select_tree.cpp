#include "ui/framework/multi_select_tree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <optional>
#include <utility>

namespace j4::ui {
namespace {

SelectModifiers modifiersOf(Qt::KeyboardModifiers m) {
    return {.ctrl = m.testFlag(Qt::ControlModifier), .shift = m.testFlag(Qt::ShiftModifier)};
}

std::optional<SelectKey> selectKeyOf(const QKeyEvent& event) {
    if (event.matches(QKeySequence::SelectAll)) return SelectKey::SelectAll;
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Up:
            return SelectKey::Up;
        case Qt::Key_Down:
            return SelectKey::Down;
        case Qt::Key_PageUp:
            return SelectKey::PageUp;
        case Qt::Key_PageDown:
            return SelectKey::PageDown;
        case Qt::Key_Home:
            return SelectKey::Home;
        case Qt::Key_End:
            return SelectKey::End;
        case Qt::Key_Space:
            return SelectKey::Space;
        default:
            return std::nullopt;
    }
}

void addShown(QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*>& rows) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->isHidden()) continue;
        rows.push_back(child);
        if (child->isExpanded()) addShown(child, rows);
    }
}

// How many rows the children of `item` take when it is expanded.
int shownBelow(const QTreeWidgetItem* item) {
    int count = 0;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (!child->isHidden()) count += 1 + (child->isExpanded() ? shownBelow(child) : 0);
    }
    return count;
}

}  // namespace

MultiSelectTree::MultiSelectTree(QWidget* parent) : QTreeWidget(parent) {
    // Lets Qt draw several selected rows; which ones is decided here.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { takeQtSelection(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { rowsRemovedFromModel(); });
    connect(model(), &QAbstractItemModel::rowsMoved, this, [this] { rowsChanged(); });
    connect(model(), &QAbstractItemModel::layoutChanged, this, [this] { rowsChanged(); });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { expandedOrCollapsed(index, true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { expandedOrCollapsed(index, false); });
}

// The model and the selection model are the view's children and outlive this part of
// it: nothing they send while they go may reach the handlers here.
MultiSelectTree::~MultiSelectTree() {
    QObject::disconnect(model(), nullptr, this, nullptr);
    QObject::disconnect(this, nullptr, this, nullptr);
}

QList<QTreeWidgetItem*> MultiSelectTree::selectedInTreeOrder() const {
    QList<QTreeWidgetItem*> items;
    for (const int row : rules_.selectedRows())
        if (row < static_cast<int>(rows_.size())) items.push_back(rows_[row]);
    return items;
}

void MultiSelectTree::selectOnly(const QList<QTreeWidgetItem*>& items) {
    syncRows();
    rules_.clearSelection();
    int first = TreeSelection::NONE;
    for (const QTreeWidgetItem* item : items) {
        const int row = rowOf(item);
        if (row == TreeSelection::NONE) continue;
        (void)rules_.setSelected(row, true);
        if (first == TreeSelection::NONE || row < first) first = row;
    }
    if (first != TreeSelection::NONE) {
        (void)rules_.setCurrent(first);
        (void)rules_.setAnchor(first);
    }
    publish();
}

void MultiSelectTree::rowsChanged() {
    adoptRows(shownRows(), false);
    publish();
}

void MultiSelectTree::expandAll() {
    QTreeWidget::expandAll();
    rowsChanged();
}

void MultiSelectTree::collapseAll() {
    QTreeWidget::collapseAll();
    rowsChanged();
}

// Qt's own gestures never change the selection; the handlers below apply the rules.
QItemSelectionModel::SelectionFlags MultiSelectTree::selectionCommand(const QModelIndex&,
                                                                      const QEvent*) const {
    return QItemSelectionModel::NoUpdate;
}

void MultiSelectTree::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPersistentModelIndex pressed = indexAt(at);
    const bool expandButton = onExpandButton(pressed, at);
    // Focus, the expand button, the start of an edit.
    QTreeWidget::mousePressEvent(event);
    if (expandButton) return;
    syncRows();
    QTreeWidgetItem* item = itemFromIndex(pressed);
    const int row = rowOf(item);
    if (event->button() == Qt::LeftButton)
        (void)rules_.click(row, modifiersOf(event->modifiers()));
    else if (event->button() == Qt::RightButton)
        (void)rules_.rightClick(row);
    publish();
    // The listener of publish() may have deleted the item.
    if (listener_) listener_->treeItemClicked(*this, itemFromIndex(pressed), event->button());
}

void MultiSelectTree::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPersistentModelIndex pressed = indexAt(at);
    const bool expandButton = onExpandButton(pressed, at);
    QTreeWidget::mouseDoubleClickEvent(event);  // a parent folds or unfolds
    if (expandButton || event->button() != Qt::LeftButton) return;
    if (QTreeWidgetItem* item = itemFromIndex(pressed); item && listener_)
        listener_->treeItemDoubleClicked(*this, item);
}

void MultiSelectTree::keyPressEvent(QKeyEvent* event) {
    syncRows();
    const SelectModifiers modifiers = modifiersOf(event->modifiers());
    if (const std::optional<SelectKey> key = selectKeyOf(*event)) {
        (void)rules_.key(*key, modifiers, pageRows());
        publish();
        event->accept();
        return;
    }
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem* after = currentItem(); after != before) {
        syncRows();
        (void)rules_.moveTo(rowOf(after), modifiers);
        publish();
    }
}

void MultiSelectTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeWidget::currentChanged(current, previous);
    if (!writing_ && !removing_) (void)rules_.setCurrent(rowOf(itemFromIndex(current)));
}

// Selections made through Qt's own calls join the rules; items not shown stay out. This
// runs on itemSelectionChanged, which QTreeWidget emits after its items have taken the
// change: writing back from inside the selection model's own signal would leave the
// items' selected flags behind the model.
void MultiSelectTree::takeQtSelection() {
    if (writing_ || removing_) return;
    syncRows();
    for (int row = 0; row < rules_.rowCount(); ++row)
        (void)rules_.setSelected(row, selectionModel()->isSelected(indexFromItem(rows_[row])));
    publish();
}

void MultiSelectTree::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTreeWidget::rowsInserted(parent, start, end);
    std::vector<QTreeWidgetItem*> rows = shownRows();
    const Range range = shownRange(parent, start, end, rows);
    adoptRows(std::move(rows), range.count == 0 || rules_.rowsInserted(range.first, range.count));
    publish();
}

void MultiSelectTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    syncRows();
    pendingRemoval_ = shownRange(parent, start, end, rows_);
    removing_ = true;  // Qt's selection model drops the rows' selection meanwhile
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

void MultiSelectTree::rowsRemovedFromModel() {
    removing_ = false;
    const Range range = std::exchange(pendingRemoval_, Range{});
    const bool followed = range.count == 0 || rules_.rowsRemoved(range.first, range.count);
    adoptRows(shownRows(), followed);
    publish();
}

void MultiSelectTree::reset() {
    QTreeWidget::reset();
    removing_ = false;
    rowsChanged();
}

void MultiSelectTree::expandedOrCollapsed(const QModelIndex& index, bool expanded) {
    const int row = rowOf(itemFromIndex(index));
    bool followed = true;
    if (row != TreeSelection::NONE) {
        const int count = shownBelow(itemFromIndex(index));
        if (count > 0)
            followed =
                expanded ? rules_.rowsInserted(row + 1, count) : rules_.rowsRemoved(row + 1, count);
    }
    adoptRows(shownRows(), followed);
    publish();
}

std::vector<QTreeWidgetItem*> MultiSelectTree::shownRows() const {
    std::vector<QTreeWidgetItem*> rows;
    addShown(invisibleRootItem(), rows);
    return rows;
}

int MultiSelectTree::rowOf(const QTreeWidgetItem* item) const {
    if (!item) return TreeSelection::NONE;
    const auto at = std::find(rows_.begin(), rows_.end(), item);
    return at == rows_.end() ? TreeSelection::NONE : static_cast<int>(at - rows_.begin());
}

// The shown rows of children start..end of `parent` (with what is shown below them): one
// block of `rows`, since siblings follow each other with their descendants.
MultiSelectTree::Range MultiSelectTree::shownRange(
    const QModelIndex& parent, int start, int end,
    const std::vector<QTreeWidgetItem*>& rows) const {
    QTreeWidgetItem* parentItem = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
    Range range;
    if (!parentItem) return range;
    for (int i = std::max(start, 0); i <= end && i < parentItem->childCount(); ++i) {
        QTreeWidgetItem* child = parentItem->child(i);
        const auto at = std::find(rows.begin(), rows.end(), child);
        if (at == rows.end()) continue;
        if (range.first == TreeSelection::NONE) range.first = static_cast<int>(at - rows.begin());
        range.count += 1 + (child->isExpanded() ? shownBelow(child) : 0);
    }
    return range;
}

// Left of the item's own rectangle in the tree's column lie the indentation and the
// expand button: a press there folds or unfolds and selects nothing.
bool MultiSelectTree::onExpandButton(const QModelIndex& index, QPoint at) const {
    if (!index.isValid() || index.column() != std::max(treePosition(), 0)) return false;
    const QRect item = visualRect(index);
    return isRightToLeft() ? at.x() > item.right() : at.x() < item.left();
}

int MultiSelectTree::pageRows() const {
    const int rowHeight = rows_.empty() ? 0 : visualItemRect(rows_.front()).height();
    return rowHeight > 0 ? viewport()->height() / rowHeight : 1;
}

// The shown rows as the tree has them now, compared with the list the rules follow.
void MultiSelectTree::syncRows() {
    std::vector<QTreeWidgetItem*> rows = shownRows();
    if (rows != rows_) adoptRows(std::move(rows), false);
}

// `rulesFollowed`: the rules were told of the change that led to `rows`. When they were
// not, or refused it, or their count disagrees, they are rebuilt from what Qt shows.
void MultiSelectTree::adoptRows(std::vector<QTreeWidgetItem*> rows, bool rulesFollowed) {
    rows_ = std::move(rows);
    if (!rulesFollowed || rules_.rowCount() != static_cast<int>(rows_.size())) resyncFromQt();
}

void MultiSelectTree::resyncFromQt() {
    rules_.reset(static_cast<int>(rows_.size()));
    for (int row = 0; row < rules_.rowCount(); ++row)
        if (selectionModel()->isSelected(indexFromItem(rows_[row])))
            (void)rules_.setSelected(row, true);
    // An item folded away hands its part to the parent that hides it, as in a collapse.
    (void)rules_.setCurrent(shownRowOf(currentItem()));
    const int anchor = shownRowOf(itemFromIndex(anchor_));
    (void)rules_.setAnchor(anchor != TreeSelection::NONE ? anchor : rules_.current());
}

int MultiSelectTree::shownRowOf(const QTreeWidgetItem* item) const {
    for (; item; item = item->parent())
        if (const int row = rowOf(item); row != TreeSelection::NONE) return row;
    return TreeSelection::NONE;
}

void MultiSelectTree::publish() {
    QItemSelection selection;
    for (const int row : rules_.selectedRows()) {
        const QModelIndex index = indexFromItem(rows_[row]);
        selection.select(index, index);
    }
    const int current = rules_.current();
    const int anchor = rules_.anchor();
    writing_ = true;
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(
        current == TreeSelection::NONE ? QModelIndex() : indexFromItem(rows_[current]),
        QItemSelectionModel::NoUpdate);
    writing_ = false;
    anchor_ = anchor == TreeSelection::NONE ? QModelIndex() : indexFromItem(rows_[anchor]);

    QList<QTreeWidgetItem*> selected = selectedInTreeOrder();
    if (selected == reported_) return;
    reported_ = std::move(selected);
    if (listener_) listener_->treeSelectionChanged(*this);
}

}  // namespace j4::ui
