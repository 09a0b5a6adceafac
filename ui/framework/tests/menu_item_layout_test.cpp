// The console's menu items: their size and where check, icon, text and shortcut go.

#include "ui/framework/menu_item_layout.h"

#include <gtest/gtest.h>

namespace j4::ui {
namespace {

// Width is text plus gutter (24 for a plain item, 44 for a checkable one) plus 5. Height is the
// system height, but never less than 20. For example, text 0 with system height 0 gives 29 by 20.
TEST(MenuItemLayout, SizeFromTextAndGutter) {
    struct Case {
        int text;
        bool checkable;
        int system;
        int width, height;
    };
    const Case cases[] = {
        {100, false, 18, 129, 20},  // 100 + 24 + 5; never below 20 rows
        {100, true, 18, 149, 20},   // 100 + 44 + 5
        {60, false, 23, 89, 23},    // a taller system menu wins
        {0, false, 0, 29, 20},
    };
    for (const Case& c : cases) {
        const MenuItemLayout l = menuItemSize(c.text, c.checkable, c.system);
        EXPECT_EQ(l.width, c.width) << c.text << " " << c.checkable;
        EXPECT_EQ(l.height, c.height);
    }
}

TEST(MenuItemLayout, PartsOfAnItem) {
    // In a plain item 200 wide and 20 high there is no check. The 16-pixel icon sits at x 4,
    // centred at y 2 (20 minus 16, halved). Text starts at 24 and the shortcut ends at 182, 18
    // pixels from the right edge.
    const MenuItemLayout plain = layoutMenuItem(200, 20, false);
    EXPECT_EQ(plain.check, MenuRect{});
    EXPECT_EQ(plain.icon, (MenuRect{4, 2, 16, 16}));
    EXPECT_EQ(plain.textLeft, 24);
    EXPECT_EQ(plain.shortcutRight, 182);

    // In a checkable item 24 high the check takes the first slot at x 4 and the icon moves to x
    // 24. Both sit at y 4, and the text starts at 44, past the icon's right edge.
    const MenuItemLayout checkable = layoutMenuItem(200, 24, true);
    EXPECT_EQ(checkable.check, (MenuRect{4, 4, 16, 16}));
    EXPECT_EQ(checkable.icon, (MenuRect{24, 4, 16, 16})) << "after the check area";
    EXPECT_EQ(checkable.textLeft, 44);
    EXPECT_GE(checkable.textLeft, checkable.icon.left + checkable.icon.width);
}

}  // namespace
}  // namespace j4::ui
