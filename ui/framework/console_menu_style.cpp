/*
 * Custom-sizes and custom-paints ordinary menu items on top of the platform style, leaving
 * separators, scrollers, tear-offs, empty areas and every other control to the base QProxyStyle.
 * The menu_item_layout helpers compute the geometry: sizeFromContents measures the label and asks
 * menuItemSize for the item's box, and drawControl asks layoutMenuItem for the check, icon, text
 * and shortcut positions inside the item's rectangle. The item text carries the label and the
 * shortcut joined by a tab.
 */
#include "ui/framework/console_menu_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include "ui/framework/menu_item_layout.h"

namespace j4::ui {

namespace {

// A null result from the option cast, or any of the four structural item kinds, sends the item
// back to the base style.
bool isPlainItem(const QStyleOptionMenuItem* item) {
    return item && item->menuItemType != QStyleOptionMenuItem::Separator &&
           item->menuItemType != QStyleOptionMenuItem::Scroller &&
           item->menuItemType != QStyleOptionMenuItem::TearOff &&
           item->menuItemType != QStyleOptionMenuItem::EmptyArea;
}

// Layout rectangles are relative to the item's top-left corner; for example, a check at (4,2) in
// an item at (0,40) is drawn at (4,42).
QRect toQRect(const MenuRect& r, const QRect& item) {
    return {item.left() + r.left, item.top() + r.top, r.width, r.height};
}

}  // namespace

ConsoleMenuStyle::ConsoleMenuStyle() : QProxyStyle() {}

QSize ConsoleMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                         const QSize& size, const QWidget* widget) const {
    // The platform size is computed first because other items return it unchanged and plain items
    // pass its height into the layout.
    const QSize platform = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !isPlainItem(item)) return platform;
    QString text = item->text;
    // Each tab between label and shortcut counts as four spaces of width in the measurement.
    text.replace('\t', "    ");
    const int textWidth = item->fontMetrics.horizontalAdvance(text);
    const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;
    const MenuItemLayout l = menuItemSize(textWidth, checkable, platform.height());
    return {l.width, l.height};
}

void ConsoleMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !isPlainItem(item)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;
    const bool enabled = item->state.testFlag(State_Enabled);
    // A disabled item never shows the highlight, even when it is the selected one.
    const bool highlighted = item->state.testFlag(State_Selected) && enabled;
    const MenuItemLayout l = layoutMenuItem(r.width(), r.height(), checkable);
    const QPalette& pal = item->palette;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillRect(r, pal.color(QPalette::Window));
    if (highlighted) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 2, 2);
        painter->fillPath(frame, pal.color(QPalette::Highlight));
        painter->setPen(QPen(pal.color(QPalette::Highlight).darker(130), 2));
        painter->drawPath(frame);
    }
    if (checkable && item->checked) {
        const QRect box = toQRect(l.check, r);
        // A loaded check image replaces the drawn tick; otherwise a three-point polyline is
        // stroked inside the check box in the text colour.
        if (!check_.isNull()) {
            painter->drawImage(box, check_);
        } else {
            painter->setPen(
                QPen(pal.color(highlighted ? QPalette::HighlightedText : QPalette::Text), 2));
            painter->drawPolyline(QPolygonF({QPointF(box.left() + 3, box.center().y()),
                                             QPointF(box.left() + 7, box.bottom() - 3),
                                             QPointF(box.right() - 2, box.top() + 3)}));
        }
    }
    if (!item->icon.isNull())
        item->icon.paint(painter, toQRect(l.icon, r), Qt::AlignCenter,
                         enabled ? QIcon::Normal : QIcon::Disabled);

    // Disabled takes precedence over highlighted.
    const QColor textColour = !enabled      ? pal.color(QPalette::Disabled, QPalette::Text)
                              : highlighted ? pal.color(QPalette::HighlightedText)
                                            : pal.color(QPalette::Text);
    painter->setPen(textColour);
    painter->setFont(item->font);
    // The label is the text before the first tab and the shortcut is everything after it; text
    // with no tab gives an empty shortcut, and then nothing is drawn on the right.
    const QString text = item->text.section('\t', 0, 0);
    const QString shortcut = item->text.section('\t', 1);
    const QRect textArea(r.left() + l.textLeft, r.top(), r.width() - l.textLeft, r.height());
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
    if (!shortcut.isEmpty())
        painter->drawText(QRect(r.left(), r.top(), l.shortcutRight, r.height()),
                          Qt::AlignRight | Qt::AlignVCenter, shortcut);
    // This restore pairs with the save above, so the antialiasing, pen and font do not carry over
    // to the next item painted.
    painter->restore();
}

}  // namespace j4::ui
