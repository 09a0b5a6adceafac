#pragma once
// Patching through the Device Manager window as a designer does: choose a Template in
// the library tree, then drag over the channel map from one channel to another (a
// series of Devices fills the dragged range). Shared by the window's own tests and the
// Template Editor's end-to-end test.

#include <gtest/gtest.h>

#include <QTest>

#include "ui/device_manager/device_manager_window.h"

namespace j4::ui::device_manager::testing {

// Selects Template `tpl` of library folder `folder` (indexes) and only it.
inline void chooseTemplate(DeviceManagerWindow& window, int folder, int tpl) {
    window.tree().clearSelection();
    QTreeWidgetItem* item = window.itemOf(folder, tpl);
    ASSERT_NE(item, nullptr) << "no tree item for Template " << tpl << " of folder " << folder;
    item->parent()->setExpanded(true);
    window.tree().rowsChanged();
    window.tree().selectOnly({item});
}

// The viewport point of a channel of the universe shown.
inline QPoint channelPoint(DeviceManagerWindow& window, int32_t channel) {
    const QPoint p = window.map().channelPoint(channel);
    EXPECT_NE(p, QPoint(-1, -1)) << "channel " << channel << " is not shown";
    return p;
}

inline void drag(DeviceManagerWindow& window, QPoint from, QPoint to,
                 Qt::KeyboardModifiers modifiers = {}) {
    QWidget* viewport = window.map().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
}

// Channel indexes 0.. of the whole patch; both must be on the universe shown.
inline void dragChannels(DeviceManagerWindow& window, int32_t from, int32_t to) {
    drag(window, channelPoint(window, from), channelPoint(window, to));
}

}  // namespace j4::ui::device_manager::testing
