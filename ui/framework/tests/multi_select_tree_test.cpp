// The multi-select tree under simulated mouse and keys: its selection follows the
// rules, Qt's own selection always shows the same items, the listener hears each change
// once, and folding, adding and deleting rows keep the selection sound.

#include "ui/framework/multi_select_tree.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "ui/framework/tests/test_application.h"

namespace j4::ui {
namespace {

// "-" stands for no item, so an empty current row or a click on empty space reads as "-" in the
// expected strings.
QString nameOf(const QTreeWidgetItem* item) {
    return item ? item->text(0) : QStringLiteral("-");
}

// Joins the names with commas; an empty list gives "", which is why clearing reads as "sel:".
QString names(const QList<QTreeWidgetItem*>& items) {
    QStringList list;
    for (const QTreeWidgetItem* item : items) list << nameOf(item);
    return list.join(',');
}

// Writes each listener call as one word: "sel:" with the selection in tree order, "click:" with
// the item and L or R, or "dbl:" with the item. Any button other than the left one is written R.
class Log final : public TreeListener {
  public:
    void treeSelectionChanged(MultiSelectTree& tree) override {
        entries << "sel:" + names(tree.selectedInTreeOrder());
    }
    void treeItemClicked(MultiSelectTree&, QTreeWidgetItem* item, Qt::MouseButton b) override {
        entries << "click:" + nameOf(item) + (b == Qt::LeftButton ? ":L" : ":R");
    }
    void treeItemDoubleClicked(MultiSelectTree& tree, QTreeWidgetItem* item) override {
        entries << "dbl:" + nameOf(item);
        // Lets a test act from inside the double-click call, for example by deleting the item.
        if (onDoubleClick) onDoubleClick(tree, item);
    }
    // Returns the words gathered since the last take and empties the log, so each gesture is
    // checked only against what it caused.
    QString take() { return std::exchange(entries, {}).join(' '); }

    QStringList entries;
    std::function<void(MultiSelectTree&, QTreeWidgetItem*)> onDoubleClick;
};

// Keys the tree leaves alone reach its parent (modifier keys pass through any widget
// and are not recorded).
class Parent final : public QWidget {
  public:
    QList<int> keys;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Control && e->key() != Qt::Key_Shift) keys << e->key();
    }
};

// Two expanded groups and a folded one:
//   A (a1 a2 a3)  B (b1 b2)  C [c1]
class TreeTest : public ::testing::Test {
  public:
    TreeTest() {
        tree = new MultiSelectTree(&parent);
        tree->setHeaderHidden(true);
        // std::map orders the groups A, B, C. Every group but C is expanded, so c1 starts out of
        // view.
        for (const auto& [group, children] : std::map<QString, QStringList>{
                 {"A", {"a1", "a2", "a3"}}, {"B", {"b1", "b2"}}, {"C", {"c1"}}}) {
            auto* top = new QTreeWidgetItem(tree, {group});
            for (const QString& child : children) new QTreeWidgetItem(top, {child});
            top->setExpanded(group != "C");
        }
        tree->setListener(&log);
        parent.resize(240, 400);
        tree->resize(240, 400);
        // The window must be exposed so visualItemRect gives real rows for the clicks, and the
        // tree needs the focus so key presses reach it.
        parent.show();
        (void)QTest::qWaitForWindowExposed(&parent);
        tree->setFocus();
    }

    // MatchRecursive also searches the children. The first match is used, and the result is null
    // if there is none.
    QTreeWidgetItem* item(const QString& name) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    QPoint centre(const QString& name) { return tree->visualItemRect(item(name)).center(); }
    void click(const QString& name, Qt::KeyboardModifiers m = {},
               Qt::MouseButton b = Qt::LeftButton) {
        // Item views take mouse events on their viewport, in the same coordinates visualItemRect
        // uses.
        QTest::mouseClick(tree->viewport(), b, m, centre(name));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(tree, key, m); }
    // The expand button, left of the item's own rectangle.
    void clickExpandButton(const QString& name) {
        const QRect r = tree->visualItemRect(item(name));
        // Half an indentation left of the row lands on the branch area at that depth, where the
        // expand button is drawn.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() - tree->indentation() / 2, r.center().y()));
    }
    QString selected() const { return names(tree->selectedInTreeOrder()); }
    // What Qt draws and what QTreeWidget::selectedItems() answers.
    bool isSelectedInQt(QTreeWidgetItem* item) const {
        return tree->selectionModel()->isSelected(tree->indexFromItem(item));
    }
    // Every item, shown or not, is selected in Qt exactly when the tree reports it.
    bool qtAgrees() const {
        // The iterator also walks folded and hidden items, so a selection Qt keeps on a row out of
        // view also counts as disagreement.
        const QList<QTreeWidgetItem*> reported = tree->selectedInTreeOrder();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (isSelectedInQt(*it) != reported.contains(*it)) return false;
        return true;
    }

    testing::TestApplication qt;
    Parent parent;
    MultiSelectTree* tree;
    Log log;
};

// The state expected after `act`: the selection in tree order, the current item's name, and the
// listener's words, space-separated.
struct Gesture {
    std::function<void(TreeTest&)> act;
    const char* selected;
    const char* current;
    const char* heard;  // what the listener heard, in order
};

// After each gesture, checks all three expectations and the agreement with Qt. The gesture's index
// goes with each failure message.
void play(TreeTest& t, const std::vector<Gesture>& gestures) {
    for (size_t i = 0; i < gestures.size(); ++i) {
        const Gesture& g = gestures[i];
        g.act(t);
        EXPECT_EQ(t.selected(), g.selected) << "gesture " << i;
        EXPECT_EQ(nameOf(t.tree->currentItem()), g.current) << "gesture " << i;
        EXPECT_EQ(t.log.take(), g.heard) << "gesture " << i;
        EXPECT_TRUE(t.qtAgrees()) << "gesture " << i;
    }
}

TEST_F(TreeTest, ClicksFollowTheRules) {
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // Clicking the selected a1 again changes nothing, so only the click is heard. Shift+click from
    // anchor b1 replaces the selection with the shown rows from a3 to b1 (a3, B, b1).
    // Ctrl+Shift+click adds b1 to b2 to what is there. Ctrl+click toggles b1 off but makes it
    // current. A right click on the selected B only moves the current row there; on the unselected
    // a2 it selects a2 alone.
    play(
        *this,
        {
            {[](TreeTest& t) { t.click("a1"); }, "a1", "a1", "sel:a1 click:a1:L"},
            {[](TreeTest& t) { t.click("a1"); }, "a1", "a1", "click:a1:L"},
            {[&](TreeTest& t) { t.click("b1", ctrl); }, "a1,b1", "b1", "sel:a1,b1 click:b1:L"},
            {[&](TreeTest& t) { t.click("a3", shift); }, "a3,B,b1", "a3", "sel:a3,B,b1 click:a3:L"},
            {[&](TreeTest& t) { t.click("b2", ctrl | shift); }, "a3,B,b1,b2", "b2",
             "sel:a3,B,b1,b2 click:b2:L"},
            {[&](TreeTest& t) { t.click("b1", ctrl); }, "a3,B,b2", "b1", "sel:a3,B,b2 click:b1:L"},
            {[](TreeTest& t) { t.click("B", {}, Qt::RightButton); }, "a3,B,b2", "B", "click:B:R"},
            {[](TreeTest& t) { t.click("a2", {}, Qt::RightButton); }, "a2", "a2",
             "sel:a2 click:a2:R"},
            {[](TreeTest& t) {
                 // Near the bottom of the 400-pixel viewport there is no row: the selection stays
                 // and the click is reported with no item.
                 QTest::mouseClick(t.tree->viewport(), Qt::LeftButton, {}, QPoint(100, 390));
             },
             "a2", "a2", "click:-:L"},
            {[](TreeTest& t) {
                 t.click("b2");
                 // The second press of a double click gives no second click word; the listener
                 // hears one click and one double click.
                 QTest::mouseDClick(t.tree->viewport(), Qt::LeftButton, {}, t.centre("b2"));
                 QTest::mouseRelease(t.tree->viewport(), Qt::LeftButton, {}, t.centre("b2"));
             },
             "b2", "b2", "sel:b2 click:b2:L dbl:b2"},
        });
}

TEST_F(TreeTest, KeysFollowTheRules) {
    // Four rows to a page: Page Down goes three rows on.
    const int rowHeight = tree->visualItemRect(item("A")).height();
    // Four rows plus the frame on both sides, so a page is four rows and Page Down moves three
    // rows on.
    tree->resize(240, 4 * rowHeight + 2 * tree->frameWidth());
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // Shift+Down twice from a2 reports each growth once (a2,a3, then a2,a3,B). Ctrl+Down moves the
    // current row without selecting and reports nothing. Ctrl+Space toggles b1 in, and then
    // Shift+Up from anchor b1 keeps only B and b1. End lands on C because c1 is folded away. Page
    // Down from A, over the shown rows A a1 a2 a3 B b1 b2 C, reaches a3, then b2. Ctrl+A selects
    // the shown rows and leaves the current row on a3.
    play(*this, {
                    {[](TreeTest& t) { t.click("a1"); }, "a1", "a1", "sel:a1 click:a1:L"},
                    {[](TreeTest& t) { t.press(Qt::Key_Down); }, "a2", "a2", "sel:a2"},
                    {[&](TreeTest& t) {
                         t.press(Qt::Key_Down, shift);
                         t.press(Qt::Key_Down, shift);
                     },
                     "a2,a3,B", "B", "sel:a2,a3 sel:a2,a3,B"},
                    {[&](TreeTest& t) { t.press(Qt::Key_Down, ctrl); }, "a2,a3,B", "b1", ""},
                    {[&](TreeTest& t) { t.press(Qt::Key_Space, ctrl); }, "a2,a3,B,b1", "b1",
                     "sel:a2,a3,B,b1"},
                    {[&](TreeTest& t) { t.press(Qt::Key_Up, shift); }, "B,b1", "B", "sel:B,b1"},
                    {[](TreeTest& t) { t.press(Qt::Key_End); }, "C", "C", "sel:C"},
                    {[&](TreeTest& t) { t.press(Qt::Key_Home, shift); }, "A,a1,a2,a3,B,b1,b2,C",
                     "A", "sel:A,a1,a2,a3,B,b1,b2,C"},
                    {[](TreeTest& t) { t.press(Qt::Key_PageDown); }, "a3", "a3", "sel:a3"},
                    {[](TreeTest& t) { t.press(Qt::Key_PageDown); }, "b2", "b2", "sel:b2"},
                    {[](TreeTest& t) { t.press(Qt::Key_PageUp); }, "a3", "a3", "sel:a3"},
                    {[&](TreeTest& t) { t.press(Qt::Key_A, ctrl); }, "A,a1,a2,a3,B,b1,b2,C", "a3",
                     "sel:A,a1,a2,a3,B,b1,b2,C"},
                    // Qt's own moves: Left goes to the parent, then folds it; Right unfolds C and
                    // goes into it. Each move selects as a plain key move does.
                    {[](TreeTest& t) { t.press(Qt::Key_Left); }, "A", "A", "sel:A"},
                    {[](TreeTest& t) { t.press(Qt::Key_Left); }, "A", "A", ""},
                    {[](TreeTest& t) {
                         // End selects C; the first Right unfolds it and the second moves into c1.
                         t.press(Qt::Key_End);
                         t.press(Qt::Key_Right);
                         t.press(Qt::Key_Right);
                     },
                     "c1", "c1", "sel:C sel:c1"},
                });
    // The second Left folded A, and no key so far went to the parent.
    EXPECT_FALSE(item("A")->isExpanded());
    EXPECT_TRUE(parent.keys.isEmpty());
    // The tree uses neither key, so both reach the owner.
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_EQ(parent.keys, (QList<int>{Qt::Key_Delete, Qt::Key_Return}))
        << "the keys the owner acts on reach it";
}

TEST_F(TreeTest, FoldingAParentDeselectsItsChildren) {
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // The expand button folds A: the hidden a2 and a3 leave the selection and A becomes current.
    // Shift+click b2 then runs from A over the shown rows A, B, b1, b2. Unfolding A does not
    // select its children again. collapseAll drops b1 and b2 and moves the current row from b2 to
    // its parent B.
    play(*this, {
                    {[&](TreeTest& t) {
                         t.click("a2");
                         t.click("b1", ctrl);
                         t.click("a3", ctrl);
                         // The setup's own words are discarded, so this gesture expects "".
                         t.log.take();
                     },
                     "a2,a3,b1", "a3", ""},
                    // The expand button selects nothing and is no click on the item; the hidden
                    // children leave the selection and the current row goes to the parent.
                    {[](TreeTest& t) { t.clickExpandButton("A"); }, "b1", "A", "sel:b1"},
                    // The anchor (a3) went to the parent with it.
                    {[&](TreeTest& t) { t.click("b2", shift); }, "A,B,b1,b2", "b2",
                     "sel:A,B,b1,b2 click:b2:L"},
                    {[](TreeTest& t) { t.item("A")->setExpanded(true); }, "A,B,b1,b2", "b2", ""},
                    {[](TreeTest& t) { t.tree->collapseAll(); }, "A,B", "B", "sel:A,B"},
                    {[](TreeTest& t) { t.tree->expandAll(); }, "A,B", "B", ""},
                    {[](TreeTest& t) {
                         t.item("b1")->setHidden(true);
                         // Hiding a row is reported to the tree by hand through rowsChanged. Down
                         // from B then skips b1 and selects b2.
                         t.tree->rowsChanged();
                         t.press(Qt::Key_Down);
                     },
                     "b2", "b2", "sel:b2"},
                });
}

TEST_F(TreeTest, RowsAddedAndDeletedKeepTheSelection) {
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // An unselected row added above the selection, or under the folded C, changes nothing and is
    // not heard. Shift+click a1 runs from anchor b2 (a1 through b2). Deleting a selected row is
    // heard; deleting the unselected a0 is not. Deleting B takes b2 with it. Deleting the current
    // a1 makes A, the row above, current. clear leaves no selection and no current row.
    play(*this,
         {
             {[&](TreeTest& t) {
                  t.click("a2");
                  t.click("b2", ctrl);
                  t.log.take();
              },
              "a2,b2", "b2", ""},
             {[](TreeTest& t) { t.item("A")->insertChild(0, new QTreeWidgetItem({"a0"})); },
              "a2,b2", "b2", ""},
             {[](TreeTest& t) { new QTreeWidgetItem(t.item("C"), {"c2"}); }, "a2,b2", "b2", ""},
             // The anchor moved down with its row.
             {[&](TreeTest& t) { t.click("a1", shift); }, "a1,a2,a3,B,b1,b2", "a1",
              "sel:a1,a2,a3,B,b1,b2 click:a1:L"},
             {[](TreeTest& t) { delete t.item("b1"); }, "a1,a2,a3,B,b2", "a1", "sel:a1,a2,a3,B,b2"},
             {[](TreeTest& t) { delete t.item("a0"); }, "a1,a2,a3,B,b2", "a1", ""},
             {[](TreeTest& t) { delete t.item("B"); }, "a1,a2,a3", "a1", "sel:a1,a2,a3"},
             // The current row deleted: the row above becomes current.
             {[](TreeTest& t) { delete t.item("a1"); }, "a2,a3", "A", "sel:a2,a3"},
             {[](TreeTest& t) { t.tree->clear(); }, "", "-", "sel:"},
         });
}

// A listener that moves a double-clicked item elsewhere, as the Add/Remove Devices
// dialog does, deletes it from inside the call.
TEST_F(TreeTest, AListenerMayDeleteTheItemItWasToldOf) {
    // The hook deletes the item while the tree is still inside its double-click call. a2 leaves
    // the selection and a1 becomes current. Shift+Down then runs from a1 to a3 over the rows that
    // remain.
    log.onDoubleClick = [](MultiSelectTree&, QTreeWidgetItem* item) { delete item; };
    play(*this, {
                    {[](TreeTest& t) {
                         t.click("a2");
                         QTest::mouseDClick(t.tree->viewport(), Qt::LeftButton, {}, t.centre("a2"));
                         QTest::mouseRelease(t.tree->viewport(), Qt::LeftButton, {},
                                             t.centre("a2"));
                     },
                     "", "a1", "sel:a2 click:a2:L dbl:a2 sel:"},
                    {[](TreeTest& t) { t.press(Qt::Key_Down, Qt::ShiftModifier); }, "a1,a3", "a3",
                     "sel:a1,a3"},
                });
}

TEST_F(TreeTest, TheOwnerSelects) {
    play(*this, {
                    {[](TreeTest& t) {
                         // c1 lies under the folded C and is left out. The selection reads in tree
                         // order (a2,b2) whatever order it was given in, and a2 becomes current.
                         t.tree->selectOnly({t.item("b2"), t.item("c1"), t.item("a2")});
                     },
                     "a2,b2", "a2", "sel:a2,b2"},
                    {[](TreeTest& t) { t.item("a3")->setSelected(true); }, "a2,a3,b2", "a2",
                     "sel:a2,a3,b2"},
                    {[](TreeTest& t) { t.item("c1")->setSelected(true); }, "a2,a3,b2", "a2", ""},
                    {[](TreeTest& t) { t.click("b1", Qt::ShiftModifier); }, "a2,a3,B,b1", "b1",
                     "sel:a2,a3,B,b1 click:b1:L"},
                    {[](TreeTest& t) { t.tree->clearSelection(); }, "", "b1", "sel:"},
                    {[](TreeTest& t) { t.tree->setCurrentItem(t.item("b2")); }, "", "b2", ""},
                    {[](TreeTest& t) { t.press(Qt::Key_Space, Qt::ControlModifier); }, "b2", "b2",
                     "sel:b2"},
                    {[](TreeTest& t) { t.tree->selectAll(); }, "A,a1,a2,a3,B,b1,b2,C", "b2",
                     "sel:A,a1,a2,a3,B,b1,b2,C"},
                });
}

}  // namespace
}  // namespace j4::ui
