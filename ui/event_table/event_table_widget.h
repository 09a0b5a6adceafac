#pragma once
// The event table: the Events of one Event List, one per 18-pixel row, under a header
// with resizable columns. It paints only the visible rows, reading them from the
// engine through the ShowSession page by page (never a copy of the whole list), edits
// cells in place with three line editors, copies and pastes Events through the
// clipboard (the binary block and plain text), inserts and deletes them, makes and
// removes loops, moves the playback markers and, while the show records, records
// Events with single key presses. Every change goes through the ShowSession, which
// marks the show changed.
//
// A 100 ms poll reads the clock and the list's markers (constant cost in the number of
// Events): entering recording commits and closes the editor, clears the selection and
// makes the table read-only until recording ends; a current marker that moves while
// the show runs is scrolled to the top when it left the page.
//
// Thread: the user-interface thread. It takes no lock itself: reads and edits go
// through the ShowSession (the engine lock inside each call); the clock and the
// transport are read and steered through their own locks.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/clock_fields.h"
#include "common/prompt.h"
#include "console/show_session.h"
#include "engine/engine.h"
#include "platform/settings_store.h"
#include "ui/artwork/artwork.h"
#include "ui/event_table/cell_entry.h"
#include "ui/event_table/event_table_pane.h"
#include "ui/event_table/record_keys.h"
#include "ui/event_table/table_columns.h"
#include "ui/event_table/table_commands.h"
#include "ui/event_table/table_selection.h"
#include "ui/framework/window_registry.h"

class QHeaderView;
class QLineEdit;
class QMenu;
class QStandardItemModel;

namespace j4::console {
class ConsoleApp;
}

namespace j4::ui {
class ForwardingLineEdit;
}

namespace j4::ui::event_table {

// What the table works with; every reference must outlive it.
struct EventTableContext {
    console::ShowSession& session;
    engine::Engine& engine;  // the clock and the transport, never its lock
    platform::SettingsStore& userSettings;
    WindowRegistry& registry;
    common::Prompt& prompt;
};

// The clipboard's MIME type of the binary block.
[[nodiscard]] const char* eventClipMimeType();

class EventTableWidget final : public QAbstractScrollArea,
                               public EventTablePane,
                               public RegisteredWindow {
  public:
    EventTableWidget(EventTableContext context, QWidget* parent = nullptr);
    ~EventTableWidget() override;

    // --- EventTablePane ---
    QWidget* widget() override { return this; }
    void showList(int list) override;
    void reset() override;
    void redraw() override;
    void fillEditMenu(QMenu& menu) override;
    void setPolling(bool on) override;

    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // --- commands (the menus call these) ---
    void runCommand(int command);
    [[nodiscard]] bool commandEnabled(int command) const;
    [[nodiscard]] bool commandChecked(int command) const;
    // Inserts an Event at `time` (Insert Event after its dialog): false when the time
    // is taken.
    bool insertEventAt(common::TimeValue time);

    // One tick of the 100 ms poll.
    void poll();

    // --- state, for the window and the tests ---
    [[nodiscard]] int list() const { return list_; }
    [[nodiscard]] const Selection& selection() const { return selection_; }
    void select(const Selection& selection);
    [[nodiscard]] int32_t topRow() const { return top_; }
    [[nodiscard]] bool editable() const { return editable_; }
    // The open cell editor, or nullptr.
    [[nodiscard]] QLineEdit* openEditor() const;
    [[nodiscard]] std::optional<EditCell> editorCell() const { return editing_; }
    [[nodiscard]] const RecordKeys& recordKeys() const { return keys_; }
    void setRecordKeys(RecordKeys keys) { keys_ = std::move(keys); }
    [[nodiscard]] const ColumnLayout& columns() const { return columns_; }
    // The viewport rectangle of a cell (in viewport coordinates).
    [[nodiscard]] QRect cellRect(int32_t row, Column column) const;
    [[nodiscard]] QHeaderView* header() const { return header_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One visible row as read from the engine.
    struct RowView {
        show::Event event;
        common::ShowTime absolute = 0;
        bool afterLoopStart = false;  // the Event before it is its loop's first Event
        std::string cueName;
    };
    struct Page {
        int32_t count = 1;
        bool enabled = true;
        engine::Markers markers;
        std::vector<RowView> rows;  // from top_ on
    };

    // --- reading ---
    void readPage(Page& page, int32_t first, int rows) const;
    [[nodiscard]] int32_t eventCount() const;
    [[nodiscard]] std::optional<show::Event> eventAt(int32_t row) const;
    [[nodiscard]] std::optional<common::ShowTime> absoluteTimeAt(int32_t row) const;
    [[nodiscard]] bool readClock(common::ClockReading& out) const;

    // --- painting (event_table_painter.cpp) ---
    void paintRow(QPainter& p, const RowView& row, int32_t index, int y, const Page& page);
    void paintCellText(QPainter& p, const QRect& cell, const QString& text, Alignment align,
                       bool selected, const QColor& ink);

    // --- layout and scrolling ---
    void layOutHeader();
    void updateScrollBars();
    void setTop(int32_t top);
    void scrollRows(int64_t rows);
    [[nodiscard]] int fullRows() const;
    [[nodiscard]] std::optional<int32_t> rowAt(int y) const;
    [[nodiscard]] std::optional<Column> columnAtX(int x) const;
    void onSectionResized(int logical, int oldSize, int newSize);

    // --- the cell editor ---
    void openEditorAt(EditCell cell);
    void reopenEditor();
    // Stores the editor's text (when `store`) and hides it.
    void closeEditor(bool store);
    void commitEditor();
    void storeCell(const EditCell& cell, const std::string& text);
    void stepCell(const EditCell& cell, int direction);
    void moveEditor(int32_t rows);
    [[nodiscard]] ForwardingLineEdit* editorFor(Column column) const;

    // --- commands ---
    void copy();
    void cut();
    void deleteSelection();
    void paste();
    void toggleSplitFade();
    void toggleStopFlag();
    void toggleLoop();
    void insertEvent();
    void setMarker(bool next);
    void assignRecordKeys();
    void timecodeSettings();
    // The selected rows' Events, read in one go.
    [[nodiscard]] std::vector<show::Event> selectedEvents() const;
    void updateRows(int32_t first, const std::vector<show::Event>& events);

    // --- input ---
    // The cell a press selects, after closing the editor; nothing when the table is
    // read-only, the press is outside the cells, or it was a Ctrl+click (which steps the
    // cell's value by `ctrlStep` instead).
    std::optional<EditCell> pressedCell(QPoint at, Qt::KeyboardModifiers modifiers, int ctrlStep);
    void leftPress(QPoint at, Qt::KeyboardModifiers modifiers);
    void rightPress(QPoint at, Qt::KeyboardModifiers modifiers);
    void dragTo(QPoint at);
    void autoscroll();
    void recordKey(const QString& text);
    void showContextMenu(QPoint globalAt);
    bool navigationKey(QKeyEvent* event);

    EventTableContext context_;
    artwork::Artwork artwork_;
    QHeaderView* header_ = nullptr;
    std::unique_ptr<QStandardItemModel> headerModel_;
    ForwardingLineEdit* leftEditor_ = nullptr;
    ForwardingLineEdit* rightEditor_ = nullptr;
    ForwardingLineEdit* centreEditor_ = nullptr;
    QMenu* contextMenu_ = nullptr;

    ColumnLayout columns_;
    int list_ = 0;
    int32_t top_ = 0;
    Selection selection_;
    DragSelection drag_;
    bool dragging_ = false;
    QPoint lastPointer_;
    std::optional<EditCell> editing_;
    bool editable_ = true;
    RecordKeys keys_;

    // The poll's view of the clock and the list.
    QBasicTimer pollTimer_;
    QBasicTimer scrollTimer_;
    common::ClockMode lastMode_ = common::ClockMode::Internal;
    common::ClockState lastState_ = common::ClockState::Stopped;
    bool sawClock_ = false;
    engine::Markers markers_;
    uint64_t lastRevision_ = 0;
    int32_t count_ = 1;
    bool enabled_ = true;
    Page page_;  // reused by every paint
};

// The table over a running console: the session, the engine, the user's settings.
[[nodiscard]] std::unique_ptr<EventTablePane> makeEventTable(console::ConsoleApp& app,
                                                             WindowRegistry& registry,
                                                             common::Prompt& prompt,
                                                             QWidget* parent);

}  // namespace j4::ui::event_table
