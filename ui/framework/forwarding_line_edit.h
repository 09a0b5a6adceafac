#pragma once
// The text field of the editors' tables and lists: a line edit that leaves to its parent
// the keys the parent navigates with (Page Up/Down, Up/Down, Ctrl+Home/End, Tab,
// Enter, Escape), the context menu and left or right clicks made with Ctrl held (the
// parent gets them in its own coordinates). Everything else — typing, Del, Ctrl+C,
// Ctrl+X, Ctrl+V, selection — stays in the field.

#include <QLineEdit>

class QKeyEvent;

namespace j4::ui {

class ForwardingLineEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    // Whether the field leaves this key to its parent.
    static bool forwardsKey(int key, Qt::KeyboardModifiers modifiers);

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace j4::ui
