/*
 * Fills a Qt tool bar with fixed, icon-only 16 x 16 buttons from a list of items. Each button's
 * text and tooltip come from the string table by the item's command number, and its trigger calls
 * the callback with that number. The bar is resized before its height is returned.
 */
#include "ui/framework/toolbar_builder.h"

#include <QAction>
#include <QToolBar>

#include "common/string_table.h"

namespace j4::ui {

int buildToolbar(QToolBar& toolbar, const std::vector<ToolbarItem>& items,
                 const std::function<QIcon(int icon)>& iconFor,
                 const std::function<void(int command)>& onCommand) {
    toolbar.setIconSize(QSize(16, 16));
    toolbar.setMovable(false);
    toolbar.setFloatable(false);
    toolbar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarItem& item : items) {
        // Only the pair of two zeros makes a separator; a zero icon with a nonzero command still
        // makes a button.
        if (item.icon == 0 && item.command == 0) {
            toolbar.addSeparator();
            continue;
        }
        // A command with no string-table text gets an empty text and tooltip.
        const char* tip = common::stringText(item.command);
        QAction* action = toolbar.addAction(iconFor ? iconFor(item.icon) : QIcon(),
                                            QString::fromUtf8(tip ? tip : ""));
        action->setToolTip(QString::fromUtf8(tip ? tip : ""));
        action->setData(item.command);
        const int command = item.command;
        // Each lambda copies its own command; the toolbar is the context object, so the connection
        // ends with the toolbar.
        QObject::connect(action, &QAction::triggered, &toolbar, [onCommand, command] {
            if (onCommand) onCommand(command);
        });
    }
    toolbar.adjustSize();
    return toolbar.sizeHint().height();
}

}  // namespace j4::ui
