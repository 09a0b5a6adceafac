/*
 * Paints the Event List header and turns left clicks into tab or check-box callbacks. Positions
 * come from the header_layout functions tabFrame, tabParts and hitHeader, so the drawing and the
 * hit tests use the same layout. The transport strip is a child widget placed at TRANSPORT_STRIP.
 * setSelected and setEnabledLists repaint only on a real change. paintEvent draws the unselected
 * tabs first and the selected one last, over them.
 */
#include "ui/event_list/event_list_header.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/string_table.h"
#include "ui/framework/string_text.h"

namespace j4::ui::event_list {

namespace {

// The header's colours: the console's dark panel, tabs a step lighter, the selected tab
// lighter still so that it reads as the one in front.
constexpr QRgb HEADER_COLOUR = 0xFF1B2A35;
constexpr QRgb TAB_COLOUR = 0xFF2C4252;
constexpr QRgb SELECTED_TAB_COLOUR = 0xFF3C5A70;
constexpr QRgb TAB_EDGE = 0xFF0B1216;
constexpr QRgb TAB_LIGHT = 0xFF6F93AC;
constexpr QRgb TEXT_COLOUR = 0xFFE4EEF4;
constexpr QRgb DIM_TEXT_COLOUR = 0xFFA9BCC8;
constexpr QRgb SELECTED_TEXT_COLOUR = 0xFFB0EDFF;  // the light blue of the current list
constexpr int CAPTION_PIXELS = 12;
constexpr int LABEL_PIXELS = 11;

QRect rectOf(const Box& box) {
    return QRect(box.left, box.top, box.width(), box.height());
}

}  // namespace

EventListHeader::EventListHeader(const artwork::Artwork& art, const AnimationClock& clock,
                                 TransportRequests requests, QWidget* parent)
    : QWidget(parent), art_(art) {
    setFixedHeight(HEADER_HEIGHT);
    setMinimumWidth(TRANSPORT_STRIP.right);
    setFocusPolicy(Qt::NoFocus);
    transport_ = new TransportStrip(art, clock, std::move(requests), this);
    transport_->move(TRANSPORT_STRIP.left, TRANSPORT_STRIP.top);
}

void EventListHeader::setSelected(int tab) {
    // Invalid indices are dropped, so selected_ stays in 0..TAB_COUNT-1 and can index enabled_ in
    // paintTab.
    if (tab < 0 || tab >= TAB_COUNT || tab == selected_) return;
    selected_ = tab;
    update();
}

void EventListHeader::setEnabledLists(const std::array<bool, TAB_COUNT>& enabled) {
    // Comparing the whole array skips the repaint when the same flags are reported again.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    update();
}

void EventListHeader::paintTab(QPainter& p, int tab) {
    const bool selected = tab == selected_;
    const Box frame = tabFrame(tab, selected);
    // The tab's bottom edge is open: it stands on the table below.
    const QRectF r(frame.left + 0.5, frame.top + 0.5, frame.width() - 1, frame.height() + 4);
    p.setPen(QPen(QColor::fromRgba(TAB_EDGE), 1));
    p.setBrush(QColor::fromRgba(selected ? SELECTED_TAB_COLOUR : TAB_COLOUR));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor::fromRgba(TAB_LIGHT), 1));
    // A highlight line one pixel inside the top edge, inset by 4 at each end to clear the rounded
    // corners of radius 4.
    p.drawLine(QPointF(r.left() + 4, r.top() + 1), QPointF(r.right() - 4, r.top() + 1));

    const TabParts parts = tabParts(tab);
    // Sizes in pixels: the caption must end before the state picture at x 83.
    QFont caption = font();
    caption.setPixelSize(CAPTION_PIXELS);
    p.setFont(caption);
    p.setPen(QColor::fromRgba(selected ? SELECTED_TEXT_COLOUR : TEXT_COLOUR));
    const QFontMetrics captionMetrics(caption);
    // drawText takes a baseline, so ascent is added to put the caption's top at captionY. The %d
    // in the table text becomes the 1-based list number; for example, tab 0 shows 1.
    p.drawText(parts.captionX, parts.captionY + captionMetrics.ascent(),
               tableText(common::STR_EVENT_LIST_TAB)
                   .replace(QStringLiteral("%d"), QString::number(tab + 1)));

    // The check box: a sunken white square, ticked while the list is disabled.
    const QRect box = rectOf(parts.checkBox).adjusted(0, 0, -1, -1);
    p.setPen(QPen(QColor::fromRgba(TAB_EDGE), 1));
    p.setBrush(QColor(0xF4, 0xF7, 0xF9));
    p.drawRect(box);
    // The tick means "disabled", so it shows when the list is not enabled.
    if (!enabled_[tab]) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(0x1A, 0x24, 0x2C), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {QPointF(box.left() + 3.5, box.top() + 7.5),
                                QPointF(box.left() + 6.5, box.top() + 11),
                                QPointF(box.left() + 12, box.top() + 3.5)};
        p.drawPolyline(tick, 3);
        // Antialiasing is switched back off so that it does not carry into the straight lines
        // drawn after it.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    QFont small = font();
    small.setPixelSize(LABEL_PIXELS);
    p.setFont(small);
    p.setPen(QColor::fromRgba(DIM_TEXT_COLOUR));
    p.drawText(parts.labelX, parts.labelY + QFontMetrics(small).ascent(),
               tableText(common::STR_EVENT_LIST_DISABLED));

    // Disabled takes precedence over selection; selection only changes the picture of an enabled
    // list.
    const artwork::DisableIconState state =
        !enabled_[tab] ? artwork::DisableIconState::Disabled
                       : (selected ? artwork::DisableIconState::EnabledSelected
                                   : artwork::DisableIconState::Enabled);
    p.drawImage(rectOf(parts.statePicture).topLeft(), art_.image(artwork::disableIcon(state)));
}

void EventListHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(HEADER_COLOUR));
    // The others first, the selected tab last so that it stands above them.
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        if (tab != selected_) paintTab(p, tab);
    // setSelected keeps selected_ in range, so exactly one tab is drawn on top.
    paintTab(p, selected_);
}

void EventListHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // Each callback checks its own kind, and an unset callback simply drops the click; a hit on
    // neither part does nothing.
    const HeaderHit hit = hitHeader(at.x(), at.y());
    if (hit.kind == HeaderHit::CheckBox && onCheckBox_) onCheckBox_(hit.tab);
    if (hit.kind == HeaderHit::Tab && onTabClicked_) onTabClicked_(hit.tab);
}

}  // namespace j4::ui::event_list
