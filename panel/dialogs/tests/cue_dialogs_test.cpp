// Editing a chaser's Cues and assigning the submaster Cues through their dialogs.

#include "panel/dialogs/cue_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "common/panel_link_names.h"
#include "panel/dialogs/tests/modal_script.h"
#include "panel/dialogs/tests/panel_dialog_rig.h"

namespace j4::panel::dialogs {
namespace {

using panel::testing::Call;
using testing::clickOk;
using testing::ModalScript;
using testing::PanelDialogRig;

const QString EDIT = QStringLiteral("Edit Cues for Active Chaser");
const QString ASSIGN = QStringLiteral("Assign Cues");

// Selects all and deletes before typing, so the field ends up holding exactly `text`; an empty
// `text` just clears it.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Chaser 2 starts with Cues 1 2 3, shown as "1 2 3". On OK, a stopped chaser sends its first Cue
// as one XCue (12). A running chaser sends nothing. An empty list on a stopped chaser sends XCue
// and YCue both as 0. 2000000 saturates to 1000000, and Cancel keeps {1, 2, 3}.
TEST(EditCues, OkSetsTheListAndOnlyAStoppedChaserLoadsItsFirstCue) {
    struct Row {
        const char* what;
        ChaserMode mode;
        QString typed;  // empty with `cancel`
        bool cancel;
        std::vector<int32_t> cues;
        std::vector<int32_t> loaded;  // the Cues sent to the console after OK
    };
    const Row rows[] = {
        {"stopped: restarted onto the first Cue",
         ChaserMode::Stop,
         "12, 5a7 -3",
         false,
         {12, 5, 7, 3},
         {12}},
        {"running: not restarted", ChaserMode::Forward, "12, 5a7 -3", false, {12, 5, 7, 3}, {}},
        {"empty text: no Cues, both faders cleared", ChaserMode::Stop, "", false, {}, {0, 0}},
        {"above 1000000", ChaserMode::Forward, "2000000", false, {1000000}, {}},
        {"cancelled", ChaserMode::Stop, "99", true, {1, 2, 3}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PanelDialogRig rig;
        {
            auto panel = rig.engine.lock();
            panel.chaser(2).setCues({1, 2, 3});
            panel.chaser(2).setMode(r.mode);
        }
        // Called so that the calls made during setup are not counted among the loaded Cues below.
        rig.console.take();
        ModalScript script;
        script.on(EDIT, [&](QDialog& d) {
            auto& dialog = dynamic_cast<EditCuesDialog&>(d);
            EXPECT_EQ(dialog.field()->text(), "1 2 3");
            retype(dialog.field(), r.typed);
            if (r.cancel) {
                d.reject();
            } else {
                clickOk(d);
            }
        });
        runEditCues(nullptr, rig.engine, 2);
        EXPECT_TRUE(script.finished());
        auto panel = rig.engine.lock();
        EXPECT_EQ(panel.chaser(2).cues(), r.cues);
        std::vector<int32_t> loaded;
        for (const Call& c : rig.console.calls) {
            // Field b of each XCue or YCue call holds the Cue that was sent.
            if (c.what == "XCue" || c.what == "YCue") loaded.push_back(c.b);
        }
        EXPECT_EQ(loaded, r.loaded);
    }
}

// Each field is read as one number: an empty field gives 0, 4294967296 does not fit and gives 0,
// and 1000001 saturates to 1000000. OK sends one AuxCue per submaster (index, Cue), writes the
// four Cues to the exchange file and asks nothing.
TEST(AssignCues, OkSetsTheFourCuesTellsTheConsoleAndWritesTheFile) {
    PanelDialogRig rig;
    {
        auto panel = rig.engine.lock();
        panel.submasters().setCue(0, 5);
        panel.submasters().setCue(3, 8);
    }
    rig.console.take();
    ModalScript script;
    script.on(ASSIGN, [](QDialog& d) {
        auto& dialog = dynamic_cast<AssignCuesDialog&>(d);
        EXPECT_EQ(dialog.field(0)->text(), "5");
        EXPECT_EQ(dialog.field(3)->text(), "8");
        retype(dialog.field(0), "17");
        retype(dialog.field(1), "");
        retype(dialog.field(2), "4294967296");  // does not fit a Cue: 0
        retype(dialog.field(3), "1000001");
        clickOk(d);
    });
    runAssignCues(nullptr, rig.engine, rig.exchange, rig.prompt);
    EXPECT_TRUE(script.finished());
    const std::array<int32_t, 4> expected{17, 0, 0, 1000000};
    EXPECT_EQ(rig.console.of("AuxCue"),
              (std::vector<Call>{
                  {"AuxCue", 0, 17}, {"AuxCue", 1, 0}, {"AuxCue", 2, 0}, {"AuxCue", 3, 1000000}}));
    EXPECT_EQ(rig.file().submasterCues, expected);
    EXPECT_TRUE(rig.prompt.asked().empty());

    // Cancel changes nothing; a file that cannot be written is reported.
    ModalScript cancel;
    cancel.on(ASSIGN, [](QDialog& d) {
        retype(dynamic_cast<AssignCuesDialog&>(d).field(0), "99");
        d.reject();
    });
    runAssignCues(nullptr, rig.engine, rig.exchange, rig.prompt);
    // After Cancel, both the file and the engine keep the Cues from the earlier OK, so submaster 0
    // is still 17.
    EXPECT_EQ(rig.file().submasterCues, expected);
    {
        auto panel = rig.engine.lock();
        EXPECT_EQ(panel.submasters().cue(0), 17);
    }
    ModalScript unwritable;
    unwritable.on(ASSIGN, clickOk);
    // The path lies in a folder that does not exist, so the write fails and the flow reports
    // SUBMASTERS_NOT_SAVED.
    runAssignCues(nullptr, rig.engine, rig.folder / "gone/exchange.tmp", rig.prompt);
    EXPECT_EQ(rig.asked(), std::vector<std::string>{common::PANEL_TEXT_SUBMASTERS_NOT_SAVED});
}

}  // namespace
}  // namespace j4::panel::dialogs
