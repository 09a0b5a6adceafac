// The editors' text field hands navigation keys, the context menu and Ctrl+clicks to
// its parent and keeps editing keys to itself.

#include "ui/framework/forwarding_line_edit.h"

#include <gtest/gtest.h>

#include "ui/framework/tests/test_application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <vector>

namespace j4::ui {
namespace {

// Stands in for the field's owner and records only what the field forwards: key codes, and press
// positions in the parent's coordinates.
class Parent final : public QWidget {
  public:
    std::vector<int> keys;
    std::vector<QPoint> clicks;

  protected:
    // Modifier keys pressed on their own pass through any widget; they are not recorded.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Control && e->key() != Qt::Key_Shift) keys.push_back(e->key());
    }
    void mousePressEvent(QMouseEvent* e) override { clicks.push_back(e->position().toPoint()); }
};

// Checks the key rule by itself, with no widget. Home goes to the parent only with Ctrl; plain
// Home, Delete, Left and the Ctrl+C and Ctrl+V clipboard keys stay in the field.
TEST(ForwardingLineEdit, WhichKeysGoToTheParent) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool forwarded;
    };
    const Case cases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, true},    {Qt::Key_PageDown, Qt::NoModifier, true},
        {Qt::Key_Up, Qt::NoModifier, true},        {Qt::Key_Down, Qt::NoModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, true},       {Qt::Key_Backtab, Qt::ShiftModifier, true},
        {Qt::Key_Return, Qt::NoModifier, true},    {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Home, Qt::ControlModifier, true}, {Qt::Key_End, Qt::ControlModifier, true},
        {Qt::Key_Home, Qt::NoModifier, false},     {Qt::Key_Delete, Qt::NoModifier, false},
        {Qt::Key_C, Qt::ControlModifier, false},   {Qt::Key_V, Qt::ControlModifier, false},
        {Qt::Key_Left, Qt::NoModifier, false},     {Qt::Key_A, Qt::NoModifier, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForwardingLineEdit::forwardsKey(c.key, c.modifiers), c.forwarded) << c.key;
}

TEST(ForwardingLineEdit, AParentSeesNavigationAndCtrlClicksTheFieldKeepsEditing) {
    testing::TestApplication qt;
    Parent parent;
    parent.resize(300, 100);
    auto* edit = new ForwardingLineEdit(&parent);
    edit->setGeometry(20, 30, 200, 24);
    parent.show();
    // The window must be active and the field must hold the focus, so the Tab check below shows
    // whether Tab moved the focus.
    QApplication::setActiveWindow(&parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    edit->setFocus();
    edit->setText("12.5");

    // The list holds plain ints, so each is cast back to Qt::Key for keyClick.
    for (const int key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down})
        QTest::keyClick(edit, static_cast<Qt::Key>(key));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Home);  // moves the cursor in the field
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+Home, Home, Delete and Ctrl+A stayed in the field, so only the five forwarded keys
    // appear, in the order they were pressed.
    EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape,
                                             Qt::Key_Down, Qt::Key_End}));
    // Starting from "12.5", Home puts the cursor before "1" and Delete removes it, which leaves
    // "2.5".
    EXPECT_EQ(edit->text(), "2.5") << "Home and Del edited the field";
    EXPECT_TRUE(edit->hasFocus()) << "Tab did not move the focus away";

    // Only the Ctrl+click is forwarded. (5,6) inside a field placed at (20,30) gives (25,36) in
    // the parent.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(parent.clicks, (std::vector<QPoint>{QPoint(25, 36)}))
        << "in the parent's coordinates";
}

}  // namespace
}  // namespace j4::ui
