/*
 * Hands the time field's Tab, Shift+Tab, Enter and Escape keys to the strip's callbacks instead of
 * the line edit.
 */
#include "ui/event_list/time_field.h"

#include <QKeyEvent>

namespace j4::ui::event_list {

// Checking in event() sees Tab before focus moves on. These keys are swallowed even with no
// callback set, and every other event reaches QLineEdit.
bool TimeField::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (onCommit_) onCommit_();
                return true;
            case Qt::Key_Escape:
                if (onEscape_) onEscape_();
                return true;
            default:
                break;
        }
    }
    return QLineEdit::event(event);
}

}  // namespace j4::ui::event_list
