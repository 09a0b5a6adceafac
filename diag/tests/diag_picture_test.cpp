// The three pages as PNGs (diag/tests/pictures in the build tree; scripts/screenshots.sh
// copies them to docs/pictures): each page in a state that shows what it does.

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>

#include "diag/diag_dialog.h"
#include "diag/diag_startup.h"
#include "diag/input_page.h"
#include "diag/output_page.h"
#include "diag/smpte_page.h"
#include "diag/tests/diag_environment.h"

namespace j4::diag {
namespace {

using testing::eventuallyWithEvents;
using testing::simulate;

// Processing events after the tab change lets the page lay out and paint before grab(); false when
// the picture cannot be saved.
bool save(DiagDialog& dialog, int tab, const char* name) {
    dialog.tabs()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    QDir().mkpath(J4_DIAG_PNG_DIR);
    return dialog.grab().save(QString(J4_DIAG_PNG_DIR) + "/" + name);
}

// One dialog shows each page in turn in a telling state; it is destroyed at the end of its scope
// before driver.finish().
TEST(DiagPictureTest, ThreePages) {
    DiagDriver driver;
    common::ScriptedPrompt prompt;
    ASSERT_TRUE(startDiagnostic(driver, J4_DRIVER_LIBRARY_PATH, 0, prompt));
    {
        DiagDialog dialog(driver);
        dialog.show();
        OutputPage& out = *dialog.outputPage();
        // Index 1 is "DMX 2"; textEdited is emitted by hand since setText() alone does not emit it
        // and only that signal stores the channel.
        out.universeBox()->setCurrentIndex(1);
        out.channelEdit()->setText("17");
        emit out.channelEdit()->textEdited("17");
        out.slider()->setValue(192);
        // tick() copies the slider's 192 into the value field, which stores it, so the picture
        // shows both agreeing.
        out.tick();
        EXPECT_TRUE(save(dialog, 0, "diag_output.png"));

        InputPage& in = *dialog.inputPage();
        // This first read starts the driver's input thread, before the levels are injected.
        in.tick();
        ASSERT_EQ(simulate("input 1 255 255 200 180 128 96 64 32 0 12 240 8 77"), "ok");
        ASSERT_TRUE(eventuallyWithEvents([&] {
            in.tick();
            return in.levelsText()->text().contains("255 255 200");
        }));
        EXPECT_TRUE(save(dialog, 1, "diag_input.png"));

        SmptePage& smpte = *dialog.smptePage();
        // Timecode at 25 frames, then one interface frame after Read; the wait ends once the label
        // shows "R25".
        ASSERT_EQ(simulate("timecode 25 01:02:03:15"), "ok");
        smpte.read();
        ASSERT_EQ(simulate("step 1"), "ok");
        ASSERT_TRUE(eventuallyWithEvents([&] {
            smpte.tick();
            return smpte.timeText()->text().startsWith("R25");
        }));
        EXPECT_TRUE(save(dialog, 2, "diag_smpte.png"));
    }
    driver.finish();
}

}  // namespace
}  // namespace j4::diag
