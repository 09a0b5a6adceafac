// The console's menus: items at least 20 pixels high and as wide as their text needs
// with the gutter, drawn with the check, icon and shortcut (the picture is written for
// review as menu_style.png in the test's folder).

#include "ui/framework/console_menu_style.h"

#include <gtest/gtest.h>

#include "ui/framework/tests/test_application.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "ui/framework/menu_item_layout.h"

namespace j4::ui {
namespace {

TEST(ConsoleMenuStyle, ItemsAreSizedAndDrawn) {
    testing::TestApplication qt;
    ConsoleMenuStyle style;
    QMenu menu;
    menu.setStyle(&style);
    QAction* open = menu.addAction("&Open Show...\tCtrl+O");
    QPixmap icon(16, 16);
    icon.fill(QColor(0x72, 0x9b, 0xb8));
    open->setIcon(QIcon(icon));
    menu.addSeparator();
    QAction* artnet = menu.addAction("ArtNet Output");
    artnet->setCheckable(true);
    artnet->setChecked(true);
    QAction* editor = menu.addAction("C&ue Editor\tCtrl+5");
    editor->setEnabled(false);
    menu.setActiveAction(open);
    menu.ensurePolished();
    menu.adjustSize();

    for (QAction* a : {open, artnet, editor}) {
        const QRect g = menu.actionGeometry(a);
        EXPECT_GE(g.height(), MENU_ITEM_MIN_HEIGHT) << a->text().toStdString();
    }
    // The checkable item's text starts 44 pixels in: the menu is at least that much wider
    // than the text.
    const int text = menu.fontMetrics().horizontalAdvance("ArtNet Output");
    EXPECT_GE(menu.actionGeometry(artnet).width(), text + MENU_CHECKABLE_GUTTER + 5);

    const QImage picture = menu.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save("menu_style.png");
}

}  // namespace
}  // namespace j4::ui
