/*
 * Shows one universe of channels as a scrollable grid and edits the patch through it: pressing a
 * Device selects it and dragging moves it, pressing an empty cell drags out a series of new
 * Devices, a Template dropped from the library tree is placed on a free channel, and an in-place
 * line edit renames a Device. drag_ drives the gestures: a press on a Device sets PressedSelected
 * or PressedUnselected, the first move turns either into Moving, and a press on empty cells with a
 * series sets Inserting; finishDrag or cancelDrag returns it to Idle. The host checks places,
 * applies every change and supplies menus and tooltips; the map only shows the PatchSnapshot it is
 * given through setPatch. Painting hands a MapPicture to paintChannelMap, with ghosts for a drag
 * in progress.
 */
#include "ui/device_manager/channel_map.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "ui/device_manager/channel_map_painter.h"
#include "ui/device_manager/device_selection.h"
#include "ui/device_manager/library_names.h"
#include "ui/device_manager/template_tree.h"

namespace j4::ui::device_manager {

namespace {
constexpr int WHEEL_ROWS = 3;  // rows per wheel notch
}  // namespace

ChannelMap::ChannelMap(ChannelMapHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), host_(host) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // Horizontal scrolling works in pixels, one column per step; vertical scrolling works in whole
    // rows.
    horizontalScrollBar()->setSingleStep(COLUMN_WIDTH);
    verticalScrollBar()->setSingleStep(1);
    // The rename field lives on the viewport, so its geometry is in the map's own cell
    // coordinates; the event filter catches its Return, Escape and focus loss.
    rename_ = new QLineEdit(viewport());
    rename_->hide();
    rename_->installEventFilter(this);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    updateScrollBars();
}

void ChannelMap::setPatch(PatchSnapshot patch) {
    patch_ = std::move(patch);
    // Selected indices whose Device is gone are dropped; an open rename on a vanished Device is
    // closed without writing its text.
    std::vector<int> kept = keepExisting(patch_, selection_);
    if (renaming_ >= 0 && !findDevice(patch_, renaming_)) endRename(false);
    // The host hears about the selection only when pruning changed it.
    if (kept != selection_) {
        selection_ = std::move(kept);
        host_.selectionChanged();
    }
    viewport()->update();
}

void ChannelMap::setUniverse(int universe) {
    // A rename is kept, a drag is dropped, and the selection is cleared, since selected Devices
    // may not be in the new universe.
    endRename(true);
    cancelDrag();
    view_.universe = std::clamp(universe, 0, UNIVERSE_COUNT - 1);
    select({});
    viewport()->update();
}

void ChannelMap::setSelection(std::vector<int> selection) {
    select(keepExisting(patch_, selection));
}

void ChannelMap::reset() {
    // Unlike setUniverse, a rename open at reset is discarded.
    endRename(false);
    cancelDrag();
    select({});
    viewport()->update();
}

bool ChannelMap::isSelected(int index) const {
    return std::find(selection_.begin(), selection_.end(), index) != selection_.end();
}

void ChannelMap::select(std::vector<int> selection) {
    // Setting the same selection again neither repaints nor notifies the host.
    if (selection == selection_) return;
    selection_ = std::move(selection);
    viewport()->update();
    host_.selectionChanged();
}

QPoint ChannelMap::channelPoint(int32_t channel) const {
    const std::optional<Rect> cell = cellRect(view_, channel);
    // A channel not among the view's cells gives (-1, -1); otherwise the point lies inside the
    // cell, half a column in and a fixed distance below its number strip.
    if (!cell) return {-1, -1};
    return {cell->left + COLUMN_WIDTH / 2, cell->top + NUMBER_STRIP_HEIGHT + 11};
}

// --- scrolling ---

void ChannelMap::updateScrollBars() {
    const QSize size = viewport()->size();
    // At least one row counts as shown, so a viewport shorter than a row still gets a page step of
    // 1 and a full range.
    const int rowsShown = std::max(1, size.height() / ROW_HEIGHT);
    verticalScrollBar()->setRange(0, std::max(0, ROWS - rowsShown));
    verticalScrollBar()->setPageStep(rowsShown);
    horizontalScrollBar()->setRange(0, std::max(0, MAP_WIDTH + 1 - size.width()));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
}

void ChannelMap::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ChannelMap::scrollContentsBy(int, int) {
    // A scroll ends a rename with its text, as leaving the field does.
    endRename(true);
    // Both offsets are read from the bars rather than from the deltas, so the view always matches
    // the bars.
    view_.firstRow = verticalScrollBar()->value();
    view_.horizontalOffset = horizontalScrollBar()->value();
    viewport()->update();
}

void ChannelMap::wheelEvent(QWheelEvent* event) {
    // The wheel is swallowed during a drag, so the cells do not shift under the pointer.
    if (drag_ != Drag::Idle) return event->accept();
    // One notch is 120 units of angle; smaller deltas round to 0 and do not scroll, and a downward
    // notch (-120) moves 3 rows further down.
    const int notches = event->angleDelta().y() / 120;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * WHEEL_ROWS);
    event->accept();
}

// --- painting ---

void ChannelMap::paintEvent(QPaintEvent*) {
    ++paints_;
    MapPicture picture;
    picture.view = view_;
    picture.patch = &patch_;
    picture.selection = &selection_;
    if (drag_ == Drag::Inserting) {
        // One ghost per Device in the series, each `channels` wide: from start 10 with 3 channels
        // and count 2 the ghosts sit at 10 and 13, named from the first number upwards.
        for (int i = 0; i < insert_.count; ++i)
            picture.ghosts.push_back(
                {insert_.start + i * insert_.series.channels, insert_.series.channels,
                 seriesName(insert_.series.prefix, insert_.series.firstNumber + i)});
        picture.ghostsRefused = insert_.problem != show::MessageId::None;
        if (picture.ghostsRefused)
            picture.problem = QString::fromUtf8(show::messageText(insert_.problem));
    } else if (drag_ == Drag::Moving) {
        if (const PatchedDevice* d = findDevice(patch_, move_.index)) {
            // The moved Device's ghost replaces the selection mark; a place not free is drawn as
            // refused with the overlap message.
            picture.showSelection = false;
            picture.ghosts.push_back({d->address + move_.offset, d->span, d->name});
            picture.ghostsRefused = !move_.free;
            if (!move_.free)
                picture.problem =
                    QString::fromUtf8(show::messageText(show::MessageId::DeviceOverlap));
        }
    }
    QPainter p(viewport());
    paintChannelMap(p, picture, viewport()->height());
}

// --- the mouse ---

void ChannelMap::mousePressEvent(QMouseEvent* event) {
    // Any button press takes the focus, but only a left press while idle starts anything, and it
    // first commits an open rename.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton || drag_ != Drag::Idle) return;
    endRename(true);
    const QPoint at = event->position().toPoint();
    const std::optional<int32_t> channel = channelAt(view_, at.x(), at.y());
    if (!channel) return;  // outside the cells
    const int index = deviceAt(patch_, *channel);
    if (index >= 0)
        pressOnDevice(index, event);
    else
        pressOnEmpty(*channel);
}

void ChannelMap::pressOnDevice(int index, QMouseEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const SelectClick click{(modifiers & Qt::ControlModifier) != 0,
                            (modifiers & Qt::ShiftModifier) != 0};
    // Ctrl or Shift only change the selection through clickSelect; no drag starts.
    if (click.shift || click.ctrl) {
        select(clickSelect(patch_, selection_, index, click));
        return;
    }
    // Whether the Device was already selected decides the release: pressed and released without
    // moving on a selected Device starts a rename.
    drag_ = isSelected(index) ? Drag::PressedSelected : Drag::PressedUnselected;
    move_ = {event->position().toPoint(), index, 0, true};
    select({index});
}

void ChannelMap::pressOnEmpty(int32_t channel) {
    bool refused = false;
    // No series either because none is set up, which clears the selection, or because the host
    // refused, which keeps it.
    const std::optional<SeriesStart> series = host_.startSeries(refused);
    if (!series) {
        if (!refused) select({});
        return;
    }
    select({});
    // The series starts as one Device at the pressed channel, checked by the host at once.
    insert_ = {channel, channel, *series, 1, host_.checkSeries(channel, 1)};
    drag_ = Drag::Inserting;
    viewport()->update();
}

void ChannelMap::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    switch (drag_) {
        case Drag::Idle:
            return;
        case Drag::Inserting: {
            const std::optional<int32_t> channel = channelAt(view_, at.x(), at.y());
            if (!channel) return;
            // The end never goes before the start; the host rechecks only when the number of
            // Devices changes.
            insert_.current = std::max(*channel, insert_.start);
            const int count = seriesCount(insert_.start, insert_.current, insert_.series.channels);
            if (count == insert_.count) return;
            insert_.count = count;
            insert_.problem = host_.checkSeries(insert_.start, count);
            viewport()->update();
            return;
        }
        case Drag::PressedUnselected:
        case Drag::PressedSelected:
        case Drag::Moving: {
            const PatchedDevice* d = findDevice(patch_, move_.index);
            // The Device may have left the patch during the drag; the drag is then dropped.
            if (!d) return cancelDrag();
            drag_ = Drag::Moving;
            // Both points get the horizontal scroll offset added, so a scroll during the drag does
            // not shift the computed offset.
            const int32_t offset =
                moveOffset(move_.pressed.x() + view_.horizontalOffset, move_.pressed.y(),
                           at.x() + view_.horizontalOffset, at.y(), d->address, d->span);
            if (offset == move_.offset) return;
            move_.offset = offset;
            // An offset of 0 is its own place and counts as free without asking the host.
            move_.free = offset == 0 || host_.placeFree(move_.index, d->address + offset);
            viewport()->update();
            return;
        }
    }
}

void ChannelMap::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    finishDrag();
}

void ChannelMap::finishDrag() {
    // The state is copied and reset before the host is called, so the map is already idle if the
    // host's handling calls back into it.
    const Drag ended = drag_;
    const Insert insert = insert_;
    const Move move = move_;
    drag_ = Drag::Idle;
    insert_ = {};
    move_ = {};
    viewport()->update();
    switch (ended) {
        case Drag::Inserting:
            host_.insertSeries(insert.start, insert.count, insert.series.firstNumber);
            break;
        case Drag::PressedSelected:
            // The rename opens on the row of the pressed channel within the universe: its channel
            // number in the universe divided by COLUMNS.
            if (const std::optional<int32_t> channel =
                    channelAt(view_, move.pressed.x(), move.pressed.y()))
                startRenameOnRow(move.index, (*channel % UNIVERSE_CHANNELS) / COLUMNS);
            break;
        case Drag::Moving:
            // A move is applied only when it goes somewhere and the place is free, with the Device
            // looked up again in the current patch.
            if (move.offset != 0 && move.free)
                if (const PatchedDevice* d = findDevice(patch_, move.index))
                    host_.moveDevice(move.index, d->address + move.offset);
            break;
        case Drag::Idle:
        case Drag::PressedUnselected:
            break;
    }
}

void ChannelMap::cancelDrag() {
    if (drag_ == Drag::Idle) return;
    drag_ = Drag::Idle;
    insert_ = {};
    move_ = {};
    viewport()->update();
}

void ChannelMap::focusOutEvent(QFocusEvent* event) {
    // The rename field taking the focus is not the map losing it.
    if (!rename_->hasFocus()) cancelDrag();
    QAbstractScrollArea::focusOutEvent(event);
}

void ChannelMap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Delete:
            // Delete and rename keys act only while idle; Escape drops a drag without applying it.
            if (drag_ == Drag::Idle) host_.deleteSelection();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            if (drag_ == Drag::Idle) startRename();
            return;
        case Qt::Key_Escape:
            cancelDrag();
            return;
        default:
            // No other keyboard navigation inside the map.
            event->ignore();
    }
}

void ChannelMap::contextMenuEvent(QContextMenuEvent* event) {
    // No menu during a drag or with Ctrl held; a menu opened from the keyboard appears at the
    // viewport's top-left corner.
    if (drag_ != Drag::Idle || (event->modifiers() & Qt::ControlModifier)) return;
    const QPoint global = event->reason() == QContextMenuEvent::Keyboard
                              ? viewport()->mapToGlobal(QPoint(0, 0))
                              : event->globalPos();
    host_.showMapMenu(global);
}

bool ChannelMap::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<int32_t> channel = channelAt(view_, help->pos().x(), help->pos().y());
        const PatchedDevice* d = channel ? findDevice(patch_, deviceAt(patch_, *channel)) : nullptr;
        // A tooltip only over a Device and only while idle; the event is consumed either way so
        // the scroll area shows none of its own.
        if (d && drag_ == Drag::Idle)
            QToolTip::showText(help->globalPos(), host_.hoverText(*d), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// --- Templates dropped from the library tree ---

std::optional<int32_t> ChannelMap::freeChannelAt(const QPoint& at) const {
    const std::optional<int32_t> channel = channelAt(view_, at.x(), at.y());
    // A channel counts as free only when it is inside the cells and no Device covers it.
    if (!channel || deviceAt(patch_, *channel) >= 0) return std::nullopt;
    return channel;
}

void ChannelMap::dragEnterEvent(QDragEnterEvent* event) {
    // Only Template data is accepted, and only while no drag of the map's own is running.
    if (drag_ == Drag::Idle && event->mimeData()->hasFormat(QString::fromLatin1(TEMPLATE_MIME)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChannelMap::dragMoveEvent(QDragMoveEvent* event) {
    // Each move accepts only over a free channel, so the cursor shows where a drop can land.
    if (freeChannelAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChannelMap::dropEvent(QDropEvent* event) {
    const std::optional<int32_t> channel = freeChannelAt(event->position().toPoint());
    const QString format = QString::fromLatin1(TEMPLATE_MIME);
    // All conditions are checked again at the drop, as the patch or state may have changed since
    // the last move.
    if (!channel || drag_ != Drag::Idle || !event->mimeData()->hasFormat(format))
        return event->ignore();
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    host_.dropTemplate(event->mimeData()->data(format), *channel);
}

// --- renaming ---

void ChannelMap::startRename() {
    // Rename needs exactly one selected Device that is still in the patch.
    if (selection_.size() != 1) return;
    const PatchedDevice* d = findDevice(patch_, selection_.front());
    if (!d) return;
    startRenameOnRow(d->index, renameRowForCommand(d->address, d->span));
}

void ChannelMap::startRenameOnRow(int index, int row) {
    const PatchedDevice* d = findDevice(patch_, index);
    // The row must be one of the Device's boxes and the selection must be exactly this Device.
    if (!d || selection_ != std::vector<int>{index}) return;
    // Bring the row into view first (the scroll would end a rename already open).
    const int rowsShown = std::max(1, viewport()->height() / ROW_HEIGHT);
    if (row < view_.firstRow || row >= view_.firstRow + rowsShown)
        verticalScrollBar()->setValue(std::min(row, verticalScrollBar()->maximum()));
    const std::vector<DeviceBox> boxes = deviceBoxes(view_, d->address, d->span);
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [row](const DeviceBox& b) { return b.row == row; });
    if (box == boxes.end()) return;
    const Rect field = renameFieldRect(view_, box->rect);
    // renaming_ is set only after the scroll, because the scroll ends any open rename.
    renaming_ = index;
    rename_->setGeometry(field.left, field.top, field.width(), field.height());
    rename_->setText(QString::fromStdString(d->name));
    rename_->selectAll();
    rename_->show();
    rename_->setFocus(Qt::OtherFocusReason);
}

bool ChannelMap::renaming() const {
    return renaming_ >= 0;
}

void ChannelMap::endRename(bool commit) {
    if (renaming_ < 0) return;
    const int index = renaming_;
    // Cleared before hiding the field: hiding moves the focus, and the resulting focus-out reaches
    // endRename again, which then returns at once.
    renaming_ = -1;
    const std::string typed = rename_->text().toStdString();
    const bool hadFocus = rename_->hasFocus();
    rename_->hide();
    // The map takes the focus back only if the field had it, so a rename ended by a click
    // elsewhere does not steal the focus.
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    if (!commit) return;
    const PatchedDevice* d = findDevice(patch_, index);
    if (!d) return;
    // renamedTo gives nothing when the typed text does not make a new name, and then the host is
    // not called.
    if (const std::optional<std::string> name = renamedTo(d->name, typed))
        host_.renameDevice(index, *name);
}

bool ChannelMap::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rename_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter commit, Escape discards; the key is consumed so the field does not
            // also handle it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                endRename(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field in any other way commits what was typed.
            endRename(true);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace j4::ui::device_manager
