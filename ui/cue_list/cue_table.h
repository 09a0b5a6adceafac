#pragma once
// The Cue List's table: a header with the marker, "Cue#", "Cue Name" and "Description"
// columns over rows drawn from the show's Cues, scroll bars, and a cell editor laid
// over a name or description cell. The rules (what a key, click or drag does) are
// CueRows'; this widget paints the rows it shows and forwards input to it.
//
// Reading: the table keeps the Cue numbers in order (one copy, refreshed by reload()
// when the Cues changed) to map rows to Cues, and each paint reads the name and
// description of the visible rows only, through the session's reader (the engine lock
// for that moment). A show of any size paints in the time of one page.
//
// Storing: the table changes nothing itself. A committed editor, a double click and a
// context menu are handed to the window, which makes the edit through the session.
// Committing may broadcast and so reload the table; the table tolerates that.
//
// Thread: the user-interface thread.

#include <QAbstractScrollArea>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/cue_number.h"
#include "console/show_session.h"
#include "ui/cue_list/cue_rows.h"

class QHeaderView;
class QLineEdit;
class QTimer;

namespace j4::ui {
class ForwardingLineEdit;
}

namespace j4::ui::cue_list {

// What the table hands to its window.
struct CueTableEvents {
    // Store `text` as the name (Column::Name) or description of Cue `number`.
    std::function<void(common::CueNumber number, Column column, const std::string& text)> commit;
    // Open the context menu at a global position.
    std::function<void(const QPoint& global)> contextMenu;
    // A double click with one row selected: edit that Cue.
    std::function<void()> editCue;
    // The selection changed (the window's commands follow it).
    std::function<void()> selectionChanged;
};

class CueTable final : public QAbstractScrollArea {
  public:
    CueTable(const console::ShowSession& session, CueTableEvents events, QWidget* parent = nullptr);
    ~CueTable() override;

    // Reads the Cue numbers again; the selection and the open editor follow their Cue
    // (a Cue that is gone drops them, unstored).
    void reload();
    // reload() when the show changed since the last one.
    void reloadIfChanged();
    // The whole show was replaced: the editor closes unstored, nothing selected, top row 0.
    void reset();

    // The Cue of a row, or nothing for a row that does not exist.
    std::optional<common::CueNumber> cueAt(int row) const;
    // The Cues of the selected rows, in order (empty without a selection).
    std::vector<common::CueNumber> selectedCues() const;

    // Stores the open editor's text (through the window) and closes it.
    void commitEditor();
    // After the selected rows were deleted.
    void selectedRowsDeleted();

    // --- the editor, for the window's Cut, Copy, Paste and Delete ---
    QLineEdit* editor() const;
    bool editorVisible() const;

    // --- what tests and the picture drive ---
    CueRows& rows() { return rows_; }
    const CueRows& rows() const { return rows_; }
    QHeaderView* header() const { return header_; }
    // Applies a key as if typed (the editor's navigation keys included).
    void pressKey(Key key);
    // How many Cues the last paint read.
    int rowsReadByLastPaint() const { return rowsRead_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    struct RowText {
        common::CueNumber number;
        std::string name;
        std::string description;
    };
    // Carries out an outcome and shows the new state.
    void apply(const Outcome& outcome);
    // Scroll bars, header and editor follow the rows' state.
    void syncView();
    void syncEditor(bool reloadText);
    void closeEditor();
    bool handleKey(const QKeyEvent& event);
    void readVisibleRows();
    int xOffset() const;
    QPoint contentPoint(const QPoint& viewportPoint) const;

    const console::ShowSession& session_;
    CueTableEvents events_;
    CueRows rows_;
    std::vector<common::CueNumber> numbers_;
    uint64_t revision_ = 0;
    std::vector<RowText> visible_;  // reused by every paint
    int rowsRead_ = 0;

    QHeaderView* header_ = nullptr;
    ForwardingLineEdit* editor_ = nullptr;
    // The Cue and column the editor shows (set while it is visible).
    common::CueNumber editorCue_ = common::NONE_CUE;
    Column editorColumn_ = Column::Name;
    QTimer* dragTimer_ = nullptr;
    int dragY_ = 0;
    int wheelRest_ = 0;
    bool syncing_ = false;
};

}  // namespace j4::ui::cue_list
