#include "ui/framework/forwarding_line_edit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace j4::ui {

bool ForwardingLineEdit::forwardsKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            return modifiers.testFlag(Qt::ControlModifier);
        default:
            return false;
    }
}

// Keys are caught in event(), before QWidget uses Tab for the focus chain; an ignored
// key event travels on to the parent.
bool ForwardingLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (forwardsKey(key->key(), key->modifiers())) {
            event->ignore();
            return event->type() == QEvent::ShortcutOverride ? QLineEdit::event(event) : false;
        }
    }
    return QLineEdit::event(event);
}

void ForwardingLineEdit::mousePressEvent(QMouseEvent* event) {
    const bool leftOrRight =
        event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (leftOrRight && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();  // travels to the parent, in its coordinates
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void ForwardingLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->ignore();
}

}  // namespace j4::ui
