/*
 * A Qt scroll area showing the template layout held in layout_. Viewport pixels become content
 * coordinates by adding the scroll bar values. Mouse, key and focus events are passed to layout_,
 * after which the view repaints, updates the cursor and reports through the callbacks. The scroll
 * bar ranges follow layout_.contentExtent(). The scroll bars are disabled while a drag runs and
 * re-enabled on release or focus loss.
 */
#include "ui/template_editor/template_control_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "ui/artwork/template_editor_pictures.h"
#include "ui/template_editor/control_painter.h"

namespace j4::ui::template_editor {

namespace {

// Pixels scrolled per scroll bar arrow step.
constexpr int SCROLL_STEP = 10;
constexpr int LOGO_BOX = 80;
constexpr int LOGO_MARGIN = 5;

// A 5 x 5 tile with the grid's dot in its top-left corner: the grid is this tile
// repeated from the content origin.
const QPixmap& gridTile() {
    // Built once on first use and shared by every paint.
    static const QPixmap tile = [] {
        QImage image(GRID, GRID, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromRgba(AREA_COLOUR));
        image.setPixel(0, 0, GRID_COLOUR);
        return QPixmap::fromImage(image);
    }();
    return tile;
}

// ToolCursor maps to the arrow here; updateCursor tries the tool's picture before falling back to
// this.
Qt::CursorShape shapeOf(Cursor c) {
    switch (c) {
        case Cursor::SizeDown:
            return Qt::SizeFDiagCursor;
        case Cursor::SizeVertical:
            return Qt::SizeVerCursor;
        case Cursor::SizeUp:
            return Qt::SizeBDiagCursor;
        case Cursor::SizeHorizontal:
            return Qt::SizeHorCursor;
        case Cursor::Move:
            return Qt::SizeAllCursor;
        case Cursor::Arrow:
        case Cursor::ToolCursor:
            break;
    }
    return Qt::ArrowCursor;
}

// Keys not listed return nothing and go to the base class.
std::optional<Key> keyOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Delete:
            return Key::Delete;
        default:
            return std::nullopt;
    }
}

}  // namespace

TemplateControlView::TemplateControlView(const artwork::Artwork& art, Callbacks callbacks,
                                         QWidget* parent)
    : QAbstractScrollArea(parent), art_(art), callbacks_(std::move(callbacks)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers move events without a pressed button, so the cursor shape can follow the
    // pointer over handles and controls.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(SCROLL_STEP);
    verticalScrollBar()->setSingleStep(SCROLL_STEP);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TemplateControlView::setLogo(const QImage& logo) {
    logo_ = logo;
    viewport()->update();
}

void TemplateControlView::setTool(Tool tool) {
    layout_.setTool(tool);
    // The cursor changes at once, without waiting for the pointer to move.
    updateCursor(viewport()->mapFromGlobal(QCursor::pos()));
}

void TemplateControlView::refresh(bool scrollHome) {
    if (scrollHome) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    layOutScrollBars();
    viewport()->update();
}

Point TemplateControlView::contentAt(const QPoint& v) const {
    // With scroll values (30, 15), viewport point (10, 10) is content point (40, 25).
    return {v.x() + horizontalScrollBar()->value(), v.y() + verticalScrollBar()->value()};
}

QPoint TemplateControlView::viewportAt(Point c) const {
    return {c.x - horizontalScrollBar()->value(), c.y - verticalScrollBar()->value()};
}

void TemplateControlView::layOutScrollBars() {
    const Point extent = layout_.contentExtent();
    const QSize visible = viewport()->size();
    // The range shrinks with the extent; the bars lower a position the content no
    // longer needs on their own.
    horizontalScrollBar()->setPageStep(visible.width());
    // Extent 900 in a 600-pixel viewport gives a range of 0..300; a smaller extent gives 0..0.
    horizontalScrollBar()->setRange(0, std::max(0, extent.x - visible.width()));
    verticalScrollBar()->setPageStep(visible.height());
    verticalScrollBar()->setRange(0, std::max(0, extent.y - visible.height()));
}

void TemplateControlView::changed() {
    if (callbacks_.changed) callbacks_.changed();
}

void TemplateControlView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The brush origin shifts with the scroll so the dots stay on content multiples of 5. Scrolled
    // by 12, the origin is -2, so a dot at viewport x 3 is content x 15.
    p.setBrushOrigin(-scroll.x() % GRID, -scroll.y() % GRID);
    p.fillRect(viewport()->rect(), QBrush(gridTile()));

    if (!logo_.isNull()) {
        // The longer side becomes 80, the other keeps the proportions (truncated).
        const int longer = std::max(logo_.width(), logo_.height());
        // A non-null image has a positive size, so `longer` is never 0. A 160 x 40 logo becomes 80
        // x 20.
        const QSize size(logo_.width() * LOGO_BOX / longer, logo_.height() * LOGO_BOX / longer);
        const QRect area = viewport()->rect();
        // QRect::right() and bottom() are one less than the edge, hence the +1. The logo ends 5
        // pixels inside the bottom-right corner and stays there while scrolling, since it is drawn
        // before the translate.
        p.drawImage(QRect(QPoint(area.right() - LOGO_MARGIN - size.width() + 1,
                                 area.bottom() - LOGO_MARGIN - size.height() + 1),
                          size),
                    logo_);
    }

    // From here on, drawing uses content coordinates.
    p.translate(-scroll);
    for (int i = 0; i < layout_.count(); ++i)
        if (!layout_.isSelected(i)) paintControl(p, layout_, i);
    // Selected controls are painted after all others so they appear on top.
    for (int i : layout_.selection()) paintControl(p, layout_, i);

    for (const Rect& h : layout_.handles()) {
        const QRect square(h.left, h.top, h.right - h.left, h.bottom - h.top);
        // Filling a 1-pixel larger square first leaves a 1-pixel outline around the fill.
        p.fillRect(square.adjusted(-1, -1, 1, 1), QColor::fromRgba(HANDLE_OUTLINE));
        p.fillRect(square, QColor::fromRgba(HANDLE_FILL));
    }
    if (const auto band = layout_.band()) {
        // Difference composition keeps the band visible over any colour. The mode is restored so
        // later drawing is not inverted.
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.setPen(QColor::fromRgba(BAND_COLOUR));
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            QRect(band->left, band->top, band->right - band->left, band->bottom - band->top));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void TemplateControlView::mousePressEvent(QMouseEvent* event) {
    const Point p = contentAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // The right press is only recorded here; the menu itself opens from contextMenuEvent.
        layout_.pressRight(p);
        viewport()->update();
        changed();
        return;  // the context menu event follows
    }
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const Modifiers modifiers{(event->modifiers() & Qt::ShiftModifier) != 0,
                              (event->modifiers() & Qt::ControlModifier) != 0};
    const PressResult result = layout_.pressLeft(p, modifiers);
    // Scrolling waits while a drag is in progress.
    horizontalScrollBar()->setEnabled(layout_.drag() == DragState::None);
    verticalScrollBar()->setEnabled(layout_.drag() == DragState::None);
    updateCursor(event->position().toPoint());
    viewport()->update();
    changed();
    // The callback runs after the repaint and change report for the same press.
    if (result == PressResult::NoSpace && callbacks_.noSpace) callbacks_.noSpace();
}

void TemplateControlView::mouseMoveEvent(QMouseEvent* event) {
    if (layout_.drag() != DragState::None && (event->buttons() & Qt::LeftButton)) {
        const bool wasModified = layout_.modified();
        layout_.moveTo(contentAt(event->position().toPoint()));
        viewport()->update();
        // changed() fires only on the move that first makes the layout modified, not on every
        // move.
        if (!wasModified && layout_.modified()) changed();
    }
    updateCursor(event->position().toPoint());
}

void TemplateControlView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    layout_.release();
    horizontalScrollBar()->setEnabled(true);
    verticalScrollBar()->setEnabled(true);
    // The content extent may have changed during the drag, so the ranges are recomputed.
    layOutScrollBars();
    updateCursor(event->position().toPoint());
    viewport()->update();
    changed();
}

void TemplateControlView::keyPressEvent(QKeyEvent* event) {
    const auto key = keyOf(event->key());
    // Any modifier other than Shift or keypad sends the key to the base class, as do keys keyOf
    // does not map.
    if (!key || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The Shift state goes to layout_.key. Repainting and the change report happen only when it
    // returns true.
    if (layout_.key(*key, (event->modifiers() & Qt::ShiftModifier) != 0)) {
        layOutScrollBars();
        viewport()->update();
        changed();
    }
    // Mapped keys are accepted even when nothing changed, so they never scroll the area.
    event->accept();
}

void TemplateControlView::wheelEvent(QWheelEvent* event) {
    event->accept();  // the wheel does not scroll the layout area
}

void TemplateControlView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layOutScrollBars();
}

void TemplateControlView::scrollContentsBy(int, int) {
    // Painting reads the scroll values directly, so a repaint is all a scroll needs.
    viewport()->update();
}

void TemplateControlView::contextMenuEvent(QContextMenuEvent* event) {
    if (!callbacks_.contextMenu) return;
    // From the keyboard the menu opens at the area's top-left corner.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(QPoint(0, 0));
    // The menu is shown only through the callback; without it the event does nothing.
    callbacks_.contextMenu(at);
}

void TemplateControlView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Losing focus mid-drag cancels the drag and restores the same state a release does.
    if (layout_.drag() == DragState::None) return;
    layout_.cancelDrag();
    horizontalScrollBar()->setEnabled(true);
    verticalScrollBar()->setEnabled(true);
    layOutScrollBars();
    viewport()->update();
    changed();
}

void TemplateControlView::updateCursor(const QPoint& v) {
    if (!viewport()->rect().contains(v)) {
        // Outside the viewport the content coordinates would be meaningless, so the plain arrow is
        // used.
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const Cursor c = layout_.cursorAt(contentAt(v));
    if (c == Cursor::ToolCursor) {
        // A tool without a picture falls through to shapeOf, which gives the arrow.
        if (const auto picture = artwork::templateToolCursor(static_cast<int>(layout_.tool()))) {
            viewport()->setCursor(QCursor(QPixmap::fromImage(art_.image(*picture)),
                                          artwork::TEMPLATE_CURSOR_HOT_SPOT.x(),
                                          artwork::TEMPLATE_CURSOR_HOT_SPOT.y()));
            return;
        }
    }
    viewport()->setCursor(shapeOf(c));
}

}  // namespace j4::ui::template_editor
