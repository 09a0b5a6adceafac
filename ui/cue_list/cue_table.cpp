/*
 * Shows the show's Cues as a scrolling table with a header and a one-line cell editor, and keeps
 * its own copy of the ordered Cue numbers to map rows to Cues. Keys, clicks, drags and wheel turns
 * are turned into calls on rows_, which keeps the selection, scroll position and column widths and
 * answers with an Outcome. apply() carries out that Outcome, and syncView() then pushes rows_'
 * state into the scroll bars, header and editor, repaints, and tells the window. reload() reads
 * the numbers again and keeps the selection on its Cue, while each paint reads the text of the
 * visible rows only. The syncing_ flag tells scroll bar moves made by syncView() apart from moves
 * made by the user.
 */
#include "ui/cue_list/cue_table.h"

#include "ui/framework/string_text.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "ui/framework/forwarding_line_edit.h"

namespace j4::ui::cue_list {

namespace {
// Interval of the timer that keeps calling rows_.autoScroll() while a drag is held.
constexpr int DRAG_SCROLL_MS = 100;
// Qt reports wheel turns in eighths of a degree, and a usual notch is 15 degrees, which is 120
// units.
constexpr int WHEEL_NOTCH = 120;
// Gap in pixels kept between a cell's text and each side of the cell.
constexpr int TEXT_INSET = 3;

// Returns nullopt for keys the table leaves alone, so keyPressEvent ignores them. Home and End
// count only with Ctrl, and Shift+Tab may arrive as Key_Tab with Shift or as Key_Backtab.
std::optional<Key> tableKey(const QKeyEvent& event) {
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_Home:
            return ctrl ? std::optional(Key::Top) : std::nullopt;
        case Qt::Key_End:
            return ctrl ? std::optional(Key::Bottom) : std::nullopt;
        case Qt::Key_Tab:
            return shift ? Key::BackTab : Key::Tab;
        case Qt::Key_Backtab:
            return Key::BackTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return shift ? Key::ShiftEnter : Key::Enter;
        case Qt::Key_Escape:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}
}  // namespace

CueTable::CueTable(const console::ShowSession& session, CueTableEvents events, QWidget* parent)
    : QAbstractScrollArea(parent), session_(session), events_(std::move(events)) {
    setFocusPolicy(Qt::StrongFocus);
    // Right clicks reach the table as presses and releases: the menu opens on the release,
    // after the click has selected what it acts on.
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The model holds no rows, only the header labels, and the marker column has an empty label.
    auto* labels = new QStandardItemModel(0, COLUMN_COUNT, this);
    labels->setHorizontalHeaderLabels({QString(), tableText(common::STR_CUE_COLUMN_NUMBER),
                                       tableText(common::STR_CUE_COLUMN_NAME),
                                       tableText(common::STR_CUE_COLUMN_DESCRIPTION)});
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setModel(labels);
    header_->setSectionsClickable(false);
    header_->setStretchLastSection(false);
    header_->setMinimumSectionSize(MIN_COLUMN_WIDTH);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header starts from rows_' widths before the resize handler is connected, so this seeding
    // is not read back.
    for (int c = 0; c < COLUMN_COUNT; ++c)
        header_->resizeSection(c, rows_.columnWidth(static_cast<Column>(c)));
    header_->setSectionResizeMode(static_cast<int>(Column::Marker), QHeaderView::Fixed);
    connect(header_, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        const auto column = static_cast<Column>(section);
        // rows_ decides whether a width is accepted. When it refuses one, the header is set back
        // to rows_' width, and the sectionResized that this raises finds size equal to
        // columnWidth, so it does not loop.
        if (!rows_.resizeColumn(column, size) && size != rows_.columnWidth(column))
            header_->resizeSection(section, rows_.columnWidth(column));
        syncView();
    });
    // The top margin leaves a strip above the viewport, and resizeEvent places the header in it.
    setViewportMargins(0, header_->sizeHint().height(), 0, 0);

    // As a child of the viewport, the editor is placed in viewport coordinates. The filter lets
    // the table take the navigation keys.
    editor_ = new ForwardingLineEdit(viewport());
    editor_->setObjectName("cueCellEditor");
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);

    dragTimer_ = new QTimer(this);
    dragTimer_->setInterval(DRAG_SCROLL_MS);
    connect(dragTimer_, &QTimer::timeout, this, [this] {
        // A resync happens only when rows_ actually scrolled on this tick.
        if (rows_.autoScroll(dragY_) != 0) syncView();
    });
    reload();
}

CueTable::~CueTable() = default;

// Remembers the Cue of the first selected row, then finds it again with lower_bound. This relies
// on numbers() being in ascending order. For example, Cue 5 at row 2 of {1,3,5} moves to row 3 of
// {1,2,3,5}; if Cue 5 is gone, the selection is cleared.
void CueTable::reload() {
    std::optional<common::CueNumber> selected;
    if (rows_.selection().mode != SelectionMode::None) selected = cueAt(rows_.selection().first);
    // The revision first: a change that lands between the two reads is read again later.
    revision_ = session_.revision();
    numbers_ = session_.read([](const console::ShowObjects& o) { return o.cues.numbers(); });
    rows_.setRowCount(static_cast<int>(numbers_.size()));
    if (selected) {
        const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), *selected);
        if (at != numbers_.end() && *at == *selected)
            rows_.relocateSelection(static_cast<int>(at - numbers_.begin()));
        else
            rows_.clearSelection();
    }
    syncView();
}

void CueTable::reloadIfChanged() {
    // A cheap poll: only the revision is compared, and nothing is read unless it moved.
    if (session_.revision() != revision_) reload();
}

void CueTable::reset() {
    // Closes the editor first, so its text is dropped and never committed.
    closeEditor();
    rows_.clearSelection();
    rows_.scrollTo(0);
    horizontalScrollBar()->setValue(0);
    reload();
}

std::optional<common::CueNumber> CueTable::cueAt(int row) const {
    if (row < 0 || row >= static_cast<int>(numbers_.size())) return std::nullopt;
    return numbers_[static_cast<size_t>(row)];
}

std::vector<common::CueNumber> CueTable::selectedCues() const {
    const Selection& s = rows_.selection();
    std::vector<common::CueNumber> cues;
    // Covers first through last(); with no selection nothing is visited, and rows beyond numbers_
    // are skipped.
    for (int row = s.first; s.mode != SelectionMode::None && row <= s.last(); ++row)
        if (const auto cue = cueAt(row)) cues.push_back(*cue);
    return cues;
}

QLineEdit* CueTable::editor() const {
    return editor_;
}

bool CueTable::editorVisible() const {
    return !editor_->isHidden();
}

void CueTable::commitEditor() {
    // Only an editor that is shown and bound to a Cue commits.
    if (!editorVisible() || editorCue_ == common::NONE_CUE) return;
    // Cue, column and text are copied first because the commit callback may broadcast and reload
    // this table, which can retarget or clear editorCue_.
    const common::CueNumber cue = editorCue_;
    const Column column = editorColumn_;
    const std::string typed = editor_->text().toStdString();
    if (events_.commit) events_.commit(cue, column, typed);
}

void CueTable::selectedRowsDeleted() {
    closeEditor();
    // The selection is read before reload(), since rows_.rowsDeleted() needs the deleted range to
    // move its selection and scroll position.
    const Selection s = rows_.selection();
    rows_.rowsDeleted(s.first, s.count);
    reload();
}

void CueTable::pressKey(Key key) {
    apply(rows_.key(key));
}

// Order matters: commit while the editor still shows its old cell, then discard, then show the new
// state, then load the text of the cell the editor moved to.
void CueTable::apply(const Outcome& outcome) {
    if (!outcome.handled) return;
    // The editor still shows the cell it was opened on: its text goes to that Cue, even
    // though the rows' state has already moved on.
    if (outcome.commit) commitEditor();
    if (outcome.discard) closeEditor();
    syncView();
    if (rows_.editorOpen()) syncEditor(true);
}

void CueTable::syncView() {
    // The setters below can call scrollContentsBy(), and syncing_ makes it ignore those calls.
    syncing_ = true;
    rows_.setViewHeight(viewport()->height());
    QScrollBar* v = verticalScrollBar();
    // The vertical bar counts rows, not pixels, so a step is one row and a page is pageRows().
    v->setRange(0, rows_.maxTopRow());
    v->setPageStep(rows_.pageRows());
    v->setSingleStep(1);
    v->setValue(rows_.topRow());
    QScrollBar* h = horizontalScrollBar();
    // The horizontal bar counts pixels: content 900 wide in a 760 viewport gives a range of
    // 0..140, and content narrower than the viewport gives 0.
    h->setRange(0, std::max(0, rows_.contentWidth() - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(ROW_HEIGHT);
    syncing_ = false;
    header_->setOffset(xOffset());
    syncEditor(false);
    viewport()->update();
    // Fired on every sync, whether or not the selection actually changed.
    if (events_.selectionChanged) events_.selectionChanged();
}

void CueTable::syncEditor(bool reloadText) {
    const std::optional<Column> column = rows_.editorColumn();
    const int row = rows_.selection().first;
    const std::optional<common::CueNumber> cue = cueAt(row);
    // The editor stays only while rows_ names an editor column and the first selected row still
    // maps to a Cue.
    if (!column || !cue) {
        closeEditor();
        return;
    }
    // Geometry follows every scroll, but the text is read again only for a new Cue or column, a
    // hidden editor, or when asked, so typed text survives scrolling.
    const bool retarget = !editorVisible() || *cue != editorCue_ || *column != editorColumn_;
    editorCue_ = *cue;
    editorColumn_ = *column;
    const CellRect r = rows_.cellRect(row, *column);
    editor_->setGeometry(r.left - xOffset() + 1, r.top, r.width - 1, r.height);
    if (!retarget && !reloadText) return;
    const auto [name, description] = session_.read(
        [&](const console::ShowObjects& o) { return o.cues.nameAndDescription(*cue); });
    editor_->setText(QString::fromStdString(*column == Column::Name ? name : description));
    // Selecting all makes the first typed character replace the stored text.
    editor_->selectAll();
    editor_->show();
    editor_->setFocus();
}

void CueTable::closeEditor() {
    // Cleared even when the editor is already hidden, so that a later commitEditor() does nothing.
    editorCue_ = common::NONE_CUE;
    if (!editorVisible()) return;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    // Focus returns to the table only when the editor held it, so focus elsewhere is not taken.
    if (hadFocus) setFocus();
}

bool CueTable::handleKey(const QKeyEvent& event) {
    const std::optional<Key> key = tableKey(event);
    if (!key) return false;
    const Outcome outcome = rows_.key(*key);
    apply(outcome);
    return outcome.handled;
}

// QWidget::event uses Tab for focus changes before keyPressEvent would see it. A Tab that rows_
// does not handle still moves the focus as usual.
bool CueTable::event(QEvent* event) {
    // Tab belongs to the table (the editor moves with it), not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && handleKey(*key))
            return true;
    }
    return QAbstractScrollArea::event(event);
}

bool CueTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Forwarded keys are always consumed here, even when rows_ ignores them, so the editor
        // never acts on them itself.
        if (ForwardingLineEdit::forwardsKey(key->key(), key->modifiers())) {
            (void)handleKey(*key);
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CueTable::keyPressEvent(QKeyEvent* event) {
    if (handleKey(*event))
        event->accept();
    else
        event->ignore();
}

// Only the horizontal offset lives in the scroll bar; the vertical position is rows_' top row.
int CueTable::xOffset() const {
    return horizontalScrollBar()->value();
}

// Only x is shifted, because rows_ works in viewport y relative to its top row.
QPoint CueTable::contentPoint(const QPoint& viewportPoint) const {
    return {viewportPoint.x() + xOffset(), viewportPoint.y()};
}

void CueTable::mousePressEvent(QMouseEvent* event) {
    // Ctrl-clicks (the editor passes them on too) mean nothing in this table.
    if (event->modifiers().testFlag(Qt::ControlModifier)) return;
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QPoint at = contentPoint(event->position().toPoint());
    const Button button = event->button() == Qt::LeftButton ? Button::Left : Button::Right;
    // Focus is taken before apply(), so that an editor opened by this press keeps the focus it is
    // given in syncEditor().
    setFocus();
    apply(rows_.press(button, at.x(), at.y()));
    // The timer runs only when the press began a drag.
    if (rows_.dragging()) {
        dragY_ = at.y();
        dragTimer_->start();
    }
}

void CueTable::mouseMoveEvent(QMouseEvent* event) {
    if (!rows_.dragging()) return;
    // The latest y is stored for the auto-scroll timer as well as passed to drag().
    dragY_ = event->position().toPoint().y();
    rows_.drag(dragY_);
    syncView();
}

void CueTable::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    dragTimer_->stop();
    // rows_ decides on release whether the editor opens, and syncEditor(true) then loads its text.
    const bool opens = rows_.release();
    syncView();
    if (opens) syncEditor(true);
    if (event->button() == Qt::RightButton && !event->modifiers().testFlag(Qt::ControlModifier) &&
        events_.contextMenu)
        events_.contextMenu(event->globalPosition().toPoint());
}

void CueTable::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Requires a row under the pointer and exactly one selected row.
    if (!rows_.rowAt(event->position().toPoint().y())) return;
    if (rows_.selection().count == 1 && events_.editCue) events_.editCue();
}

// With no vertical turn, the event goes to the default handling, which moves the horizontal bar.
void CueTable::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Partial turns add up. For example, touchpad deltas of 50, 50 and 50 give one notch with 30
    // left over, and -130 gives -1 with -10 left, because the division truncates toward zero.
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / WHEEL_NOTCH;
    wheelRest_ -= notches * WHEEL_NOTCH;
    rows_.wheel(notches);
    syncView();
}

void CueTable::contextMenuEvent(QContextMenuEvent* event) {
    if (!events_.contextMenu || event->modifiers().testFlag(Qt::ControlModifier)) return;
    // The menu key opens the menu at rows_' anchor cell, shifted by the horizontal offset and
    // mapped to global coordinates.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const CellRect anchor = rows_.keyboardMenuAnchor();
        events_.contextMenu(viewport()->mapToGlobal(QPoint(anchor.left - xOffset(), anchor.top)));
        return;
    }
    // A right click on the open editor (the editor passes its menu on); clicks on the
    // rows open the menu on the button's release.
    if (editorVisible() && editor_->geometry().contains(event->pos()))
        events_.contextMenu(event->globalPos());
}

void CueTable::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const QRect v = viewport()->geometry();
    const int h = header_->sizeHint().height();
    // The header fills the strip kept by the viewport's top margin.
    header_->setGeometry(v.left(), v.top() - h, v.width(), h);
    syncView();
}

void CueTable::scrollContentsBy(int, int) {
    // The scroll bars were moved by the user: the rows follow them.
    if (syncing_) return;
    rows_.scrollTo(verticalScrollBar()->value());
    header_->setOffset(xOffset());
    syncEditor(false);
    viewport()->update();
}

// visible_ only grows, and rowsRead_ counts the entries filled by this read.
void CueTable::readVisibleRows() {
    const int first = rows_.topRow();
    const int end = rows_.visibleEnd();
    if (static_cast<int>(visible_.size()) < end - first)
        visible_.resize(static_cast<size_t>(end - first));
    rowsRead_ = session_.read([&](const console::ShowObjects& o) {
        int read = 0;
        for (int row = first; row < end; ++row) {
            // The store may have changed since the last reload: rows past its end stay empty.
            const show::Cue* cue = o.cues.at(row);
            if (!cue) break;
            RowText& r = visible_[static_cast<size_t>(read++)];
            r.number = cue->number();
            r.name = cue->name();
            r.description = cue->description();
        }
        return read;
    });
}

void CueTable::paintEvent(QPaintEvent*) {
    readVisibleRows();
    QPainter p(viewport());
    const QPalette& pal = palette();
    // Covers the content or the scrolled viewport, whichever is wider, so no unfilled strip shows
    // past narrow content.
    const int width = std::max(rows_.contentWidth(), viewport()->width() + xOffset());
    // After this translation, cell rects are drawn in content coordinates.
    p.translate(-xOffset(), 0);
    p.fillRect(QRect(0, 0, width, viewport()->height()), pal.color(QPalette::Base));

    const QFontMetrics metrics(font());
    const Selection& s = rows_.selection();
    const QColor grid = pal.color(QPalette::Midlight);
    for (int k = 0; k < rowsRead_; ++k) {
        const int row = rows_.topRow() + k;
        const RowText& r = visible_[static_cast<size_t>(k)];
        const bool rowSelected = s.mode == SelectionMode::Rows && row >= s.first && row <= s.last();
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            const auto column = static_cast<Column>(c);
            const CellRect cell = rows_.cellRect(row, column);
            const QRect box(cell.left, cell.top, cell.width, cell.height);
            // In Rows mode the whole row except the marker is highlighted; in Name or Description
            // mode only that cell of the single selected row is.
            const bool selected =
                column != Column::Marker &&
                (rowSelected ||
                 (row == s.first && s.count == 1 &&
                  ((s.mode == SelectionMode::Name && column == Column::Name) ||
                   (s.mode == SelectionMode::Description && column == Column::Description))));
            if (column == Column::Marker) {
                p.fillRect(box, pal.color(QPalette::Button));
                continue;
            }
            // Selected cells are drawn inverted.
            if (selected) p.fillRect(box, pal.color(QPalette::Highlight));
            p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
            const QRect inner = box.adjusted(TEXT_INSET, 0, -TEXT_INSET, 0);
            if (column == Column::Number) {
                p.drawText(inner, Qt::AlignCenter, QString::number(r.number));
            } else {
                const std::string& t = column == Column::Name ? r.name : r.description;
                p.drawText(
                    inner, Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(QString::fromStdString(t), Qt::ElideRight, inner.width()));
            }
            p.setPen(grid);
            // Each cell draws its own right grid line.
            p.drawLine(box.right(), box.top(), box.right(), box.bottom());
        }
        p.setPen(grid);
        // This is the last pixel of the row, counted from the top row: the third visible row ends
        // at 3 * ROW_HEIGHT - 1.
        const int bottom = (row - rows_.topRow() + 1) * ROW_HEIGHT - 1;
        p.drawLine(0, bottom, rows_.contentWidth() - 1, bottom);
    }
}

}  // namespace j4::ui::cue_list
