// The event table's commands: its Edit and context menus, copy and paste through the
// clipboard, delete, the Event flags, loops, Insert Event, the markers and the two
// dialogs of the Event List window it carries out.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <map>

#include "common/string_table.h"
#include "ui/event_table/event_clipboard.h"
#include "ui/event_table/event_table_dialogs.h"
#include "ui/event_table/event_table_widget.h"
#include "ui/event_table/paste_plan.h"

namespace j4::ui::event_table {

using common::ClockMode;
using common::ClockState;

namespace {

// One Edit or context menu entry, listed in menu order.
struct MenuItem {
    int command;  // 0: a separator
    const char* text;
    std::vector<QKeySequence> keys;
};

// Built once, on first use. Some commands have two keys; all of them become shortcuts of one
// action.
const std::vector<MenuItem>& editItems() {
    static const std::vector<MenuItem> items{
        {CMD_CUT,
         "Cu&t",
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {CMD_COPY,
         "&Copy",
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {CMD_PASTE,
         "&Paste",
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {CMD_DELETE, "&Delete", {QKeySequence(Qt::Key_Delete)}},
        {0, nullptr, {}},
        {CMD_SPLIT_FADE, "&Split Fade", {}},
        {CMD_STOP_FLAG, "S&top Flag", {}},
        {CMD_LOOP, "&Loop", {}},
        {0, nullptr, {}},
        {CMD_INSERT_EVENT, "&Insert Event...", {QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {0, nullptr, {}},
        {CMD_SET_NEXT_MARKER, "Set &Next Marker", {}},
        {CMD_SET_CURRENT_MARKER, "Set C&urrent Marker", {}},
        {0, nullptr, {}},
        {CMD_ASSIGN_RECORD_KEYS,
         "A&ssign Record Keys...",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {CMD_TIMECODE_SETTINGS, "&Timecode Settings...", {}},
    };
    return items;
}

// Only these three commands show a check mark. Their state comes from commandChecked.
bool checkable(int command) {
    return command == CMD_SPLIT_FADE || command == CMD_STOP_FLAG || command == CMD_LOOP;
}

}  // namespace

// Adds every item of editItems() to `menu` and wires each action to runCommand. The enabled and
// checked states are refreshed each time the menu opens, not when it is filled.
void EventTableWidget::fillEditMenu(QMenu& menu) {
    std::vector<std::pair<int, QAction*>> actions;
    for (const MenuItem& item : editItems()) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QMenu::tr(item.text));
        a->setData(item.command);
        // The context menu's actions get no keys, so every key belongs to the actions of another
        // menu filled here.
        if (!item.keys.empty() && &menu != contextMenu_) {
            a->setShortcuts(QList<QKeySequence>(item.keys.begin(), item.keys.end()));
            // The keys work wherever the window has the focus, but an open cell editor
            // keeps its own Ctrl+C, Ctrl+V and Del.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        a->setCheckable(checkable(item.command));
        const int command = item.command;
        QObject::connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        actions.emplace_back(command, a);
    }
    // `actions` is captured by value, and `menu` by reference, so the menu must outlive this
    // connection.
    QObject::connect(&menu, &QMenu::aboutToShow, this, [this, &menu, actions] {
        menu.setDefaultAction(nullptr);
        for (const auto& [command, action] : actions) {
            action->setEnabled(commandEnabled(command));
            if (action->isCheckable()) action->setChecked(commandChecked(command));
            const bool marker = command == CMD_SET_NEXT_MARKER || command == CMD_SET_CURRENT_MARKER;
            // Of the two marker commands at most one can be enabled, since they need different
            // clock modes. The enabled one becomes the menu's default action.
            if (marker && action->isEnabled()) menu.setDefaultAction(action);
        }
    });
}

bool EventTableWidget::commandEnabled(int command) const {
    switch (command) {
        case CMD_CUT:
        case CMD_COPY:
        case CMD_PASTE:
        case CMD_DELETE:
        case CMD_SPLIT_FADE:
        case CMD_STOP_FLAG:
        case CMD_LOOP:
            return !selection_.empty();
        case CMD_INSERT_EVENT:
        case CMD_ASSIGN_RECORD_KEYS:
        case CMD_TIMECODE_SETTINGS:
            return true;
        case CMD_SET_NEXT_MARKER:
        case CMD_SET_CURRENT_MARKER: {
            common::ClockReading clock;
            // A marker needs a single selected row, an enabled table, and a readable, stopped
            // clock. Set Next Marker also needs Step mode; Set Current Marker needs Internal mode.
            if (!selection_.singleRow() || !enabled_ || !readClock(clock) ||
                clock.state != ClockState::Stopped)
                return false;
            return clock.mode ==
                   (command == CMD_SET_NEXT_MARKER ? ClockMode::Step : ClockMode::Internal);
        }
        default:
            return false;
    }
}

bool EventTableWidget::commandChecked(int command) const {
    if (selection_.empty()) return false;
    const std::vector<show::Event> events = selectedEvents();
    if (events.empty()) return false;
    switch (command) {
        case CMD_SPLIT_FADE:
            // Checked only when every selected Event has a split fade. This matches
            // toggleSplitFade, which then turns the split off for all of them.
            return std::all_of(events.begin(), events.end(),
                               [](const show::Event& e) { return e.splitFade; });
        case CMD_STOP_FLAG:
            // Stop Flag and Loop follow the first selected Event, just as their toggles do.
            return events.front().stop;
        case CMD_LOOP:
            return events.front().role != show::EventRole::Ordinary;
        default:
            return false;
    }
}

void EventTableWidget::runCommand(int command) {
    switch (command) {
        case CMD_ASSIGN_RECORD_KEYS:
            return assignRecordKeys();
        case CMD_TIMECODE_SETTINGS:
            return timecodeSettings();
        case CMD_COPY:
            // Copy, and the two dialogs above it, run even when the table is not editable, since
            // they change no Event.
            if (!selection_.empty()) copy();
            return;
        default:
            break;
    }
    // Everything else changes Events: not while recording, and (but Insert Event) not
    // without a selection.
    if (!editable_) return;
    if (command == CMD_INSERT_EVENT) return insertEvent();
    if (selection_.empty()) return;
    switch (command) {
        case CMD_CUT:
            return cut();
        case CMD_PASTE:
            return paste();
        case CMD_DELETE:
            return deleteSelection();
        case CMD_SPLIT_FADE:
            return toggleSplitFade();
        case CMD_STOP_FLAG:
            return toggleStopFlag();
        case CMD_LOOP:
            return toggleLoop();
        case CMD_SET_NEXT_MARKER:
            // Checked again here, because the menu's enabled states were computed when it opened.
            if (commandEnabled(command)) setMarker(true);
            return;
        case CMD_SET_CURRENT_MARKER:
            if (commandEnabled(command)) setMarker(false);
            return;
        default:
            return;
    }
}

std::vector<show::Event> EventTableWidget::selectedEvents() const {
    // Copied before the read, so the read works on plain values rather than on members.
    const int list = list_;
    const Selection s = selection_;
    return context_.session.read([&](const console::ShowObjects& o) {
        const engine::EventList& l = *o.engine.eventLists().list(list);
        std::vector<show::Event> events;
        // The selection may extend past the list's end; it is cut to the last Event. Missing
        // Events are skipped, so the result can be shorter than the selection.
        const int32_t last = std::min(s.last, l.eventCount() - 1);
        for (int32_t i = s.first; i <= last; ++i)
            if (auto e = l.event(i)) events.push_back(std::move(*e));
        return events;
    });
}

void EventTableWidget::updateRows(int32_t first, const std::vector<show::Event>& events) {
    // An empty vector sends nothing to the session. Its result is not checked here.
    if (!events.empty()) (void)context_.session.updateEvents(list_, first, events);
}

void EventTableWidget::copy() {
    // The open cell is remembered so that the editor can be reopened after copying, if the
    // selection is still one cell.
    const std::optional<EditCell> reopen = editing_;
    closeEditor(true);
    const int list = list_;
    const Selection s = selection_;
    EventClip clip;
    clip.mask = s.mask;
    std::string text;
    context_.session.read([&](const console::ShowObjects& o) {
        const engine::EventList& l = *o.engine.eventLists().list(list);
        const int32_t last = std::min(s.last, l.eventCount() - 1);
        // Times are taken relative to the first selected Event's absolute time, so loop-relative
        // times are copied as absolute differences.
        const common::ShowTime base = l.absoluteEventTime(s.first).value_or(0);
        for (int32_t i = s.first; i <= last; ++i) {
            const std::optional<show::Event> e = l.event(i);
            const common::ShowTime absolute = l.absoluteEventTime(i).value_or(0);
            // Copying stops at the first missing Event, so the binary and text forms always hold
            // the same rows.
            if (!e) break;
            clip.records.push_back(clipRecordOf(*e, absolute, base, s.mask));
            PlainRow row{timeText(*e, absolute),
                         e->splitFade,
                         e->fadeIn,
                         e->fadeOut,
                         e->cue,
                         {},
                         e->comment};
            const show::Cue* cue = o.cues.find(e->cue);
            // The Cue name is written only when a Cue with exactly this number exists. Otherwise
            // the name field stays empty.
            if (cue && cue->number() == e->cue && e->cue != common::NONE_CUE)
                row.cueName = cue->name();
            text += plainTextLine(s.mask, row);
        }
        return 0;
    });
    const std::vector<uint8_t> block = encodeEventClip(clip);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(eventClipMimeType()),
                  QByteArray(reinterpret_cast<const char*>(block.data()),
                             static_cast<qsizetype>(block.size())));
    data->setText(QString::fromStdString(text));
    // The clipboard takes ownership of the QMimeData; it holds both the binary block and the plain
    // text.
    QApplication::clipboard()->setMimeData(data);
    if (reopen && selection_.singleCell()) openEditorAt(*reopen);
}

void EventTableWidget::cut() {
    copy();
    // copy() may have reopened the editor, and deleteSelection does nothing while an editor is
    // open, so the editor is closed again here.
    closeEditor(true);
    deleteSelection();
}

void EventTableWidget::deleteSelection() {
    if (editing_) return;  // Del belongs to the edit field then
    const Selection s = selection_;
    // Whole rows are removed, the list is re-evaluated, and the top row is moved so the view stays
    // filled. The selection is cleared whether or not the delete succeeded.
    if (s.mask == MASK_ROWS) {
        if (context_.session.deleteEvents(list_, s.first, s.last)) {
            context_.session.reevaluateEvents(list_);
            redraw();
            setTop(topAfterDelete(s.first, top_, count_, fullRows()));
        }
        selection_.clear();
    } else {
        // Partial selections clear only the selected columns and keep the rows. A Time-only
        // selection changes nothing, because times are never cleared here.
        std::vector<show::Event> events = selectedEvents();
        for (show::Event& e : events) {
            // Clearing a fade also drops its split, so the row shows one fade of 0.
            if (s.mask & MASK_FADE) {
                e.splitFade = false;
                e.fadeIn = 0;
                e.fadeOut = 0;
            }
            if (s.mask & MASK_CUE) e.cue = common::NONE_CUE;
            if (s.mask & MASK_COMMENT) e.comment.clear();
        }
        updateRows(s.first, events);
    }
    redraw();
}

void EventTableWidget::paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString mime = QString::fromLatin1(eventClipMimeType());
    if (!data || !data->hasFormat(mime)) return;
    const QByteArray raw = data->data(mime);
    const ClipDecoding decoded = decodeEventClip(
        {reinterpret_cast<const uint8_t*>(raw.constData()), static_cast<size_t>(raw.size())});
    // A block that is refused, or has no records, pastes nothing and leaves the editor open.
    if (!decoded.clip || decoded.clip->records.empty()) return;
    const EventClip& clip = *decoded.clip;
    const std::optional<EditCell> reopen = editing_;
    closeEditor(true);
    // planPaste decides whether the clip replaces whole rows or writes cells, and which rows it
    // covers.
    const PastePlan plan = planPaste(clip, selection_, count_);
    if (plan.kind == PasteKind::Rows) {
        using Result = console::ShowSession::PasteResult;
        const Result result =
            context_.session.pasteEventRows(list_, plan.first, plan.last, pastedRows(clip));
        // An overlap is reported to the user. Only a successful row paste clears the selection.
        if (result == Result::Overlap) context_.prompt.ask(common::MSG_PASTE_OVERLAP);
        if (result == Result::Pasted) selection_.clear();
    } else if (plan.kind == PasteKind::Cells) {
        const int32_t first = plan.first;
        std::vector<show::Event> events = context_.session.read([&](const console::ShowObjects& o) {
            std::vector<show::Event> rows;
            const engine::EventList& l = *o.engine.eventLists().list(list_);
            for (int32_t i = first; i <= plan.last; ++i)
                if (auto e = l.event(i)) rows.push_back(std::move(*e));
            return rows;
        });
        // Records are paired with rows by index. Rows or records beyond the shorter list are left
        // alone.
        for (size_t k = 0; k < events.size() && k < clip.records.size(); ++k)
            pasteIntoEvent(events[k], clip.records[k], clip.mask);
        updateRows(first, events);
        // The pasted area becomes the selection, with the clip's columns, so it can be seen and
        // copied again.
        selection_ = {clip.mask, plan.first, plan.last};
    }
    redraw();
    if (selection_.singleCell()) {
        EditCell cell{selection_.first, *editColumn(selection_.mask), FadeHalf::In};
        // The Fade half of the old editor is kept when the pasted single cell is the same one.
        if (reopen && reopen->row == cell.row && reopen->column == cell.column) cell = *reopen;
        openEditorAt(cell);
    }
}

void EventTableWidget::toggleSplitFade() {
    std::vector<show::Event> events = selectedEvents();
    if (events.empty()) return;
    // If any selected Event lacks a split fade, all of them get one. Only when all are already
    // split is the split removed.
    const bool anyOff = std::any_of(events.begin(), events.end(),
                                    [](const show::Event& e) { return !e.splitFade; });
    for (show::Event& e : events) {
        e.splitFade = anyOff;
        // Example: fade-out 3000 and fade-in 1000 become 3000 and 3000 after the split is removed.
        if (!anyOff) e.fadeIn = e.fadeOut;  // one fade again: the fade-out's value
    }
    updateRows(selection_.first, events);
    redraw();
}

void EventTableWidget::toggleStopFlag() {
    std::vector<show::Event> events = selectedEvents();
    if (events.empty()) return;
    // All selected Events get the opposite of the first one's flag, so a mixed selection becomes
    // uniform.
    const bool stop = !events.front().stop;
    for (show::Event& e : events) e.stop = stop;
    updateRows(selection_.first, events);
    redraw();
}

void EventTableWidget::toggleLoop() {
    const std::optional<show::Event> first = eventAt(selection_.first);
    if (!first) return;
    // If the first selected Event is part of a loop, that loop is removed; otherwise the selected
    // rows are made into loops.
    if (first->role != show::EventRole::Ordinary)
        (void)context_.session.removeLoop(list_, selection_.first);
    else
        (void)context_.session.makeLoops(list_, selection_.first, selection_.last);
    redraw();
}

bool EventTableWidget::insertEventAt(common::TimeValue time) {
    show::Event e;
    e.time = time.toMilliseconds();
    // A negative result from the session means nothing was inserted. The table is not redrawn in
    // that case.
    if (context_.session.insertEvent(list_, e) < 0) return false;
    context_.session.reevaluateEvents(list_);
    redraw();
    return true;
}

void EventTableWidget::insertEvent() {
    closeEditor(true);
    const int list = list_;
    // The dialog receives a lookup that asks the list for an Event at a given time, in
    // milliseconds, so it can check the entered time against existing Events.
    InsertEventDialog dialog(
        [this, list](common::TimeValue t) {
            return context_.session.read([&](const console::ShowObjects& o) {
                return o.engine.eventLists().list(list)->eventAtTime(t.toMilliseconds(), 0);
            });
        },
        context_.prompt, this);
    if (const auto time = dialog.run()) insertEventAt(*time);
}

void EventTableWidget::setMarker(bool next) {
    if (next)
        (void)context_.session.setNextMarker(list_, selection_.first);
    else
        (void)context_.session.setCurrentMarker(list_, selection_.first);
    // Polled right away so the new marker shows without waiting for the next poll.
    poll();
}

void EventTableWidget::assignRecordKeys() {
    RecordKeysDialog dialog(keys_, this);
    if (auto keys = dialog.run()) {
        // The chosen keys replace the current ones before they are saved. The result of the save
        // is not checked.
        keys_ = std::move(*keys);
        (void)saveRecordKeys(context_.userSettings, keys_);
    }
}

void EventTableWidget::timecodeSettings() {
    engine::Clock& clock = context_.engine.clock();
    TimecodeSettingsDialog dialog(
        {clock.lostTimecodeSwitch().value_or(false), clock.timecodeOffset().value_or(0)}, this);
    if (const auto chosen = dialog.run())
        (void)context_.session.setTimecodeSettings(chosen->lostTimecodeSwitch, chosen->offset);
}

}  // namespace j4::ui::event_table
