#pragma once
// What the Event List window asks of the event table it hosts below its header. The
// table keeps its own state (selection, editors, markers, its 100 ms poll of the
// clock and the list's markers); the window tells it which list to show, when the show
// was replaced, and hands it the commands of its Edit menu.
//
// Thread: the user-interface thread.

class QMenu;
class QWidget;

namespace j4::ui::event_table {

class EventTablePane {
  public:
    virtual ~EventTablePane() = default;
    // The table's widget, which the window lays out below its header.
    virtual QWidget* widget() = 0;
    // Show Event List `list` (0..3): commit the cell editor, clear the selection, read
    // the markers, scroll to the top.
    virtual void showList(int list) = 0;
    // The show was replaced: editors hidden, selection cleared, markers reset, redrawn.
    virtual void reset() = 0;
    // Redraw the rows (the list was enabled or disabled, Cue names changed).
    virtual void redraw() = 0;
    // Fills the window's Edit menu with the table's commands (the items keep their
    // enabled state current as the menu opens), Assign Record Keys and Timecode
    // Settings included.
    virtual void fillEditMenu(QMenu& menu) = 0;
    // Pauses and resumes the table's poll (the main window pauses it around Open).
    virtual void setPolling(bool on) = 0;
};

}  // namespace j4::ui::event_table
