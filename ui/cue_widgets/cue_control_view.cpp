/*
 * Shows a plan's editing items in a scrollable area and routes painting, mouse, key and focus
 * events to them. showPlan builds the items through makeItem, records the area's extent and resets
 * scrolling. paintEvent shifts the painter by the scroll offsets so that items work in area
 * coordinates, and areaPoint and viewportPoint convert to and from those coordinates. A press
 * stores the hit item in pressed_; that item then gets the drags, the timer's ticks while its
 * tickPeriodMs is positive, and the release. The focus index picks the item that gets keys, and
 * leaving the items in either direction calls leave_.
 */
#include "ui/cue_widgets/cue_control_view.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "common/string_table.h"
#include "ui/cue_widgets/item_factory.h"
#include "ui/cue_widgets/item_paint.h"

namespace j4::ui::cue_widgets {

CueControlView::CueControlView(CueValues& cue, const artwork::Artwork& art,
                               std::function<void()> leave, QWidget* parent)
    : QAbstractScrollArea(parent), cue_(cue), art_(art), leave_(std::move(leave)) {
    setObjectName(QString::fromUtf8(common::stringText(common::STR_CLASS_CUE_CONTROL_VIEW)));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer is a child of the view, so Qt deletes it with the view. Each timeout ticks
    // whichever item is pressed at that moment.
    ticks_ = new QTimer(this);
    connect(ticks_, &QTimer::timeout, this, [this] {
        if (pressed_) pressed_->tick();
    });
}

CueControlView::~CueControlView() = default;

void CueControlView::showPlan(const AreaPlan& plan) {
    // Ticks and the pressed pointer are dropped before the items are cleared, because pressed_
    // points into items_. Otherwise a tick or drag could reach a destroyed item.
    stopTicks();
    pressed_ = nullptr;
    items_.clear();
    focus_ = -1;
    mixed_ = plan.mixedTemplates;
    extentWidth_ = 0;
    extentHeight_ = 0;
    for (const ControlPlan& c : plan.controls) {
        auto item = makeItem(c, QPoint(MARGIN, MARGIN), plan.devices, cue_, *this);
        if (!item) continue;
        // QRect::right() is left + width - 1, so the extent is the item's far edge plus the
        // margin. For example, an item at x 8 that is 100 wide ends at 107 and makes the extent at
        // least 116.
        extentWidth_ = std::max(extentWidth_, item->rect().right() + 1 + MARGIN);
        extentHeight_ = std::max(extentHeight_, item->rect().bottom() + 1 + MARGIN);
        items_.push_back(std::move(item));
    }
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    layOutScrollBars();
    redraw();
}

ValueItem* CueControlView::item(int index) const {
    return index >= 0 && index < itemCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void CueControlView::layOutScrollBars() {
    const QSize visible = viewport()->size();
    // The range is how far the extent overhangs the viewport, and it is never negative. For
    // example, an extent 600 high in a viewport 400 high scrolls over 0..200 with a page of 400.
    horizontalScrollBar()->setRange(0, std::max(0, extentWidth_ - visible.width()));
    horizontalScrollBar()->setPageStep(visible.width());
    horizontalScrollBar()->setSingleStep(SCROLL_LINE);
    verticalScrollBar()->setRange(0, std::max(0, extentHeight_ - visible.height()));
    verticalScrollBar()->setPageStep(visible.height());
    verticalScrollBar()->setSingleStep(SCROLL_LINE);
}

QPoint CueControlView::areaPoint(QPoint at) const {
    return at + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CueControlView::viewportPoint(QPoint at) const {
    return at - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CueControlView::redraw() {
    viewport()->update();
}

void CueControlView::dropDown(const QStringList& items, int current, const QRect& under,
                              std::function<void(int)> chosen) {
    auto* menu = new QMenu(this);
    // Qt deletes the menu once it closes. The exclusive action group keeps a single check mark,
    // and each action hands its own index to `chosen` only when it is triggered.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = menu->addAction(items[i]);
        a->setCheckable(true);
        a->setChecked(i == current);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [chosen, i] { chosen(i); });
    }
    menu->setMinimumWidth(under.width());
    // `under` is in area coordinates, so it is converted to viewport and then global coordinates
    // to open the menu just below it.
    menu->popup(viewport()->mapToGlobal(viewportPoint(under.bottomLeft())));
}

void CueControlView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), AREA_BACKGROUND);
    // With mixed templates only the centred message is drawn and the items are skipped.
    if (mixed_) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(20);
        p.setFont(font);
        p.setPen(MESSAGE_COLOUR);
        p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8(common::stringText(common::STR_MIXED_TEMPLATES)));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // After the translation, items paint in area coordinates. Only items that meet the visible
    // rectangle, also in area coordinates, are drawn, and the focus mark shows only while the view
    // holds the keyboard focus.
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRect visible(areaPoint(QPoint(0, 0)), viewport()->size());
    for (int i = 0; i < itemCount(); ++i)
        if (items_[static_cast<size_t>(i)]->rect().intersects(visible))
            items_[static_cast<size_t>(i)]->paint(p, i == focus_ && hasFocus());
}

void CueControlView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layOutScrollBars();
}

void CueControlView::scrollContentsBy(int, int) {
    // Nothing is moved here. paintEvent reads the scroll bar values itself, so a full repaint
    // shows the new position.
    redraw();
}

void CueControlView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = areaPoint(event->position().toPoint());
    // The first item in list order that contains the point wins. A click on empty area changes
    // neither the focus nor the pressed item.
    for (int i = 0; i < itemCount(); ++i) {
        ValueItem* item = items_[static_cast<size_t>(i)].get();
        if (!item->rect().contains(at)) continue;
        focus_ = i;
        pressed_ = item;
        item->press(at);
        // pressed_ is checked again after press(), and the timer starts only for items that ask
        // for repeats.
        if (pressed_ && pressed_->tickPeriodMs() > 0) ticks_->start(pressed_->tickPeriodMs());
        redraw();
        return;
    }
}

void CueControlView::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_) pressed_->drag(areaPoint(event->position().toPoint()));
}

void CueControlView::mouseReleaseEvent(QMouseEvent*) {
    // The timer stops before release() so that no tick reaches the item after its release.
    stopTicks();
    if (pressed_) pressed_->release();
    pressed_ = nullptr;
}

void CueControlView::stopTicks() {
    ticks_->stop();
}

bool CueControlView::moveFocus(bool forward) {
    // From no focus, forward starts at the first item and backward at the last. With no items,
    // either direction falls outside the list and leaves at once.
    const int next = focus_ < 0 ? (forward ? 0 : itemCount() - 1) : focus_ + (forward ? 1 : -1);
    if (next < 0 || next >= itemCount()) {
        focus_ = -1;
        redraw();
        if (leave_) leave_();
        return false;
    }
    focus_ = next;
    redraw();
    return true;
}

bool CueControlView::focusNextPrevChild(bool next) {
    (void)moveFocus(next);
    // Returning true stops Qt's focus chain from taking Tab away, so moveFocus alone decides when
    // the focus leaves through leave_.
    return true;
}

void CueControlView::focusFirst() {
    focus_ = itemCount() > 0 ? 0 : -1;
    setFocus(Qt::TabFocusReason);
    redraw();
}

void CueControlView::focusLast() {
    // With no items this gives -1, the no-focus value.
    focus_ = itemCount() - 1;
    setFocus(Qt::BacktabFocusReason);
    redraw();
}

void CueControlView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        (void)moveFocus(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        focus_ = -1;
        redraw();
        if (leave_) leave_();
        return;
    }
    // item() returns null for focus -1. Keys that the focused item declines go on to the base
    // class.
    if (ValueItem* focused = item(focus_);
        focused && focused->key(event->key(), event->isAutoRepeat()))
        return;
    QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace j4::ui::cue_widgets
