// A Template made in the editor from nothing, end to end: laid out with the mouse, given
// its channels in the property dialogs, saved through Save As into the library, read
// back by a fresh scan of the library, patched as a Device by dragging it onto the
// Device Manager's channel map, set in a Cue on a submaster and rendered into the frame;
// and read by python3-olefile, an implementation of compound files that is not ours.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cstdio>

#include "common/layers.h"
#include "common/level.h"
#include "show/cue.h"
#include "show/device.h"
#include "show/fader_control.h"
#include "show/select_control.h"
#include "ui/device_manager/device_manager_window.h"
#include "ui/device_manager/tests/patching_by_hand.h"
#include "ui/template_editor/dialogs/editable_list.h"
#include "ui/template_editor/dialogs/fader_properties_dialog.h"
#include "ui/template_editor/dialogs/save_as_dialog.h"
#include "ui/template_editor/dialogs/select_properties_dialog.h"
#include "ui/template_editor/template_editor_window.h"
#include "ui/template_editor/tests/editor_console.h"
#include "ui/template_editor/tests/rect_printing.h"

namespace j4::ui::template_editor {
namespace {

using testing::answeringDialog;

// Runs a command line; its standard output, and its exit status in `status`.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    status = ::pclose(pipe);
    return out;
}

class TemplateRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(console.started()) << console.error(); }
    void TearDown() override { delete window; }

    void click(Point p) {
        QWidget* area = window->view().viewport();
        QTest::mouseClick(area, Qt::LeftButton, {}, window->view().viewportAt(p));
    }

    testing::EditorConsole console;
    WindowRegistry registry;
    testing::RecordedShared shared;
    TemplateEditorWindow* window = nullptr;
};

TEST_F(TemplateRoundTrip, MadeSavedReadPatchedAndPlayed) {
    const int led = console.folder("LED");
    window = new TemplateEditorWindow(console.app(), registry, shared, console.prompt, {led, -1});
    ASSERT_TRUE(window->opened());
    window->show();
    EXPECT_EQ(window->windowTitle(), "New Template - Template Editor");

    // Two faders and a select, placed with their tools.
    window->chooseTool(Tool::Fader);
    click({12, 13});
    click({62, 13});
    window->chooseTool(Tool::Select);
    click({122, 13});
    window->chooseTool(Tool::Pointer);
    ASSERT_EQ(window->view().layout().count(), 3);

    // The first fader: "Red" on offset 0. The second: 16-bit on offsets 1 (high) and 2.
    click({20, 100});
    answeringDialog<FaderPropertiesDialog>([this] { window->showProperties(); },
                                           [](FaderPropertiesDialog& d) {
                                               d.nameField()->setText("Red");
                                               d.offsetField()->setText("0");
                                               d.accept();
                                           });
    click({70, 100});
    answeringDialog<FaderPropertiesDialog>([this] { window->showProperties(); },
                                           [](FaderPropertiesDialog& d) {
                                               d.nameField()->setText("Fine");
                                               d.twoChannelsButton()->click();
                                               d.highOffsetField()->setText("1");
                                               d.lowOffsetField()->setText("2");
                                               d.accept();
                                           });
    click({130, 20});
    answeringDialog<SelectPropertiesDialog>([this] { window->showProperties(); },
                                            [](SelectPropertiesDialog& d) {
                                                d.nameField()->setText("Macro");
                                                d.offsetField()->setText("3");
                                                d.list()->appendRow({"42", "Answer"});
                                                d.accept();
                                            });
    EXPECT_TRUE(window->modified());

    // Save of a new Template is a Save As.
    answeringDialog<SaveAsDialog>([this] { EXPECT_TRUE(window->save()); },
                                  [](SaveAsDialog& d) {
                                      d.nameField()->setText("Editor Par");
                                      d.accept();
                                  });
    EXPECT_FALSE(window->modified());
    EXPECT_EQ(window->windowTitle(), "Editor Par - Template Editor");
    const std::string path = console.library() + "/LED/Editor Par.tpl";
    delete window;
    window = nullptr;

    // Another implementation reads the file.
    int status = 0;
    const std::string read =
        run("/usr/bin/python3 '" J4_TEMPLATE_TEST_DIR "/read_template.py' '" + path + "'", status);
    EXPECT_EQ(status, 0) << read;
    EXPECT_EQ(read, "version=5 controls=3 first=2 logo=0\n");

    // The library reads it back from disk.
    show::TemplateStore& store = console.app().templates();
    ASSERT_EQ(store.scanFolder(console.library()), show::MessageId::None);
    show::Template* tpl = store.findByName(store.folderIndex("LED"), "editor par");
    ASSERT_NE(tpl, nullptr);
    ASSERT_TRUE(tpl->loadControls());
    ASSERT_EQ(tpl->controls().size(), 3u);
    EXPECT_EQ(tpl->controls()[0]->name(), "Red");
    EXPECT_EQ(tpl->controls()[0]->layout(), (Rect{10, 15, 40, 155}));
    const auto& fine = static_cast<const show::FaderControl&>(*tpl->controls()[1]);
    EXPECT_TRUE(fine.twoChannels());
    EXPECT_EQ(fine.maximum(), 65535);
    EXPECT_EQ(tpl->channelCount(), 4);

    // Patched at channel 100 (index) in the Device Manager: the Template chosen in its
    // library tree and dragged onto the channel map.
    int tplIndex = store.folder(store.folderIndex("LED"))->indexOf(tpl);
    ASSERT_GE(tplIndex, 0);
    {
        device_manager::DeviceManagerWindow manager(console.app(), registry, shared,
                                                    console.prompt);
        manager.show();
        device_manager::testing::chooseTemplate(manager, store.folderIndex("LED"), tplIndex);
        device_manager::testing::dragChannels(manager, 100, 100);
    }
    console::ShowSession& session = console.app().session();
    show::Device* device = session.read([](const console::ShowObjects& o) {
        return o.devices.count() == 0 ? nullptr : o.devices.at(o.devices.count() - 1);
    });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "Editor Par 001");
    EXPECT_EQ(device->baseAddress(), 100);
    auto cue = std::make_unique<show::Cue>(50);
    ASSERT_TRUE(cue->addDevice(device));
    cue->values()[100] = 200;
    cue->values()[101] = 0x12;
    cue->values()[102] = 0x34;
    cue->values()[103] = 42;
    ASSERT_TRUE(session.addCue(std::move(cue)));
    engine::Engine& engine = console.app().engine();
    ASSERT_TRUE(engine.live().assignSubmasterCue(1, 50));
    ASSERT_TRUE(engine.live().setSubmasterLevel(1, common::FULL_LEVEL));
    engine.live().setGrandMaster(common::FULL_LEVEL);
    ASSERT_TRUE(engine.tick());
    const common::DmxFrame frame = engine.mixer().outputFrame();
    EXPECT_EQ(frame[100], 200);
    EXPECT_EQ(frame[101], 0x12);
    EXPECT_EQ(frame[102], 0x34);
    EXPECT_EQ(frame[103], 42);
    EXPECT_EQ(frame[104], 0);
}

}  // namespace
}  // namespace j4::ui::template_editor
