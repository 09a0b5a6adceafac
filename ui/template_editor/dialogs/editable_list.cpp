/*
 * A table widget for dialogs whose rows are edited in place, with a context menu to insert, delete
 * and edit rows. Columns can be made read-only through the item flags that makeItem sets, and each
 * row can carry an integer tag on its first cell. While a cell is being edited, CellDelegate
 * passes key presses to cellKey, which commits the cell and moves the editor up, down, by page or
 * to the ends, appending a row when Enter goes past the last one. The owner learns of new rows
 * through the inserted callback and can veto deletions through mayDelete.
 */
#include "ui/template_editor/dialogs/editable_list.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/framework/command_numbers.h"

namespace j4::ui::template_editor {

namespace {
// A tag is stored on the row's column-0 item under this role, so it moves with the row when rows
// are inserted or removed above it.
constexpr int TAG_ROLE = Qt::UserRole + 1;

// The cells' field: the list sees its keys before the field does, so navigation keys
// move the edit instead of the text cursor.
class CellDelegate final : public QStyledItemDelegate {
  public:
    explicit CellDelegate(EditableList* list) : QStyledItemDelegate(list), list_(list) {}

  protected:
    // Returning true consumes the key, so the editor never sees a key that cellKey handled; other
    // keys reach the field as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QWidget*>(watched);
        if (field && event->type() == QEvent::KeyPress &&
            list_->cellKey(field, static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(watched, event);
    }

  private:
    EditableList* list_;
};
// Insert and Delete take their numbers from the shared command list; Edit uses this local one.
constexpr int CMD_EDIT_ROW = 40076;
}  // namespace

// Every column starts editable; setColumnEditable changes that later.
EditableList::EditableList(std::vector<Column> columns, Callbacks callbacks, QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent),
      callbacks_(std::move(callbacks)),
      editable_(columns.size(), true) {
    QStringList titles;
    for (const Column& c : columns) titles << c.title;
    setHorizontalHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) setColumnWidth(i, columns[i].width);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // AnyKeyPressed lets typing on a selected cell start editing it directly.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setItemDelegate(new CellDelegate(this));

    menu_ = new QMenu(this);
    QAction* insert = menu_->addAction(tr("&Insert"), this, [this] { insertRowBeforeSelection(); });
    insert->setData(CMD_INSERT);
    delete_ = menu_->addAction(tr("&Delete"), this, [this] { deleteSelectedRows(); });
    delete_->setData(CMD_DELETE);
    edit_ = menu_->addAction(tr("&Edit"), this, [this] { editSelectedRow(); });
    edit_->setData(CMD_EDIT_ROW);
    // Delete needs at least one selected row, and Edit exactly one.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const auto rows = selectedRowIndexes();
        delete_->setEnabled(!rows.empty());
        edit_->setEnabled(rows.size() == 1);
    });
}

// Only clears the editable flag; an editable column keeps the item's default flags.
QTableWidgetItem* EditableList::makeItem(int column, const QString& text) const {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = item->flags();
    if (!editable_[static_cast<size_t>(column)]) flags &= ~Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// Updates the items already present, and makeItem applies the setting to rows added later; an
// out-of-range column is ignored.
void EditableList::setColumnEditable(int column, bool editable) {
    if (column < 0 || column >= columnCount()) return;
    editable_[static_cast<size_t>(column)] = editable;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, column))
            it->setFlags(editable ? it->flags() | Qt::ItemIsEditable
                                  : it->flags() & ~Qt::ItemIsEditable);
}

bool EditableList::columnEditable(int column) const {
    return column >= 0 && column < columnCount() && editable_[static_cast<size_t>(column)];
}

// Missing texts leave empty cells, and texts beyond the column count are dropped.
int EditableList::appendRow(const std::vector<std::string>& texts) {
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c,
                makeItem(c, c < static_cast<int>(texts.size())
                                ? QString::fromStdString(texts[static_cast<size_t>(c)])
                                : QString()));
    return row;
}

std::string EditableList::text(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text().toStdString() : std::string();
}

void EditableList::setRowTag(int row, int tag) {
    if (QTableWidgetItem* it = item(row, 0)) it->setData(TAG_ROLE, tag);
}

// Returns -1 when the row has no first-column item or was never tagged.
int EditableList::rowTag(int row) const {
    const QTableWidgetItem* it = item(row, 0);
    const QVariant tag = it ? it->data(TAG_ROLE) : QVariant();
    return tag.isValid() ? tag.toInt() : -1;
}

// Sorted ascending so callers can take the first row or walk the rows from the last.
std::vector<int> EditableList::selectedRowIndexes() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// With no selection the new row goes at the end; otherwise before the first selected row, and
// editing starts in its first column.
void EditableList::insertRowBeforeSelection() {
    const auto selected = selectedRowIndexes();
    const int row = selected.empty() ? rowCount() : selected.front();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c) setItem(row, c, makeItem(c, QString()));
    if (callbacks_.inserted) callbacks_.inserted(row);
    editCell(row, 0);
}

void EditableList::deleteSelectedRows() {
    const auto rows = selectedRowIndexes();
    if (rows.empty()) return;
    // The mayDelete callback sees all the selected rows at once and can refuse the whole deletion.
    if (callbacks_.mayDelete && !callbacks_.mayDelete(rows)) return;
    // Removing from the highest index down keeps the other indexes valid: for rows 2 and 5,
    // removing 2 first would shift 5 to 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) removeRow(*it);
}

void EditableList::editSelectedRow() {
    const auto rows = selectedRowIndexes();
    if (rows.size() == 1) editCell(rows.front(), 0);
}

void EditableList::editCell(int row, int column) {
    if (row < 0 || row >= rowCount()) return;
    setCurrentCell(row, column);
    // A read-only column still becomes the current cell, but no editor opens.
    if (!columnEditable(column)) return;
    editItem(item(row, column));
    // The cell's text starts selected, so typing replaces it.
    if (auto* field = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) field->selectAll();
}

// An invalid index means no cell is being edited.
QModelIndex EditableList::editedCell() const {
    return state() == QAbstractItemView::EditingState ? currentIndex() : QModelIndex();
}

QLineEdit* EditableList::editedField() const {
    const QModelIndex cell = editedCell();
    return cell.isValid() ? qobject_cast<QLineEdit*>(indexWidget(cell)) : nullptr;
}

// Counts whole default-height rows in the viewport, at least one: a 200-pixel viewport with
// 20-pixel rows gives 10.
int EditableList::rowsPerPage() const {
    const int row = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / row);
}

// The editor is closed before the move so that editCell can open a new one on the target cell.
void EditableList::moveEditTo(QWidget* field, int row, int column) {
    // The cell keeps what was typed.
    commitData(field);
    closeEditor(field, QAbstractItemDelegate::NoHint);
    // Moving past the last row appends an empty row and reports it like an inserted row.
    if (row >= rowCount()) {
        row = appendRow({});
        if (callbacks_.inserted) callbacks_.inserted(row);
    }
    editCell(std::clamp(row, 0, rowCount() - 1), std::clamp(column, 0, columnCount() - 1));
}

// Called from the delegate's filter with the open editor; true means the key was handled here.
bool EditableList::cellKey(QWidget* field, const QKeyEvent* key) {
    const int row = currentRow(), column = currentColumn();
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter moves down, past the end onto a new row; Shift+Enter moves up, staying on the
            // first row.
            moveEditTo(field, key->modifiers() & Qt::ShiftModifier ? std::max(row - 1, 0) : row + 1,
                       column);
            return true;
        case Qt::Key_Up:
            moveEditTo(field, std::max(row - 1, 0), column);
            return true;
        case Qt::Key_Down:
            moveEditTo(field, std::min(row + 1, rowCount() - 1), column);
            return true;
        case Qt::Key_PageUp:
            moveEditTo(field, std::max(row - rowsPerPage(), 0), column);
            return true;
        case Qt::Key_PageDown:
            moveEditTo(field, std::min(row + rowsPerPage(), rowCount() - 1), column);
            return true;
        case Qt::Key_Home:
            // Without Ctrl, Home and End are left to the field to move its text cursor.
            if (!ctrl) break;
            moveEditTo(field, 0, 0);
            return true;
        case Qt::Key_End:
            if (!ctrl) break;
            moveEditTo(field, rowCount() - 1, 1);
            return true;
        case Qt::Key_Escape:
            // Escape closes the whole dialog rather than only the editor; outside a dialog the key
            // goes to the field.
            if (auto* dialog = qobject_cast<QDialog*>(window())) {
                dialog->reject();
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

void EditableList::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
}

}  // namespace j4::ui::template_editor
