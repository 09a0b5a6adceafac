/*
 * The Event List main window owns the table pane, the header with its transport strip, and the
 * menus, and drives the engine's event lists from them. A 50 ms timer reads the clock into poll_.
 * When poll_ answers with an update, pollTransport applies it to the strip, the menu enabling, the
 * mode checks and the focus. Each user action calls the engine and then polls at once, so the
 * display does not wait for the next tick. The window is in the registry from construction to
 * destruction. Its placement is restored when it is built and stored once, on close or in the
 * destructor.
 */
#include "ui/event_list/event_list_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "ui/event_list/event_list_commands.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/console_menu_style.h"
#include "ui/framework/string_text.h"
#include "ui/framework/widget_placement.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::event_list {

namespace {

// The clock is read 20 times a second.
constexpr int POLL_MS = 50;
// The size used when no stored placement can be restored.
constexpr int DEFAULT_WIDTH = 820;
constexpr int DEFAULT_HEIGHT = 560;

// Stands in for a table that could not be made, so that nothing here needs a null check.
class NoTable final : public event_table::EventTablePane {
  public:
    // A bare widget keeps widget() from ever answering null, so the layout and focus code use it
    // without checks.
    NoTable() : widget_(std::make_unique<QWidget>()) {}
    QWidget* widget() override { return widget_.get(); }
    void showList(int) override {}
    void reset() override {}
    void redraw() override {}
    // Without a table the Edit menu stays empty.
    void fillEditMenu(QMenu&) override {}
    void setPolling(bool) override {}

  private:
    std::unique_ptr<QWidget> widget_;
};

}  // namespace

// A missing table, or one without a widget, becomes a NoTable; a null clock falls back to the
// window's own steady_ clock.
EventListWindow::EventListWindow(console::ConsoleApp& app, WindowRegistry& registry,
                                 SharedCommands& shared, common::Prompt& prompt,
                                 std::unique_ptr<event_table::EventTablePane> table,
                                 const AnimationClock* clock)
    : app_(app),
      registry_(registry),
      shared_(shared),
      prompt_(prompt),
      table_(table && table->widget() ? std::move(table) : std::make_unique<NoTable>()),
      clock_(clock ? *clock : steady_) {
    // The window deletes itself after closing, so the destructor follows closeEvent;
    // placementStored_ stops the placement from being stored twice.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(tableText(common::STR_CLASS_EVENT_LIST_WINDOW));
    auto* menuStyle = new ConsoleMenuStyle;
    menuStyle->setCheckPicture(artwork_.image(artwork::Picture::MenuCheck));
    // Parented to the window so that the style is deleted with it; QWidget::setStyle does not take
    // ownership of a style.
    menuStyle->setParent(this);
    menuBar()->setStyle(menuStyle);

    // Six requests, in order: play, stop, record, mode, commit field and escape field; each calls
    // back into this window.
    header_ = new EventListHeader(artwork_, clock_,
                                  {[this] { play(); }, [this] { stop(); }, [this] { record(); },
                                   [this](common::ClockMode mode) { setMode(mode); },
                                   [this] { commitField(); }, [this] { escapeField(); }},
                                  nullptr);
    header_->setOnTabClicked([this](int tab) { selectTab(tab); });
    header_->setOnCheckBoxClicked([this](int tab) { toggleList(tab); });

    // The header keeps its 47 pixels; the table takes the rest.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    table_->widget()->setParent(content);
    layout->addWidget(table_->widget(), 1);
    setCentralWidget(content);

    // Must come before refreshLists and pollTransport: they index actions_ directly, and an entry
    // missing there would be a null action.
    buildMenus();

    // The header, the table and the engine all start on the engine's current list.
    const int current = app_.engine().eventLists().currentList();
    header_->setSelected(current);
    table_->showList(current);
    refreshLists();
    retitle();
    // The first poll fills the strip and the menus now instead of one period later.
    pollTransport();

    pollTimer_ = new QTimer(this);
    connect(pollTimer_, &QTimer::timeout, this, [this] { pollTransport(); });
    pollTimer_->start(POLL_MS);

    registry_.add(this);
    placeWindow();
}

EventListWindow::~EventListWindow() {
    pollTimer_->stop();
    // Closed by its owner without a close event (the console ending): still keep its place.
    if (!placementStored_) storePlacement();
    registry_.remove(this);
}

EventListWindow* EventListWindow::open(console::ConsoleApp& app, WindowRegistry& registry,
                                       SharedCommands& shared, common::Prompt& prompt,
                                       std::unique_ptr<event_table::EventTablePane> table) {
    // open() refuses a missing or widgetless table with nullptr; only the constructor, called
    // directly, falls back to NoTable.
    if (!table || !table->widget()) return nullptr;
    auto* window = new EventListWindow(app, registry, shared, prompt, std::move(table));
    window->show();
    return window;
}

void EventListWindow::buildMenus() {
    // Each action is stored in actions_ under its command number; an empty key string leaves it
    // without a shortcut.
    auto add = [this](QMenu* menu, int command, const QString& label, const char* keys,
                      auto&& run) {
        QAction* a = menu->addAction(label);
        a->setData(command);
        if (keys && *keys) a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        connect(a, &QAction::triggered, this, std::forward<decltype(run)>(run));
        actions_[command] = a;
        return a;
    };
    addFileMenu(*menuBar(), shared_, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    table_->fillEditMenu(*edit);

    QMenu* transport = menuBar()->addMenu(tr("&Playback"));
    add(transport, CMD_PLAY, tr("&Play"), "Ctrl+P", [this] { play(); });
    add(transport, CMD_STOP, tr("S&top"), "Ctrl+T", [this] { stop(); });
    add(transport, CMD_RECORD, tr("&Record"), "Ctrl+R", [this] { record(); });
    transport->addSeparator();
    const char* modes[] = {"&Internal", "&Timecode", "&Step"};
    // Mode commands are CMD_MODE_INTERNAL plus 0..2; for example, Step is 40039 + 2 = 40041. The
    // index is cast to ClockMode, so the label order must follow that enum.
    for (int mode = 0; mode < 3; ++mode)
        add(transport, modeCommand(mode), tr(modes[mode]), "", [this, mode] {
            setMode(static_cast<common::ClockMode>(mode));
        })->setCheckable(true);
    transport->addSeparator();
    add(transport, CMD_SET_TIME, tr("&Set Time"), "Ctrl+Shift+E", [this] { setTime(); });
    QMenu* disable = transport->addMenu(tr("&Disable"));
    // One checkable item per list; checked means disabled, as refreshLists sets it from the
    // inverted flag.
    for (int list = 0; list < TAB_COUNT; ++list)
        add(disable, disableListCommand(list), tr("Event List &%1").arg(list + 1), "",
            [this, list] { toggleList(list); })
            ->setCheckable(true);

    addToolsMenu(*menuBar(), shared_);
    addWindowMenu(*menuBar(), shared_, CMD_EVENT_LIST);
}

QAction* EventListWindow::action(int command) const {
    // Own actions are looked up by number first, then any child action whose data holds the
    // number; nullptr if none does.
    if (const auto own = actions_.find(command); own != actions_.end()) return own->second;
    for (QAction* a : findChildren<QAction*>())
        if (a->data().toInt() == command) return a;
    return nullptr;
}

std::optional<common::ClockReading> EventListWindow::readClock() {
    common::ClockReading r;
    // A failed read answers nothing; callers then act as if no clock were readable, and selectTab
    // treats it as Stopped.
    if (!app_.engine().clock().read(r)) return std::nullopt;
    return r;
}

void EventListWindow::pollTransport() {
    const auto update = poll_.update(readClock());
    // With no update from poll_, nothing on screen changes.
    if (!update) return;
    transport().apply(*update);
    if (update->commands) showCommands(*update->commands);
    if (update->mode)
        for (int mode = 0; mode < 3; ++mode)
            actions_[modeCommand(mode)]->setChecked(mode == static_cast<int>(*update->mode));
    if (update->focusTable) focusTable();
}

void EventListWindow::showCommands(const TransportCommands& c) {
    actions_[CMD_PLAY]->setEnabled(c.play);
    actions_[CMD_STOP]->setEnabled(c.stop);
    actions_[CMD_RECORD]->setEnabled(c.record);
    for (int mode = 0; mode < 3; ++mode) actions_[modeCommand(mode)]->setEnabled(c.modes);
    actions_[CMD_SET_TIME]->setEnabled(c.setTime);
}

void EventListWindow::focusTable() {
    table_->widget()->setFocus(Qt::OtherFocusReason);
}

void EventListWindow::start(bool recording) {
    // Play and Record start a stopped show; a click on the lit Play button while it
    // plays must not jump the show back to the time typed before.
    const auto now = readClock();
    if (!now) return;
    const TransportCommands allowed = transportCommands(now->mode, now->state);
    if (!(recording ? allowed.record : allowed.play)) return;
    TimeField& field = transport().timeField();
    // The typed start time is normalised and written back before the start, so the field shows the
    // time actually used.
    const common::ShowTime from = fieldStartTime(field.text().toStdString());
    field.setText(QString::fromStdString(clockFieldText(from)));
    focusTable();
    engine::EventLists& lists = app_.engine().eventLists();
    (void)(recording ? lists.record(from) : lists.play(from));
    pollTransport();
}

void EventListWindow::stop() {
    (void)app_.engine().eventLists().stop();
    pollTransport();
}

void EventListWindow::setMode(common::ClockMode mode) {
    (void)app_.engine().eventLists().setModeWhenStopped(mode);
    pollTransport();
}

void EventListWindow::setTime() {
    const auto now = readClock();
    // Only focuses and selects the field; the time typed there is read by the next Play or Record.
    if (!now || !transportCommands(now->mode, now->state).setTime) return;
    TimeField& field = transport().timeField();
    field.setFocus(Qt::ShortcutFocusReason);
    field.selectAll();
}

void EventListWindow::commitField() {
    TimeField& field = transport().timeField();
    // Non-empty text is rewritten in the clock's format; an empty field stays empty.
    if (!field.text().isEmpty())
        field.setText(
            QString::fromStdString(clockFieldText(fieldStartTime(field.text().toStdString()))));
    focusTable();
}

void EventListWindow::escapeField() {
    // Escape drops the typed text by showing the clock's time when it can be read; either way the
    // focus returns to the table.
    if (const auto now = readClock())
        transport().timeField().setText(QString::fromStdString(clockFieldText(now->time)));
    focusTable();
}

void EventListWindow::selectTab(int tab) {
    const auto now = readClock();
    // The pure selectTab decides whether to switch and whether a recording must stop first; an
    // unreadable clock counts as Stopped.
    const TabSelection choice = event_list::selectTab(
        tab, header_->selected(), now ? now->state : common::ClockState::Stopped);
    if (!choice.select) return;
    // The stop comes before the current list changes.
    if (choice.stopRecordingFirst) (void)app_.engine().eventLists().stop();
    header_->setSelected(tab);
    (void)app_.engine().eventLists().setCurrentList(tab);
    table_->showList(tab);
    pollTransport();
}

void EventListWindow::toggleList(int list) {
    if (list < 0 || list >= TAB_COUNT) return;
    // The flag is read inside the session and flipped through it; the header and the menu then
    // follow what refreshLists reads back, not the intended value.
    const bool enabled = app_.session().read([list](const console::ShowObjects& o) {
        return o.engine.eventLists().list(list)->enabled();
    });
    (void)app_.session().setEventListEnabled(list, !enabled);
    refreshLists();
    // Only the list shown in the table needs a redraw.
    if (list == header_->selected()) table_->redraw();
}

void EventListWindow::refreshLists() {
    const auto enabled = app_.session().read([](const console::ShowObjects& o) {
        std::array<bool, TAB_COUNT> flags{};
        // Dereferences list(k) for each k in 0..TAB_COUNT-1, so the engine must hold that many
        // lists.
        for (int k = 0; k < TAB_COUNT; ++k) flags[k] = o.engine.eventLists().list(k)->enabled();
        return flags;
    });
    header_->setEnabledLists(enabled);
    for (int list = 0; list < TAB_COUNT; ++list)
        actions_[disableListCommand(list)]->setChecked(!enabled[list]);
}

void EventListWindow::retitle() {
    // The document's title followed by the window's suffix from the string table.
    setWindowTitle(QString::fromStdString(app_.document().title()) +
                   tableText(common::STR_TITLE_EVENT_LIST));
}

void EventListWindow::onBroadcast(int message, intptr_t, intptr_t) {
    if (message == UM_TITLE_CHANGED) retitle();
    // A replaced show brings new lists: their flags are read again and the table starts over;
    // other messages are ignored.
    if (message == UM_SHOW_REPLACED) {
        refreshLists();
        table_->reset();
    }
}

void EventListWindow::changeEvent(QEvent* event) {
    // The window's keyboard goes to the table unless a part of it already has it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        (!focusWidget() || focusWidget() == this))
        focusTable();
    // The base handler still runs for every change event.
    QMainWindow::changeEvent(event);
}

void EventListWindow::placeWindow() {
    // The default size applies only when no stored placement can be restored.
    if (!restorePlacement(*this, app_.userSettings(), common::SETTING_POS_EVENT_LIST))
        resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void EventListWindow::storePlacement() {
    (void)ui::storePlacement(*this, app_.userSettings(), common::SETTING_POS_EVENT_LIST);
}

void EventListWindow::closeEvent(QCloseEvent* event) {
    pollTimer_->stop();
    // Marked as stored so the destructor that follows the close does not store the placement
    // again.
    storePlacement();
    placementStored_ = true;
    event->accept();
}

}  // namespace j4::ui::event_list
