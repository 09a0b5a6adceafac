// The tool strip: buttons and separators in order, tooltips from the string table by
// command number, a click reports its command.

#include "ui/framework/toolbar_builder.h"

#include <gtest/gtest.h>

#include "ui/framework/tests/test_application.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include "common/string_table.h"

namespace j4::ui {
namespace {

// The list holds three buttons and a {0, 0} pair, which becomes the separator at index 2. iconFor
// is asked only for the buttons, so the icons asked go 852, 851, 854 with nothing for the
// separator.
TEST(ToolbarBuilder, ButtonsTooltipsAndCommands) {
    testing::TestApplication qt;
    QToolBar toolbar;
    std::vector<int> clicked;
    std::vector<int> iconsAsked;
    const int height = buildToolbar(
        toolbar,
        {{852, common::STR_TIP_NEW_SHOW},
         {851, common::STR_TIP_OPEN_SHOW},
         {0, 0},
         {854, common::STR_TIP_DEVICE_MANAGER}},
        [&](int icon) {
            iconsAsked.push_back(icon);
            return QIcon();
        },
        [&](int command) { clicked.push_back(command); });
    EXPECT_GT(height, 16);
    const QList<QAction*> actions = toolbar.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[0]->toolTip().toStdString(), "Create New Show File (Ctrl+N)");
    EXPECT_EQ(actions[3]->toolTip().toStdString(), "Show Device Manager (Ctrl+2)");
    EXPECT_EQ(iconsAsked, (std::vector<int>{852, 851, 854}));
    // A trigger reports the item's command field (the string-table number), not its icon number,
    // so the recorded values are the STR_TIP constants.
    actions[1]->trigger();
    actions[3]->trigger();
    EXPECT_EQ(clicked,
              (std::vector<int>{common::STR_TIP_OPEN_SHOW, common::STR_TIP_DEVICE_MANAGER}));
}

}  // namespace
}  // namespace j4::ui
