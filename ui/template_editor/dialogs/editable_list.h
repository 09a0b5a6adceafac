#pragma once
// The property dialogs' editable list: a report list whose cells are edited in place
// (the cell's text selected), with a context menu to insert a row (before the first
// selected row, or at the end), delete the selected rows (only when the dialog agrees)
// and edit the selected row. Single columns can be made read-only.
//
// Keys while a cell is edited (leaving a cell keeps what was typed): Enter goes on to the
// same column of the next row, appending a row after the last; Shift+Enter to the row
// above; Up and Down, Page Up and Page Down move by a row or a page; Ctrl+Home goes to
// the first row's first cell, Ctrl+End to the last row's second column; Tab and
// Shift+Tab move across the cells; Escape cancels the whole dialog.
//
// Thread: the user-interface thread.

#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QMenu;

namespace j4::ui::template_editor {

class EditableList final : public QTableWidget {
  public:
    struct Column {
        QString title;
        int width = 100;
    };
    // `mayDelete` is asked with the rows to delete in ascending order; `inserted` is
    // told about a new row after it was made.
    struct Callbacks {
        std::function<bool(const std::vector<int>& rows)> mayDelete;
        std::function<void(int row)> inserted;
    };

    EditableList(std::vector<Column> columns, Callbacks callbacks, QWidget* parent);

    void setColumnEditable(int column, bool editable);
    bool columnEditable(int column) const;

    // A row of texts at the end (setting up from the control).
    int appendRow(const std::vector<std::string>& texts);
    std::string text(int row, int column) const;
    // Extra data of a row (the mode dialog's page index); -1 when none was set.
    void setRowTag(int row, int tag);
    int rowTag(int row) const;

    // The context menu's commands.
    void insertRowBeforeSelection();
    void deleteSelectedRows();
    void editSelectedRow();
    std::vector<int> selectedRowIndexes() const;
    QMenu* contextMenu() const { return menu_; }

    // The cell being edited, or an invalid index; its field.
    QModelIndex editedCell() const;
    QLineEdit* editedField() const;

    // A key pressed in a cell's field (the list's delegate asks); true when it moved
    // the edit or cancelled the dialog.
    bool cellKey(QWidget* field, const QKeyEvent* key);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QTableWidgetItem* makeItem(int column, const QString& text) const;
    void editCell(int row, int column);
    // Keeps what the cell's field holds and goes on editing (row, column); a row past
    // the last is appended first.
    void moveEditTo(QWidget* field, int row, int column);
    int rowsPerPage() const;

    Callbacks callbacks_;
    std::vector<bool> editable_;
    QMenu* menu_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* edit_ = nullptr;
};

}  // namespace j4::ui::template_editor
