/*
 * Sizes a console menu item from its text and places its check, icon, text and shortcut within the
 * size the menu grants; both functions use the same gutter for where the text starts.
 */
#include "ui/framework/menu_item_layout.h"

#include <algorithm>

namespace j4::ui {

namespace {
constexpr int END_SPACE = 5;
int gutter(bool checkable) {
    return checkable ? MENU_CHECKABLE_GUTTER : MENU_GUTTER;
}
}  // namespace

MenuItemLayout menuItemSize(int textWidth, bool checkable, int systemHeight) {
    MenuItemLayout layout;
    // A checkable item with 100 pixels of text asks for 100 + 44 + 5 = 149 pixels.
    layout.width = textWidth + gutter(checkable) + END_SPACE;
    layout.height = std::max(MENU_ITEM_MIN_HEIGHT, systemHeight);
    return layout;
}

MenuItemLayout layoutMenuItem(int itemWidth, int itemHeight, bool checkable) {
    MenuItemLayout layout;
    layout.width = itemWidth;
    layout.height = itemHeight;
    const int iconTop = (itemHeight - MENU_ICON_SIZE) / 2;
    // Each column is as wide as the plain gutter; the icon follows the check column.
    const int column = (MENU_GUTTER - MENU_ICON_SIZE) / 2;
    if (checkable) layout.check = {column, iconTop, MENU_ICON_SIZE, MENU_ICON_SIZE};
    // Here column is (24 - 16) / 2 = 4: a checkable item has its check at 4 and its icon at 44 -
    // 24 + 4 = 24, and any other item has its icon at 4.
    const int iconLeft = checkable ? MENU_CHECKABLE_GUTTER - MENU_GUTTER + column : column;
    layout.icon = {iconLeft, iconTop, MENU_ICON_SIZE, MENU_ICON_SIZE};
    layout.textLeft = gutter(checkable);
    layout.shortcutRight = itemWidth - MENU_SHORTCUT_MARGIN;
    return layout;
}

}  // namespace j4::ui
