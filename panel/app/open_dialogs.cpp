/*
 * Closes the active popup menus one by one, then rejects each visible top-level QDialog, and
 * counts both.
 */
#include "panel/app/open_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace j4::panel::app {

int endOpenDialogs() {
    int ended = 0;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        ++ended;
        // Without this check a popup that stays active would loop forever.
        if (QApplication::activePopupWidget() == popup) break;  // refused to close
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (dialog != nullptr && dialog->isVisible()) {
            dialog->reject();
            ++ended;
        }
    }
    return ended;
}

}  // namespace j4::panel::app
