// The event table's mouse and keyboard: selecting by click and drag (with autoscroll),
// Ctrl+clicks that step a value, the context menu, the wheel, navigation keys (also
// those the cell editor passes on), the transport's Space and the record keys.

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "ui/event_table/event_table_widget.h"
#include "ui/framework/forwarding_line_edit.h"

namespace j4::ui::event_table {

using common::ClockMode;
using common::ClockState;

namespace {

// The middle pixel and everything to its right belong to In. For example, with a cell left of 100
// and width 60: x 129 gives Out, x 130 gives In.
FadeHalf halfAt(const QRect& fadeCell, int x) {
    return x < fadeCell.left() + fadeCell.width() / 2 ? FadeHalf::Out : FadeHalf::In;
}

}  // namespace

// Ctrl+clicks reach the table from the open editor as well, in its coordinates.
std::optional<EditCell> EventTableWidget::pressedCell(QPoint at, Qt::KeyboardModifiers modifiers,
                                                      int ctrlStep) {
    // Any open editor is committed first, so a step or a new selection works on the committed
    // values. With Ctrl, the cell is selected alone and stepped by ctrlStep (+1 for left, -1 for
    // right). It then returns nothing, so the caller starts no drag.
    if (!editable_) return std::nullopt;
    closeEditor(true);
    const std::optional<int32_t> row = rowAt(at.y());
    const std::optional<Column> column = columnAtX(at.x());
    if (!row || !column) return std::nullopt;
    // The half always comes from the row's Fade cell, whatever column was hit. It matters only
    // when the Fade column is edited.
    const EditCell cell{*row, *column, halfAt(cellRect(*row, Column::Fade), at.x())};
    if (modifiers.testFlag(Qt::ControlModifier)) {
        selection_ = Selection::cell(*row, *column);
        stepCell(cell, ctrlStep);
        return std::nullopt;
    }
    return cell;
}

void EventTableWidget::leftPress(QPoint at, Qt::KeyboardModifiers modifiers) {
    const std::optional<EditCell> pressed = pressedCell(at, modifiers, +1);
    if (!pressed) return;
    // The drag is anchored at the pressed cell. The 100 ms timer drives autoscroll() for as long
    // as dragging_ stays true.
    drag_.start(pressed->row, pressed->column);
    selection_ = drag_.selection();
    dragging_ = true;
    lastPointer_ = at;
    scrollTimer_.start(100, this);
    viewport()->update();
}

void EventTableWidget::rightPress(QPoint at, Qt::KeyboardModifiers modifiers) {
    const std::optional<EditCell> pressed = pressedCell(at, modifiers, -1);
    if (!pressed) return;
    const auto [row, column, half] = *pressed;
    // A right press inside the current selection keeps it, so the menu acts on the whole
    // selection. Outside it, Marker or Time selects the whole row and any other column selects
    // only that cell.
    if (!selection_.contains(row, column)) {
        const bool wholeRow = column == Column::Marker || column == Column::Time;
        selection_ = wholeRow ? Selection{MASK_ROWS, row, row} : Selection::cell(row, column);
    }
    viewport()->update();
}

void EventTableWidget::dragTo(QPoint at) {
    // The rows that can be hit are the page's rows, capped by the rows left below top_, with at
    // least one. For example, with top_ 10, count_ 12 and a 20-row page, visible is 2, so y is
    // clamped into rows 10 and 11.
    const int visible = std::max(
        1, std::min<int>(rowsOnPage(viewport()->height()), static_cast<int>(count_ - top_)));
    const int y = std::clamp(at.y(), 0, visible * ROW_HEIGHT - 1);
    const auto row =
        static_cast<int32_t>(std::min<int64_t>(int64_t{top_} + y / ROW_HEIGHT, count_ - 1));
    std::optional<Column> column = columnAtX(at.x());
    // A pointer left of the content's left edge still extends the drag, using the Marker column.
    // Elsewhere the column may be empty and is passed on as such.
    if (at.x() + horizontalScrollBar()->value() < 0) column = Column::Marker;
    drag_.extend(row, column);
    selection_ = drag_.selection();
    viewport()->update();
}

void EventTableWidget::autoscroll() {
    if (!dragging_) {
        scrollTimer_.stop();
        return;
    }
    // After a scroll, dragTo runs with the last pointer position, so the selection follows the
    // newly shown rows while the mouse stays still.
    const int step = autoscrollStep(lastPointer_.y(), viewport()->height());
    if (step == 0) return;
    scrollRows(step);
    dragTo(lastPointer_);
}

void EventTableWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) leftPress(at, event->modifiers());
    if (event->button() == Qt::RightButton) rightPress(at, event->modifiers());
    event->accept();
}

void EventTableWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    lastPointer_ = event->position().toPoint();
    dragTo(lastPointer_);
}

void EventTableWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        scrollTimer_.stop();
        // The column comes from the single-cell selection's mask, and the fade half from where the
        // button was released.
        if (selection_.singleCell())
            openEditorAt({selection_.first, *editColumn(selection_.mask),
                          halfAt(cellRect(selection_.first, Column::Fade), at.x())});
    }
    // A Ctrl right-press already stepped the cell in pressedCell, so no menu follows it.
    if (event->button() == Qt::RightButton && editable_ &&
        !event->modifiers().testFlag(Qt::ControlModifier)) {
        if (selection_.singleCell())
            openEditorAt({selection_.first, *editColumn(selection_.mask),
                          halfAt(cellRect(selection_.first, Column::Fade), at.x())});
        showContextMenu(event->globalPosition().toPoint());
    }
}

void EventTableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<int32_t> row = rowAt(event->position().toPoint().y());
    // Works only on a row of an editable, enabled list with the clock readable and Stopped. Step
    // mode moves the next marker, Internal mode moves the current marker, and other modes change
    // nothing. poll() shows the result without waiting for the timer.
    if (!row || event->button() != Qt::LeftButton || !editable_ || !enabled_) return;
    common::ClockReading clock;
    if (!readClock(clock) || clock.state != ClockState::Stopped) return;
    if (clock.mode == ClockMode::Step) (void)context_.session.setNextMarker(list_, *row);
    if (clock.mode == ClockMode::Internal) (void)context_.session.setCurrentMarker(list_, *row);
    poll();
}

void EventTableWidget::wheelEvent(QWheelEvent* event) {
    // 120 units of angleDelta is one standard notch, and each notch scrolls three rows. Deltas
    // under 120 in one event give 0 and do not scroll.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) scrollRows(-3 * int64_t{notches});
    event->accept();
}

void EventTableWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu comes with the right button's release; this is the keyboard's.
    if (event->reason() == QContextMenuEvent::Mouse) return;
    // The keyboard's menu opens just below the Time cell of the selection's last row, or of the
    // top row when nothing is selected.
    const int32_t row = selection_.empty() ? top_ : selection_.last;
    const QRect below = cellRect(row, Column::Time);
    showContextMenu(viewport()->mapToGlobal(QPoint(below.left(), below.bottom() + 1)));
}

void EventTableWidget::showContextMenu(QPoint globalAt) {
    contextMenu_->popup(globalAt);
}

// One handler serves both timers, told apart by id.
void EventTableWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() == pollTimer_.timerId()) poll();
    if (event->timerId() == scrollTimer_.timerId()) autoscroll();
}

bool EventTableWidget::event(QEvent* event) {
    // Tab moves between cells, not through the window's focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab is taken before QAbstractScrollArea::event, which would otherwise use it to move
        // focus.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool EventTableWidget::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* editor = openEditor();
    // Only the currently open editor is handled. Other watched objects go straight to the base
    // filter.
    if (!editor || watched != editor) return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The result of navigationKey decides whether the editor still gets the key.
        if (ForwardingLineEdit::forwardsKey(key->key(), key->modifiers()))
            return navigationKey(key);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->modifiers().testFlag(Qt::ControlModifier)) {
            // The position is mapped into viewport coordinates because pressedCell looks up rows
            // and columns there.
            const QPoint at = editor->mapTo(viewport(), mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton) leftPress(at, mouse->modifiers());
            if (mouse->button() == Qt::RightButton) rightPress(at, mouse->modifiers());
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Returns true when the key was handled, which ends keyPressEvent and the editor's own handling.
bool EventTableWidget::navigationKey(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const int key = event->key();
    const bool editing = editing_.has_value();
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int direction = key == Qt::Key_Up ? -1 : +1;
            // Without an editor, the view scrolls one row. With Ctrl, the cell is committed,
            // stepped and reopened in place. Otherwise the editor moves one row.
            if (!editing) {
                scrollRows(direction);
            } else if (ctrl) {
                const EditCell cell = *editing_;
                closeEditor(true);
                stepCell(cell, direction);
                openEditorAt(cell);
            } else {
                moveEditor(direction);
            }
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The editor moves a full page, then the view scrolls the same amount, and the editor
            // is reopened after the scroll if it is still open.
            const int rows = key == Qt::Key_PageUp ? -fullRows() : fullRows();
            if (editing) moveEditor(rows);
            scrollRows(rows);
            if (editing_) reopenEditor();
            return true;
        }
        case Qt::Key_Home:
        case Qt::Key_End:
            // A plain Home or End returns false, so the key falls through to the later handling.
            if (!ctrl) return false;
            closeEditor(true);
            selection_.clear();
            setTop(key == Qt::Key_Home ? 0 : maxTopRow(count_, fullRows()));
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Without an editor, Tab is swallowed so focus stays in the table.
            if (!editing) return true;
            const EditCell cell = *editing_;
            closeEditor(true);
            const std::optional<show::Event> e = eventAt(cell.row);
            const bool forward = key == Qt::Key_Tab && !shift;
            // tabMove is told whether the row's fade is split. The view then scrolls so the target
            // row shows.
            const EditCell to = tabMove(cell, e && e->splitFade, forward, count_);
            selection_ = Selection::cell(to.row, to.column);
            setTop(topShowing(to.row, top_, count_, fullRows()));
            openEditorAt(to);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return and Enter move the editor down, or up with Shift. They are swallowed when
            // nothing is being edited.
            if (editing) moveEditor(shift ? -1 : +1);
            return true;
        case Qt::Key_Escape:
            if (editing) {
                // Escape closes the editor without committing.
                closeEditor(false);
                selection_.clear();
                viewport()->update();
            }
            return true;
        default:
            return false;
    }
}

void EventTableWidget::keyPressEvent(QKeyEvent* event) {
    if (navigationKey(event)) return;
    // Order matters: navigation first, then plain Delete, then Ctrl/Alt/Meta chords go to the
    // base, then Space, then printable text.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        runCommand(CMD_DELETE);
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        common::ClockReading clock;
        // Space works the transport only outside Timecode mode and outside Recording: Stopped
        // plays and any other state stops. While Recording, Space falls through to recordKey as
        // the text " ".
        if (readClock(clock) && clock.mode != ClockMode::Timecode &&
            clock.state != ClockState::Recording) {
            engine::EventLists& lists = context_.engine.eventLists();
            if (clock.state == ClockState::Stopped)
                (void)lists.play();
            else
                (void)lists.stop();
            return;
        }
    }
    if (!event->text().isEmpty()) {
        recordKey(event->text());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void EventTableWidget::recordKey(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.isEmpty()) return;
    common::ClockReading clock;
    if (!readClock(clock) || clock.state != ClockState::Recording) return;
    // Only the first code point counts. keys_ maps it to the recorded cue and comment.
    const RecordedFields fields = recordedFields(keys_, static_cast<char32_t>(characters.front()));
    const int32_t index = context_.session.recordEvent(fields.cue, fields.comment);
    // A negative index means nothing was recorded.
    if (index < 0) return;
    redraw();
    // The view follows the new row only when this table shows the engine's current list.
    if (context_.engine.eventLists().currentList() == list_)
        setTop(topShowing(index, top_, count_, fullRows()));
}

}  // namespace j4::ui::event_table
