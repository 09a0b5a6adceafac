#pragma once
// The Event List window: the header (four tabs, one per Event List, with their
// "disabled" check boxes, and the transport strip) above the event table of the selected
// list. Its selected tab is the engine's current Event List. There is at most one; the
// main window opens it (open()) and brings it to the front, and it deletes itself when
// closed.
//
// What it does with the show: a tab click makes that list current (stopping a recording
// first); a check box or a Disable command enables or disables a list through the
// session (which takes the Cues off a disabled list's X and Y layers and marks the show
// changed); Play, Stop, Record and the clock mode go to the Event Lists' own transport
// operations, which take only the clock's lock. It never takes the engine lock itself.
//
// The 50 ms transport poll reads the clock (time, mode, run state, timecode status) and
// shows it through the TransportPoll's decisions; a failed read changes nothing.
//
// Thread: the user-interface thread. The clock's own lock is the only one taken here, by
// the clock operations; reads of the lists' enabled flags go through the session.

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>

#include "common/prompt.h"
#include "console/console_app.h"
#include "ui/artwork/artwork.h"
#include "ui/event_list/event_list_header.h"
#include "ui/event_list/frame_animation.h"
#include "ui/event_list/transport_rules.h"
#include "ui/event_table/event_table_pane.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"

class QAction;
class QTimer;

namespace j4::ui::event_list {

class EventListWindow final : public QMainWindow, public RegisteredWindow {
  public:
    // `table` is the event table to host; `clock` times the animations (null: the
    // process's monotonic clock). The window is registered and placed (stored place
    // "EventList", else the default), not yet shown.
    EventListWindow(console::ConsoleApp& app, WindowRegistry& registry, SharedCommands& shared,
                    common::Prompt& prompt, std::unique_ptr<event_table::EventTablePane> table,
                    const AnimationClock* clock = nullptr);
    ~EventListWindow() override;

    // Creates and shows the window; nothing (and no message) when there is no table to
    // host. The window deletes itself when closed.
    static EventListWindow* open(console::ConsoleApp& app, WindowRegistry& registry,
                                 SharedCommands& shared, common::Prompt& prompt,
                                 std::unique_ptr<event_table::EventTablePane> table);

    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // --- what tests and the picture program drive ---
    // One tick of the transport poll (the timer calls it every 50 ms).
    void pollTransport();
    EventListHeader& header() { return *header_; }
    TransportStrip& transport() { return header_->transport(); }
    event_table::EventTablePane& table() { return *table_; }
    // The window's menu item of a command number (its own and the Edit menu's), or null.
    QAction* action(int command) const;
    const TransportPoll& poll() const { return poll_; }

    // The window's operations, as the buttons, keys and menus run them.
    void selectTab(int tab);
    void toggleList(int list);
    void play() { start(false); }
    void record() { start(true); }
    void stop();
    void setMode(common::ClockMode mode);
    void setTime();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildMenus();
    void start(bool recording);
    std::optional<common::ClockReading> readClock();
    void focusTable();
    void commitField();
    void escapeField();
    void refreshLists();
    void showCommands(const TransportCommands& commands);
    void retitle();
    void placeWindow();
    void storePlacement();

    console::ConsoleApp& app_;
    WindowRegistry& registry_;
    SharedCommands& shared_;
    common::Prompt& prompt_;
    std::unique_ptr<event_table::EventTablePane> table_;
    SteadyAnimationClock steady_;
    const AnimationClock& clock_;
    artwork::Artwork artwork_;
    EventListHeader* header_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    TransportPoll poll_;
    std::map<int, QAction*> actions_;
    bool placementStored_ = false;
};

}  // namespace j4::ui::event_list
