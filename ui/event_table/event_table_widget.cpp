/*
 * Implements the event table as a scroll area whose viewport shows the rows from top_ down, with a
 * separate QHeaderView placed in a top viewport margin. Every read of the list goes through
 * context_.session.read with a lambda that captures list_ by value. redraw refreshes count_,
 * enabled_ and lastRevision_ and resizes the scroll bars. poll, driven by pollTimer_, compares the
 * clock, the markers and the session revision with what it last saw, and calls redraw only when
 * the revision moved. The open edit lives in editing_: openEditorAt fills and shows one of three
 * line editors, reopenEditor keeps it over its cell after scrolls and resizes, and closeEditor
 * hides it and optionally stores its text through storeCell.
 */
#include "ui/event_table/event_table_widget.h"

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWindow>
#include <algorithm>

#include "common/string_table.h"
#include "common/time_entry.h"
#include "console/console_app.h"
#include "ui/framework/forwarding_line_edit.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::event_table {

using common::ClockMode;
using common::ClockState;

namespace {

// Interval in milliseconds that setPolling gives pollTimer_.
constexpr int POLL_MS = 100;

}  // namespace

const char* eventClipMimeType() {
    return "application/x-corvanta-j4-event-list";
}

// The header's model has no rows and only carries the column titles; the three editors start
// hidden as children of the viewport. showList runs before setPolling, so count_, markers_ and
// lastRevision_ hold real values before the first poll compares against them.
EventTableWidget::EventTableWidget(EventTableContext context, QWidget* parent)
    : QAbstractScrollArea(parent), context_(context) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The vertical bar counts rows, not pixels: its value is top_, and one single step is one row.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(1);

    headerModel_ = std::make_unique<QStandardItemModel>(0, COLUMN_COUNT);
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        // A header text id of zero leaves that column's title empty.
        const int id = columnShape(static_cast<Column>(c)).headerTextId;
        headerModel_->setHeaderData(c, Qt::Horizontal,
                                    id ? QString::fromUtf8(common::stringText(id)) : QString());
    }
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setModel(headerModel_.get());
    // Sections may shrink to one pixel here; the widths actually kept come from columns_.resize in
    // onSectionResized.
    header_->setMinimumSectionSize(1);
    header_->setSectionsClickable(false);
    header_->setStretchLastSection(false);
    header_->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const Column column = static_cast<Column>(c);
        header_->resizeSection(c, columns_.width(column));
        header_->setSectionResizeMode(
            c, columnShape(column).resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int logical, int oldSize, int newSize) {
                onSectionResized(logical, oldSize, newSize);
            });

    // editorFor picks one of these by column, so the editor's text alignment matches the cell it
    // covers.
    auto makeEditor = [this](Qt::Alignment alignment) {
        auto* editor = new ForwardingLineEdit(viewport());
        editor->setAlignment(alignment | Qt::AlignVCenter);
        editor->setFrame(false);
        editor->hide();
        // The editors' events pass through this widget's eventFilter.
        editor->installEventFilter(this);
        return editor;
    };
    leftEditor_ = makeEditor(Qt::AlignLeft);
    rightEditor_ = makeEditor(Qt::AlignRight);
    centreEditor_ = makeEditor(Qt::AlignHCenter);

    contextMenu_ = new QMenu(this);
    fillEditMenu(*contextMenu_);

    keys_ = loadRecordKeys(context_.userSettings);
    // page_ is reused by every paint, so reserving once avoids regrowing its row vector.
    page_.rows.reserve(128);
    context_.registry.add(this);
    showList(context_.engine.eventLists().currentList());
    setPolling(true);
}

EventTableWidget::~EventTableWidget() {
    // Balances the registry add in the constructor.
    context_.registry.remove(this);
}

// ---------------------------------------------------------------- the pane

void EventTableWidget::showList(int list) {
    // Any open edit is stored against the old list before switching. An index that is not a valid
    // event-list index keeps list_ as it is, yet the selection is still cleared, the view re-read
    // and scrolled to the first row.
    closeEditor(true);
    if (common::isEventListIndex(list)) list_ = list;
    selection_.clear();
    markers_ = context_.session.read([&](const console::ShowObjects& o) {
        return o.engine.eventLists().list(list_)->markers();
    });
    redraw();
    // setTop comes after redraw, so it clamps against the freshly read count_.
    setTop(0);
}

void EventTableWidget::reset() {
    // Discards the open edit instead of storing it, then keeps the scroll position, clamped to the
    // new count.
    closeEditor(false);
    selection_.clear();
    // These markers stand until the next poll reads the list's markers.
    markers_ = engine::Markers{0, -1};
    redraw();
    setTop(std::min(top_, maxTopRow(count_, fullRows())));
}

void EventTableWidget::redraw() {
    // count_ and enabled_ come from two separate session reads.
    count_ = eventCount();
    const int list = list_;
    enabled_ = context_.session.read([list](const console::ShowObjects& o) {
        return o.engine.eventLists().list(list)->enabled();
    });
    // Saving the revision here lets poll skip redraw until the session changes again.
    lastRevision_ = context_.session.revision();
    updateScrollBars();
    viewport()->update();
}

void EventTableWidget::setPolling(bool on) {
    if (on)
        pollTimer_.start(POLL_MS, this);
    else
        pollTimer_.stop();
}

void EventTableWidget::onBroadcast(int message, intptr_t, intptr_t) {
    // These messages only repaint; count_ is re-read by poll's revision check, not here.
    if (message == UM_CUES_CHANGED || message == UM_CUE_DELETED || message == UM_LIVE_REFRESH)
        viewport()->update();
}

void EventTableWidget::poll() {
    // While the window is minimized the tick does nothing, so markers and the revision are caught
    // up on the first tick after restoring.
    if (window()->isMinimized()) return;
    bool changed = false;
    common::ClockReading clock;
    const bool clockRead = readClock(clock);
    // Acts on the first successful clock read or on any mode or state change. Entering recording,
    // from another state or on the very first read, stores the edit, clears the selection and ends
    // a drag; editable_ follows the recording state on every change.
    if (clockRead && (!sawClock_ || clock.mode != lastMode_ || clock.state != lastState_)) {
        const bool recording = clock.state == ClockState::Recording;
        if (recording && (!sawClock_ || lastState_ != ClockState::Recording)) {
            closeEditor(true);
            selection_.clear();
            dragging_ = false;
        }
        editable_ = !recording;
        lastMode_ = clock.mode;
        lastState_ = clock.state;
        sawClock_ = true;
        changed = true;
    }
    const int list = list_;
    const std::optional<engine::Markers> markers =
        context_.session.read([list](const console::ShowObjects& o) {
            return o.engine.eventLists().list(list)->readMarkers();
        });
    // An empty reading leaves markers_ as it was and causes no repaint.
    if (markers) {
        // Scrolls only while the clock reads as not stopped and the current marker moved off the
        // full rows on screen. With top_ 40 and 20 full rows, a new current of 60 becomes the top
        // row; 59 does not scroll.
        const bool running = clockRead && clock.state != ClockState::Stopped;
        const int32_t current = markers->current;
        if (running && current != markers_.current &&
            (current < top_ || current >= top_ + fullRows()))
            setTop(current);
        markers_ = *markers;
        changed = true;
    }
    // A new revision redraws and, when its row no longer exists, drops the open edit without
    // storing it; otherwise a clock or marker change only repaints.
    if (context_.session.revision() != lastRevision_) {
        redraw();
        if (editing_ && editing_->row >= count_) closeEditor(false);
    } else if (changed) {
        viewport()->update();
    }
}

// ---------------------------------------------------------------- reading

void EventTableWidget::readPage(Page& page, int32_t first, int rows) const {
    // All rows come from one session read. end is clamped to the event count and negative rows
    // count as zero: with 10 Events, first 8 and rows 5, two rows are read.
    const int list = list_;
    context_.session.read([&](const console::ShowObjects& o) {
        const engine::EventList& l = *o.engine.eventLists().list(list);
        page.count = l.eventCount();
        page.enabled = l.enabled();
        const int32_t end = std::min<int32_t>(page.count, first + std::max(rows, 0));
        const auto n = static_cast<size_t>(std::max(end - first, 0));
        page.rows.resize(n);
        // Only the previous row's role is needed (the loop-start picture).
        show::EventRole previous = show::EventRole::Ordinary;
        // The first row's afterLoopStart needs the role of the Event just above the page.
        if (first > 0) {
            if (const auto before = l.event(first - 1)) previous = before->role;
        }
        for (size_t k = 0; k < n; ++k) {
            const auto index = static_cast<int32_t>(first + k);
            RowView& row = page.rows[k];
            // An Event or time that does not read gives a default Event or time 0.
            row.event = l.event(index).value_or(show::Event{});
            row.absolute = l.absoluteEventTime(index).value_or(0);
            row.afterLoopStart = previous == show::EventRole::LoopStart;
            const show::Cue* cue = o.cues.find(row.event.cue);
            // The name is shown only when the found Cue's number equals the Event's Cue and the
            // Event has a Cue; otherwise the reused string is cleared so no name from an earlier
            // paint stays.
            if (cue && cue->number() == row.event.cue && row.event.cue != common::NONE_CUE)
                row.cueName = cue->name();
            else
                row.cueName.clear();
            previous = row.event.role;
        }
        // readPage does not use this return value.
        return 0;
    });
}

int32_t EventTableWidget::eventCount() const {
    const int list = list_;
    return context_.session.read([list](const console::ShowObjects& o) {
        return o.engine.eventLists().list(list)->eventCount();
    });
}

// Each of these helpers does its own session read, so two calls in a row may see different states
// of the list.
std::optional<show::Event> EventTableWidget::eventAt(int32_t row) const {
    const int list = list_;
    return context_.session.read([&](const console::ShowObjects& o) {
        return o.engine.eventLists().list(list)->event(row);
    });
}

std::optional<common::ShowTime> EventTableWidget::absoluteTimeAt(int32_t row) const {
    const int list = list_;
    return context_.session.read([&](const console::ShowObjects& o) {
        return o.engine.eventLists().list(list)->absoluteEventTime(row);
    });
}

bool EventTableWidget::readClock(common::ClockReading& out) const {
    // Returns whether the clock could be read; out is used only when it returns true.
    return context_.engine.clock().read(out);
}

// ---------------------------------------------------------------- layout and scrolling

int EventTableWidget::fullRows() const {
    return fullRowsOnPage(viewport()->height());
}

void EventTableWidget::layOutHeader() {
    // The header is as tall as its size hint and sits in the reserved margin directly above the
    // viewport, scrolled with the horizontal bar.
    const int height = header_->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    const QRect view = viewport()->geometry();
    header_->setGeometry(view.left(), view.top() - height, view.width(), height);
    header_->setOffset(horizontalScrollBar()->value());
}

void EventTableWidget::updateScrollBars() {
    QScrollBar* v = verticalScrollBar();
    // Signals are blocked so these changes do not reach scrollContentsBy; top_ is clamped here
    // instead.
    const QSignalBlocker block(v);
    v->setRange(0, maxTopRow(count_, fullRows()));
    v->setPageStep(fullRows());
    top_ = std::clamp(top_, 0, v->maximum());
    v->setValue(top_);
    QScrollBar* h = horizontalScrollBar();
    // The horizontal bar counts pixels: its range is the columns' total width beyond the viewport,
    // zero when everything fits.
    h->setRange(0, std::max(0, columns_.totalWidth() - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(20);
    header_->setOffset(h->value());
}

void EventTableWidget::setTop(int32_t top) {
    // Clamped to 0 through maxTopRow for the current count and full rows; an open editor is moved
    // to follow its cell.
    top_ = std::clamp(top, 0, maxTopRow(count_, fullRows()));
    QScrollBar* v = verticalScrollBar();
    const QSignalBlocker block(v);
    v->setValue(top_);
    if (editing_) reopenEditor();
    viewport()->update();
}

void EventTableWidget::scrollRows(int64_t rows) {
    setTop(scrolledTop(top_, rows, count_, fullRows()));
}

void EventTableWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The header goes first because setting the viewport margins changes the viewport's geometry;
    // the scroll bars follow because fullRows depends on its height.
    layOutHeader();
    updateScrollBars();
}

void EventTableWidget::scrollContentsBy(int, int) {
    // Reached when the user moves a bar; painting uses top_ and the bar value directly, so dx and
    // dy are not needed.
    top_ = verticalScrollBar()->value();
    header_->setOffset(horizontalScrollBar()->value());
    if (editing_) reopenEditor();
    viewport()->update();
}

void EventTableWidget::onSectionResized(int logical, int, int newSize) {
    if (logical < 0 || logical >= COLUMN_COUNT) return;
    // columns_.resize may keep a different width than asked; setting the header back to it emits
    // sectionResized again, this time with the width already kept.
    const int width = columns_.resize(static_cast<Column>(logical), newSize);
    if (width != newSize) header_->resizeSection(logical, width);
    updateScrollBars();
    if (editing_) reopenEditor();
    viewport()->update();
}

std::optional<int32_t> EventTableWidget::rowAt(int y) const {
    if (y < 0) return std::nullopt;
    // The 64-bit sum keeps top_ plus the row offset from overflowing. With top_ 10 and y at two
    // and a half row heights, the row is 12; a row at or past count_ gives nothing.
    const int64_t row = int64_t{top_} + y / ROW_HEIGHT;
    if (row >= count_) return std::nullopt;
    return static_cast<int32_t>(row);
}

std::optional<Column> EventTableWidget::columnAtX(int x) const {
    // The horizontal scroll value turns a viewport x into a content x.
    return columns_.columnAt(x + horizontalScrollBar()->value());
}

QRect EventTableWidget::cellRect(int32_t row, Column column) const {
    const int x = columns_.left(column) - horizontalScrollBar()->value();
    // y is computed in 64 bits and clamped to ±100000, so rows far off the page still give an int
    // rectangle lying outside the viewport.
    const int64_t y = (int64_t{row} - top_) * ROW_HEIGHT;
    return QRect(x, static_cast<int>(std::clamp<int64_t>(y, -100'000, 100'000)),
                 columns_.width(column), ROW_HEIGHT);
}

// ---------------------------------------------------------------- the cell editor

ForwardingLineEdit* EventTableWidget::editorFor(Column column) const {
    // Comments align left, times right, all other columns centred.
    switch (column) {
        case Column::Comment:
            return leftEditor_;
        case Column::Time:
            return rightEditor_;
        default:
            return centreEditor_;
    }
}

QLineEdit* EventTableWidget::openEditor() const {
    return editing_ ? editorFor(editing_->column) : nullptr;
}

void EventTableWidget::openEditorAt(EditCell cell) {
    // The previous edit is stored first. Nothing opens while read-only or on the marker column,
    // and a Cue name cell edits the Cue number. Both the Event and its absolute time must read, or
    // no editor opens.
    closeEditor(true);
    if (!editable_ || cell.column == Column::Marker) return;
    if (cell.column == Column::CueName) cell.column = Column::CueNumber;
    const std::optional<show::Event> e = eventAt(cell.row);
    const std::optional<common::ShowTime> absolute = absoluteTimeAt(cell.row);
    if (!e || !absolute) return;
    // Without a split fade only the In half is edited.
    if (!e->splitFade) cell.half = FadeHalf::In;
    ForwardingLineEdit* editor = editorFor(cell.column);
    editor->setText(
        QString::fromStdString(cellEditText(*e, cell.column, cell.half, timeText(*e, *absolute))));
    // editing_ is set before reopenEditor, which returns at once without it.
    editing_ = cell;
    reopenEditor();
    editor->selectAll();
    editor->show();
    editor->setFocus();
}

void EventTableWidget::reopenEditor() {
    if (!editing_) return;
    const EditCell cell = *editing_;
    QRect r = cellRect(cell.row, cell.column == Column::CueName ? Column::CueNumber : cell.column);
    // A Time cell whose Event shows a relative time loses its first 20 pixels to the editor.
    if (cell.column == Column::Time) {
        const std::optional<show::Event> e = eventAt(cell.row);
        if (e && showsRelativeTime(e->role)) r.setLeft(r.left() + 20);
    }
    if (cell.column == Column::Fade) {
        const std::optional<show::Event> e = eventAt(cell.row);
        // A split fade is edited one half at a time: Out takes the left half, In the right, so a
        // 60-pixel cell puts In at 30 to 60.
        if (e && e->splitFade) {
            const int half = r.width() / 2;
            if (cell.half == FadeHalf::Out)
                r.setWidth(half);
            else
                r.setLeft(r.left() + half);
        }
    }
    // Inset by one pixel on every side.
    editorFor(cell.column)->setGeometry(r.adjusted(1, 1, -1, -1));
}

void EventTableWidget::closeEditor(bool store) {
    if (!editing_) return;
    // Text and focus are taken before hiding. editing_ is reset before storing, so a nested
    // closeEditor returns at once.
    const EditCell cell = *editing_;
    ForwardingLineEdit* editor = editorFor(cell.column);
    const std::string text = editor->text().toStdString();
    const bool hadFocus = editor->hasFocus();
    editing_.reset();
    editor->hide();
    // Focus returns to the table only when the editor held it.
    if (hadFocus) setFocus();
    if (store) storeCell(cell, text);
}

void EventTableWidget::commitEditor() {
    closeEditor(true);
}

void EventTableWidget::storeCell(const EditCell& cell, const std::string& text) {
    // A time is written only when its text parses; unparsable text is dropped. Other columns
    // change a copy of the Event and write it back only when the entry changed it. redraw runs in
    // every case.
    if (cell.column == Column::Time) {
        if (const auto entry = common::parseTimeEntry(text))
            (void)context_.session.setEventTime(list_, cell.row, *entry);
    } else {
        std::optional<show::Event> e = eventAt(cell.row);
        if (!e) return;
        bool changed = false;
        if (cell.column == Column::Fade) changed = enterFade(*e, cell.half, text);
        if (cell.column == Column::CueNumber || cell.column == Column::CueName)
            changed = enterCue(*e, text);
        if (cell.column == Column::Comment) changed = enterComment(*e, text);
        if (changed) updateRows(cell.row, {*e});
    }
    redraw();
}

void EventTableWidget::stepCell(const EditCell& cell, int direction) {
    // Does nothing while read-only; columns other than Time, Fade and Cue are ignored.
    if (!editable_) return;
    std::optional<show::Event> e = eventAt(cell.row);
    if (!e) return;
    switch (cell.column) {
        case Column::Time: {
            const common::TimeValue now = common::TimeValue::fromMilliseconds(e->time);
            (void)context_.session.setEventTime(list_, cell.row, stepTime(now, direction));
            break;
        }
        case Column::Fade:
            if (stepFade(*e, cell.half, direction)) updateRows(cell.row, {*e});
            break;
        case Column::CueNumber:
        case Column::CueName:
            if (stepCue(*e, direction)) updateRows(cell.row, {*e});
            break;
        default:
            break;
    }
    redraw();
}

void EventTableWidget::moveEditor(int32_t rows) {
    if (!editing_) return;
    EditCell cell = *editing_;
    closeEditor(true);
    // The row is clamped into the list: row 3 moved by -10 lands on row 0.
    cell.row = static_cast<int32_t>(std::clamp<int64_t>(int64_t{cell.row} + rows, 0, count_ - 1));
    // The column is mapped through its mask to an editable one; when none results the editor stays
    // closed.
    const std::optional<Column> column = editColumn(maskOf(cell.column));
    if (!column) return;
    selection_ = Selection::cell(cell.row, *column);
    // Scrolls only as far as needed to show the new row before the editor opens over it.
    setTop(topShowing(cell.row, top_, count_, fullRows()));
    openEditorAt(cell);
}

void EventTableWidget::select(const Selection& selection) {
    // Stores any open edit before the selection changes.
    closeEditor(true);
    selection_ = selection;
    viewport()->update();
}

// ---------------------------------------------------------------- the factory

std::unique_ptr<EventTablePane> makeEventTable(console::ConsoleApp& app, WindowRegistry& registry,
                                               common::Prompt& prompt, QWidget* parent) {
    EventTableContext context{app.session(), app.engine(), app.userSettings(), registry, prompt};
    return std::make_unique<EventTableWidget>(context, parent);
}

}  // namespace j4::ui::event_table
