// The Device Manager over a running console on the offscreen platform: inserting
// series by dragging (numbering, continuing numbers, refusals and why the drag shows
// them), drawing a Device over two rows, moving by dragging (a row down, the universe
// edge, an occupied place), selecting across universes, renaming in place, deleting
// with the Cues and the visualizer's send lengths following, the library's folders and
// Templates (numbering, refused renames), and a picture of the window on the demo show.

#include "ui/device_manager/device_manager_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/string_table.h"
#include "show/fader_control.h"
#include "testing/private_folders.h"
#include "ui/device_manager/device_manager_commands.h"
#include "ui/device_manager/tests/patching_by_hand.h"
#include "ui/framework/tests/test_application.h"
#include "ui/framework/tests/window_console.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::device_manager {
namespace {

struct Heard {
    int message;
    intptr_t wparam, lparam;
    bool operator==(const Heard&) const = default;
};

// Registered first, it hears every broadcast.
struct BroadcastLog final : RegisteredWindow {
    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override {
        heard.push_back({message, wparam, lparam});
    }
    bool has(int message) const {
        for (const Heard& h : heard)
            if (h.message == message) return true;
        return false;
    }
    std::vector<Heard> heard;
};

struct NoShared final : SharedCommands {
    void runShared(int) override {}
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
};

struct DeviceRow {
    std::string name;
    int32_t address;
    bool operator==(const DeviceRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const DeviceRow& d) {
    return out << d.name << "@" << d.address;
}

class DeviceManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application = new ui::testing::TestApplication; }
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(console.start("device-manager-show.j4", nullptr));
        // A library of the test's own: the tests create, rename and delete entries.
        static int copies = 0;
        library = j4::testing::usePrivateFolders() + "/library-" + std::to_string(++copies);
        std::filesystem::copy(J4_TEMPLATE_LIBRARY_DIR, library,
                              std::filesystem::copy_options::recursive);
        ASSERT_EQ(app().templates().scanFolder(library), show::MessageId::None);
        testFolder = app().templates().newFolder("Test");
        ASSERT_GE(testFolder, 0);
        for (const auto& [name, channels] : std::vector<std::pair<std::string, int>>{
                 {"Wash", 16}, {"Spot", 2}, {"Six", 6}, {"One", 1}})
            ASSERT_GE(addTemplate(name, channels), 0);
        app().session().newShow();
        registry.add(&log);
        openWindow();
    }
    void TearDown() override {
        delete window.data();
        registry.remove(&log);
    }
    void openWindow() {
        window = new DeviceManagerWindow(app(), registry, shared, console.prompt);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    console::ConsoleApp& app() { return *console.app; }
    ChannelMap& map() { return window->map(); }
    QWidget* viewport() { return map().viewport(); }

    int addTemplate(const std::string& name, int channels) {
        show::ControlList controls;
        auto fader = std::make_unique<show::FaderControl>();
        fader->setName("Intensity");
        EXPECT_TRUE(fader->setChannelOffset(channels - 1));
        controls.push_back(std::move(fader));
        return app().templates().newTemplate(testFolder, name, &controls, app().authoring());
    }
    void chooseTemplate(const std::string& name) {
        show::TemplateFolder* folder = app().templates().folder(testFolder);
        const int index = folder->indexOf(app().templates().findByName(testFolder, name));
        ASSERT_GE(index, 0);
        testing::chooseTemplate(*window, testFolder, index);
    }
    // Devices in store order.
    std::vector<DeviceRow> devices() {
        return app().session().read([](const console::ShowObjects& o) {
            std::vector<DeviceRow> rows;
            for (int i = 0; i < o.devices.count(); ++i)
                rows.push_back({o.devices.at(i)->name(), o.devices.at(i)->baseAddress()});
            return rows;
        });
    }
    QPoint at(int32_t channel) { return testing::channelPoint(*window, channel); }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        testing::drag(*window, from, to, modifiers);
    }
    void dragChannels(int32_t from, int32_t to) { testing::dragChannels(*window, from, to); }
    void click(int32_t channel, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, at(channel));
    }
    void insert(const std::string& tpl, int32_t from, int32_t to) {
        chooseTemplate(tpl);
        dragChannels(from, to);
    }
    void showUniverse(int universe) { window->tabs().setCurrentIndex(universe); }

    static inline ui::testing::TestApplication* application = nullptr;
    ui::testing::WindowConsole console;
    WindowRegistry registry;
    BroadcastLog log;
    NoShared shared;
    QPointer<DeviceManagerWindow> window;
    std::string library;
    int testFolder = -1;
};

// A 16-channel Template dragged from channel 1 to 40 makes three Devices at 1, 17 and
// 33; the next series of it continues with 004, and the window says Devices came.
TEST_F(DeviceManagerTest, DragInsertsANumberedSeries) {
    const size_t asked = console.prompt.askedTextIds().size();
    insert("Wash", 0, 39);
    EXPECT_EQ(devices(),
              (std::vector<DeviceRow>{{"Wash 001", 0}, {"Wash 002", 16}, {"Wash 003", 32}}));
    EXPECT_TRUE(log.has(UM_DEVICES_ADDED));
    EXPECT_TRUE(app().document().changed());
    insert("Wash", 100, 100);
    EXPECT_EQ(devices().back(), (DeviceRow{"Wash 004", 100}));
    // Universe 2: the series lands at its channels.
    showUniverse(1);
    insert("Wash", 512 + 64, 512 + 64);
    EXPECT_EQ(devices().back(), (DeviceRow{"Wash 005", 512 + 64}));
    EXPECT_EQ(console.prompt.askedTextIds().size(), asked);  // no message on the way
}

// Spot 010 and Spot 002 exist: the next Spot series starts at 011.
TEST_F(DeviceManagerTest, SeriesContinuesTheLargestNumber) {
    insert("Spot", 0, 3);
    ASSERT_EQ(devices().size(), 2u);
    ASSERT_TRUE(app().session().renameDevice(0, "Spot 010"));
    insert("Spot", 200, 200);
    EXPECT_EQ(devices().back(), (DeviceRow{"Spot 011", 200}));
}

// An insertion that would overlap or leave the universe is drawn in red with its reason
// while dragging, and the release shows the message and creates nothing.
TEST_F(DeviceManagerTest, RefusedInsertionsChangeNothing) {
    insert("Wash", 20, 20);
    ASSERT_EQ(devices().size(), 1u);
    const int asked = static_cast<int>(console.prompt.askedTextIds().size());
    struct Case {
        int32_t from, to;
        int message;
    } cases[] = {
        {0, 20, common::MSG_DEVICE_OVERLAP},              // reaches the Device at 21
        {500, 511, common::MSG_DEVICE_EXCEEDS_UNIVERSE},  // 16 channels from 501
        // Overlap is reported before the boundary.
        {10, 511, common::MSG_DEVICE_OVERLAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        chooseTemplate("Wash");
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at(c.from));
        QTest::mouseMove(viewport(), at(c.to));
        EXPECT_EQ(map().drag(), ChannelMap::Drag::Inserting);
        EXPECT_EQ(static_cast<int>(map().previewProblem()), c.message);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(c.to));
        EXPECT_EQ(devices().size(), 1u);
        ASSERT_EQ(console.prompt.askedTextIds().back(), c.message);
    }
    EXPECT_EQ(static_cast<int>(console.prompt.askedTextIds().size()), asked + 3);
}

// A 6-channel Device at channel 30 is drawn as two boxes: 30-32 at the end of the first
// row and 33-35 at the start of the second.
TEST_F(DeviceManagerTest, DeviceOverTwoRowsIsTwoBoxes) {
    insert("Six", 29, 29);
    ASSERT_EQ(devices(), (std::vector<DeviceRow>{{"Six 001", 29}}));
    const QImage image = viewport()->grab().toImage();
    const QColor box(255, 255, 198);
    const auto boxAt = [&](int32_t channel) {
        const QPoint p = at(channel) + QPoint(0, 6);
        return image.pixelColor(p) == box;
    };
    for (const int32_t channel : {29, 30, 31, 32, 33, 34}) EXPECT_TRUE(boxAt(channel)) << channel;
    for (const int32_t channel : {28, 35, 0, 63}) EXPECT_FALSE(boxAt(channel)) << channel;
}

// Dragging a Device one row down adds 32 to its address; a drag past the universe's end
// stops at it; a drag onto another Device is drawn refused and changes nothing.
TEST_F(DeviceManagerTest, MovingByDragging) {
    insert("Spot", 40, 40);
    insert("One", 200, 200);
    ASSERT_EQ(devices(), (std::vector<DeviceRow>{{"Spot 001", 40}, {"One 001", 200}}));
    drag(at(40), at(40) + QPoint(0, ROW_HEIGHT));
    EXPECT_EQ(devices()[0].address, 72);
    EXPECT_TRUE(log.has(UM_DEVICE_MOVED));

    // Far below and right of the map: the last two channels of the universe.
    drag(at(72), at(72) + QPoint(2000, 2000));
    EXPECT_EQ(devices()[0].address, 510);

    // Onto the one-channel Device: refused while dragging, nothing on release.
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(510));
    QTest::mouseMove(viewport(), at(199));
    EXPECT_EQ(map().drag(), ChannelMap::Drag::Moving);
    EXPECT_FALSE(map().movePlaceFree());
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(199));
    EXPECT_EQ(devices()[0].address, 510);
    // Overlapping only its own old place is allowed.
    drag(at(510), at(509));
    EXPECT_EQ(devices()[0].address, 509);
}

// A Template dropped from the tree on a free channel patches one Device there; a drop
// on a Device, or with a payload naming no Template, changes nothing.
TEST_F(DeviceManagerTest, TemplateDroppedFromTheTree) {
    const auto drop = [&](const QByteArray& payload, int32_t channel) {
        QMimeData data;
        data.setData(TEMPLATE_MIME, payload);
        // As a real drag does: enter first, then the drop.
        QDragEnterEvent enter(at(channel), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport(), &enter);
        QDropEvent event(QPointF(at(channel)), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport(), &event);
    };
    show::TemplateFolder* folder = app().templates().folder(testFolder);
    const int wash = folder->indexOf(app().templates().findByName(testFolder, "Wash"));
    window->tree().collapseAll();
    drop(encodeTemplate({testFolder, wash}), 100);
    EXPECT_EQ(devices(), (std::vector<DeviceRow>{{"Wash 001", 100}}));
    EXPECT_EQ(window->tree().selectedInTreeOrder(),
              QList<QTreeWidgetItem*>{window->itemOf(testFolder, wash)});
    for (const QByteArray& payload : {QByteArray("x"), QByteArray("99 0"), QByteArray("-1 2"),
                                      QByteArray("0 999999"), QByteArray("1 2 3"), QByteArray()})
        drop(payload, 300);
    drop(encodeTemplate({testFolder, wash}), 110);  // on the Device
    EXPECT_EQ(devices().size(), 1u);
    // The tree gives the same payload for a dragged Template item and none for a folder.
    EXPECT_EQ(decodeTemplate(encodeTemplate({3, 14})).value().tpl, 14);
}

// Losing the focus during a drag ends it without a change.
TEST_F(DeviceManagerTest, FocusLossEndsADrag) {
    chooseTemplate("Wash");
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(0));
    QTest::mouseMove(viewport(), at(40));
    window->tree().setFocus();
    EXPECT_EQ(map().drag(), ChannelMap::Drag::Idle);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(40));
    EXPECT_TRUE(devices().empty());
}

// Shift-click with nothing selected takes every Device from channel 1 of universe 1 up
// to the clicked one, lower universes included; Ctrl toggles; the selection reaches the
// menus.
TEST_F(DeviceManagerTest, SelectionAcrossUniverses) {
    insert("One", 5, 6);      // 0, 1
    insert("One", 300, 300);  // 2
    showUniverse(1);
    insert("One", 512 + 10, 512 + 11);  // 3, 4
    map().setSelection({});
    click(512 + 10, Qt::ShiftModifier);
    EXPECT_EQ(map().selection(), (std::vector<int>{0, 1, 2, 3}));
    click(512 + 11, Qt::ControlModifier);
    EXPECT_EQ(map().selection(), (std::vector<int>{0, 1, 2, 3, 4}));
    window->updateActions();
    EXPECT_FALSE(window->action(CMD_RENAME_DEVICE)->isEnabled());
    EXPECT_TRUE(window->action(CMD_DELETE_DEVICES)->isEnabled());
    click(512 + 10);
    EXPECT_EQ(map().selection(), (std::vector<int>{3}));
    // A tab change clears the selection.
    showUniverse(0);
    EXPECT_TRUE(map().selection().empty());
}

// A click on the selected Device opens the rename field over it; Enter renames, an empty
// text keeps the old name, Escape drops the text.
TEST_F(DeviceManagerTest, RenameInPlace) {
    insert("Wash", 0, 0);
    click(3);
    click(3);
    ASSERT_TRUE(map().renaming());
    QLineEdit* field = map().renameField();
    EXPECT_EQ(field->text(), "Wash 001");
    EXPECT_EQ(field->selectedText(), "Wash 001");
    QTest::keyClicks(field, "Front wash");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(devices()[0].name, "Front wash");
    EXPECT_TRUE(log.has(UM_DEVICE_RENAMED));

    struct Case {
        QString typed;
        Qt::Key key;
    } keep[] = {{"", Qt::Key_Return}, {"Other", Qt::Key_Escape}};
    for (const Case& c : keep) {
        window->renameDevice();
        ASSERT_TRUE(map().renaming());
        field->setText(c.typed);
        QTest::keyClick(field, c.key);
        EXPECT_FALSE(map().renaming());
        EXPECT_EQ(devices()[0].name, "Front wash");
    }
    // A window deleted in the middle of a rename drops it.
    window->renameDevice();
    field->setText("Dropped");
    delete window.data();
    EXPECT_EQ(devices()[0].name, "Front wash");
}

// Deleting Devices used in a Cue asks first; Yes takes them out of the Cue and the
// store, and the outputs (the visualizer link among them) learn the new send lengths;
// No changes nothing.
TEST_F(DeviceManagerTest, DeleteUpdatesCuesAndTheVisualizer) {
    showUniverse(1);
    insert("Wash", 512 + 32, 512 + 32);
    ASSERT_EQ(app().visualizer().sendLength(2), 64);  // channels up to 48, whole blocks of 32
    show::Device* device =
        app().session().read([](const console::ShowObjects& o) { return o.devices.at(0); });
    auto cue = std::make_unique<show::Cue>(7);
    ASSERT_TRUE(cue->addDevice(device));
    cue->values()[512 + 40] = 200;
    ASSERT_TRUE(app().session().addCue(std::move(cue)));

    click(512 + 33);
    console.prompt.queueAnswer(common::PromptAnswer::No);
    QTest::keyClick(&map(), Qt::Key_Delete);
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_DEVICES_USED_IN_CUES);
    EXPECT_EQ(devices().size(), 1u);

    console.prompt.queueAnswer(common::PromptAnswer::Yes);
    window->action(CMD_DELETE_DEVICES)->trigger();
    EXPECT_TRUE(devices().empty());
    EXPECT_TRUE(map().selection().empty());
    EXPECT_TRUE(log.has(UM_DEVICES_DELETED));
    const auto [inCue, value] = app().session().read([](const console::ShowObjects& o) {
        const show::Cue* c = o.cues.find(7);
        return std::make_pair(c->devices().size(), c->values()[512 + 40]);
    });
    EXPECT_EQ(inCue, 0u);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(app().visualizer().sendLength(2), 0);
}

// New Folder numbers its folders without regard to case, starts editing the name and
// says so; a rename the library refuses keeps the old name and replaces nothing.
TEST_F(DeviceManagerTest, LibraryFolders) {
    const auto folderNames = [&] {
        std::vector<std::string> names;
        for (int f = 0; f < app().templates().folderCount(); ++f)
            names.push_back(app().templates().folder(f)->name());
        return names;
    };
    window->action(CMD_NEW_FOLDER)->trigger();
    const int first = app().templates().folderCount() - 1;
    EXPECT_EQ(folderNames().back(), "Folder 1");
    EXPECT_TRUE(log.has(UM_FOLDER_ADDED));
    ASSERT_NE(window->itemOf(first), nullptr);
    EXPECT_EQ(window->itemOf(first)->text(0), "Folder 1");
    window->newFolder();
    EXPECT_EQ(folderNames().back(), "Folder 2");

    // Renamed to "folder 1"-like names the second time: the next new one skips them.
    window->itemOf(first)->setText(0, " Movers. ");
    EXPECT_EQ(folderNames()[first], "Movers");
    EXPECT_EQ(window->itemOf(first)->text(0), "Movers");
    EXPECT_TRUE(log.has(UM_FOLDER_RENAMED));
    window->itemOf(first)->setText(0, "folder 1");
    window->newFolder();
    EXPECT_EQ(folderNames().back(), "Folder 3");

    // Renaming to an existing folder's name is refused: old name, message 522.
    window->itemOf(first)->setText(0, "Folder 2");
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_FOLDER_RENAME_FAILED);
    EXPECT_EQ(window->itemOf(first)->text(0), "folder 1");
    EXPECT_EQ(folderNames()[first], "folder 1");

    // Delete asks first; No keeps the folder, Yes removes it with its item.
    const int count = app().templates().folderCount();
    window->tree().selectOnly({window->itemOf(first)});
    console.prompt.queueAnswer(common::PromptAnswer::No);
    window->deleteEntry();
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_DELETE_FOLDER);
    EXPECT_EQ(app().templates().folderCount(), count);
    console.prompt.queueAnswer(common::PromptAnswer::Yes);
    window->deleteEntry();
    EXPECT_EQ(app().templates().folderCount(), count - 1);
    EXPECT_FALSE(std::filesystem::exists(library + "/folder 1"));
    EXPECT_EQ(log.heard.back(), (Heard{UM_FOLDER_DELETED, first, 0}));
    EXPECT_EQ(window->tree().topLevelItemCount(), count - 1);
}

// New Template makes "Template N" in the selected folder; a rename onto another
// Template's name is refused (523) without touching either file; Edit Template asks for
// the Template Editor; Delete asks and removes the entry.
TEST_F(DeviceManagerTest, LibraryTemplates) {
    window->tree().selectOnly({window->itemOf(testFolder)});
    window->updateActions();
    EXPECT_TRUE(window->action(CMD_NEW_TEMPLATE)->isEnabled());
    EXPECT_FALSE(window->action(CMD_EDIT_TEMPLATE)->isEnabled());
    window->newTemplate();
    show::TemplateFolder* folder = app().templates().folder(testFolder);
    const int made = folder->count() - 1;
    EXPECT_EQ(folder->at(made)->name(), "Template 1");
    EXPECT_TRUE(log.has(UM_TEMPLATE_ADDED));
    QTreeWidgetItem* item = window->itemOf(testFolder, made);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(window->tree().selectedInTreeOrder(), QList<QTreeWidgetItem*>{item});

    const std::string washFile = library + "/Test/Wash.tpl";
    const auto washSize = std::filesystem::file_size(washFile);
    item->setText(0, "wash");
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_TEMPLATE_RENAME_FAILED);
    EXPECT_EQ(item->text(0), "Template 1");
    EXPECT_EQ(std::filesystem::file_size(washFile), washSize);
    EXPECT_TRUE(std::filesystem::exists(library + "/Test/Template 1.tpl"));

    item->setText(0, "Blinder");
    EXPECT_EQ(folder->at(made)->name(), "Blinder");
    EXPECT_TRUE(std::filesystem::exists(library + "/Test/Blinder.tpl"));
    EXPECT_TRUE(log.has(UM_TEMPLATE_RENAMED));

    window->updateActions();
    EXPECT_TRUE(window->action(CMD_EDIT_TEMPLATE)->isEnabled());
    window->action(CMD_EDIT_TEMPLATE)->trigger();
    EXPECT_EQ(log.heard.back(), (Heard{UM_EDIT_TEMPLATE, testFolder, made}));

    console.prompt.queueAnswer(common::PromptAnswer::Yes);
    window->action(CMD_DELETE_ENTRY)->trigger();
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_DELETE_TEMPLATE);
    EXPECT_EQ(folder->count(), made);
    EXPECT_EQ(window->itemOf(testFolder, made), nullptr);
    EXPECT_FALSE(std::filesystem::exists(library + "/Test/Blinder.tpl"));
    EXPECT_EQ(log.heard.back(), (Heard{UM_TEMPLATE_DELETED, testFolder, made}));
}

// The window's frame: title, tabs with their interface marks, the splitter's limits,
// the hover text, a press below the last row, a new show, closing.
TEST_F(DeviceManagerTest, Frame) {
    EXPECT_TRUE(window->windowTitle().endsWith(" - Device Manager"));
    ASSERT_EQ(window->tabs().count(), 16);
    EXPECT_EQ(window->tabs().tabText(0), "Out 1 ");
    EXPECT_EQ(window->tabs().tabText(15), "Out 16 ");
    EXPECT_FALSE(window->tabs().tabIcon(0).isNull());
    EXPECT_EQ(window->tree().minimumWidth(), 30);
    EXPECT_EQ(window->tree().maximumWidth(), 400);
    EXPECT_EQ(window->splitter().handleWidth(), 5);
    // Hovering a Device names its Template and its address as universe.channel.
    showUniverse(1);
    insert("Spot", 512 + 9, 512 + 9);
    QHelpEvent hover(QEvent::ToolTip, at(512 + 10), viewport()->mapToGlobal(at(512 + 10)));
    QApplication::sendEvent(viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), "Spot 001\nSpot  2.10");
    QToolTip::hideText();
    showUniverse(0);
    // A press below the last row while scrolled hits nothing.
    insert("One", 0, 0);
    map().verticalScrollBar()->setValue(map().verticalScrollBar()->maximum());
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(5, viewport()->height() - 2));
    EXPECT_EQ(devices().size(), 2u);
    registry.broadcast(UM_SHOW_REPLACED);
    EXPECT_TRUE(map().selection().empty());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(registry.count(), 1);  // the log alone
}

// A picture for review: the demo show's rig (universe 1 shown; the spots are on
// universe 2), two Devices selected and a series of spots being dragged out.
TEST(DeviceManagerPicture, Picture) {
    ui::testing::TestApplication application;
    ui::testing::WindowConsole console;
    ASSERT_TRUE(console.startOn(J4_DEMO_SHOW, nullptr));
    WindowRegistry registry;
    NoShared shared;
    auto* window = new DeviceManagerWindow(*console.app, registry, shared, console.prompt);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1060, 800);
    window->show();
    window->tree().expandAll();
    for (int i = 0; i < window->tree().topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = window->tree().topLevelItem(i);
        if (folder->text(0) == "Moving Heads" && folder->childCount() > 0)
            window->tree().selectOnly({folder->child(0)});
    }
    window->map().setSelection({6, 7});
    QApplication::processEvents();
    QWidget* viewport = window->map().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, window->map().channelPoint(96));
    QTest::mouseMove(viewport, window->map().channelPoint(96 + 35));
    EXPECT_EQ(window->map().previewCount(), 3);
    const QImage picture = window->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save("device_manager.png"));
    delete window;
}

}  // namespace
}  // namespace j4::ui::device_manager
