#pragma once
// Where the parts of a console menu item go. Items are at least 20 pixels high (or the
// system's menu height when that is larger) and as wide as their text plus a gutter of
// 24 pixels (44 when the item can be checked, which makes room for the check before
// the icon) plus 5. The check sits at the left, a 16 x 16 icon after the check area
// (or at the left when the item cannot be checked), the text left-aligned after the
// gutter, and a shortcut (the text after a tab) right-aligned 18 pixels from the
// right edge.

namespace j4::ui {

struct MenuRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const MenuRect&) const = default;
};

struct MenuItemLayout {
    int width = 0, height = 0;
    MenuRect check;         // empty when the item cannot be checked
    MenuRect icon;          // where a 16 x 16 icon goes
    int textLeft = 0;       // the text starts here
    int shortcutRight = 0;  // the shortcut ends here
};

inline constexpr int MENU_ITEM_MIN_HEIGHT = 20;
inline constexpr int MENU_GUTTER = 24;
inline constexpr int MENU_CHECKABLE_GUTTER = 44;
inline constexpr int MENU_ICON_SIZE = 16;
inline constexpr int MENU_SHORTCUT_MARGIN = 18;

// `textWidth`: the whole text as the menu font measures it (the shortcut included);
// `systemHeight`: the system's menu item height; `itemWidth`: the width the menu gives
// the item (at least the width asked for).
MenuItemLayout menuItemSize(int textWidth, bool checkable, int systemHeight);
MenuItemLayout layoutMenuItem(int itemWidth, int itemHeight, bool checkable);

}  // namespace j4::ui
