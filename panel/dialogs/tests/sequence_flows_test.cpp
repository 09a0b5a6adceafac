// Saving and clearing Sequences through the dialogs, end to end: the options dialog and
// its refusals, the function keys, the engine's Sequence and the exchange file, and
// flows that end as Cancel.

#include "panel/dialogs/sequence_flows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/panel_link_names.h"
#include "panel/dialogs/save_options_dialog.h"
#include "panel/dialogs/sequence_key_dialog.h"
#include "panel/dialogs/tests/modal_script.h"
#include "panel/dialogs/tests/panel_dialog_rig.h"

namespace j4::panel::dialogs {
namespace {

using testing::clickOk;
using testing::ModalScript;
using testing::PanelDialogRig;

const QString OPTIONS = QStringLiteral("Save active Chaser to Sequence");
const QString SAVE_KEYS = QStringLiteral("Select Sequence to Save to");
const QString CLEAR_KEYS = QStringLiteral("Select Sequence to Clear");

// Page 3 is current and chaser 1 is active, with Cues 4 5 and level 4000; the Sequences saved
// below are checked against these.
struct SaveRig : PanelDialogRig {
    SaveOptions options;
    SaveRig() {
        auto panel = engine.lock();
        panel.sequences().setCurrentPage(3);
        panel.setActiveChaser(1);
        panel.chaser(1).setCues({4, 5});
        panel.chaser(1).setLevel(4000);
    }
    // Returns a copy made under the engine lock. It dereferences at() unchecked, so the place must
    // exist.
    Sequence inMemory(int page, int row, int column) {
        auto panel = engine.lock();
        return *panel.sequences().at(page, row, column);
    }
};

// Decodes the stored PNG bytes; bytes that are not a PNG give a null image, whose size cannot
// match a real one.
QSize pictureSize(const std::vector<uint8_t>& png) {
    QImage image;
    image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
    return image.size();
}

// Ticking nothing is refused with NOTHING_TO_SAVE, and a text file named .png and a missing file
// are each refused with BAD_PICTURE; every refusal keeps the dialog open. The 600x300 JPEG is
// scaled to 256 on its long side, keeping 2:1, which gives 256x128.
TEST(SaveSequence, RefusalsKeepTheDialogThenCtrlF5SavesRow3Column5WithItsPicture) {
    SaveRig rig;
    const QString photo = QString::fromStdString(rig.folder / "photo.jpg");
    QImage wide(600, 300, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(photo, "JPEG"));
    const QString notPicture = QString::fromStdString(rig.folder / "not-a-picture.png");
    QFile text(notPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    text.close();

    ModalScript script;
    script.on(OPTIONS, [&](QDialog& d) {
        auto& o = dynamic_cast<SaveOptionsDialog&>(d);
        // All boxes start ticked because rig.options holds the default values.
        for (int i = 0; i < SaveOptionsDialog::BOX_COUNT; ++i) EXPECT_TRUE(o.box(i)->isChecked());
        o.selectNoneButton()->click();
        for (int i = 0; i < SaveOptionsDialog::BOX_COUNT; ++i) {
            EXPECT_EQ(o.box(i)->isChecked(), i == SaveOptionsDialog::CHASER_BOX) << i;
        }
        o.box(SaveOptionsDialog::CHASER_BOX)->setChecked(false);
        clickOk(d);
        EXPECT_TRUE(d.isVisible()) << "nothing ticked";

        o.box(SaveOptionsDialog::CHASER_BOX)->setChecked(true);
        for (const QString& bad :
             {notPicture, QString::fromStdString(rig.folder / "missing.png")}) {
            o.pathField()->setText(bad);
            clickOk(d);
            EXPECT_TRUE(d.isVisible()) << bad.toStdString();
        }
        // The path field takes the file directly; the name is typed into the name field.
        o.pathField()->setText(photo);
        QTest::keyClicks(o.nameField(), "Intro");
        clickOk(d);
        EXPECT_FALSE(d.isVisible());
    });
    script.on(SAVE_KEYS, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_F5, Qt::ControlModifier); });
    runSaveSequence(nullptr, rig.engine, rig.options, rig.exchange, rig.prompt);

    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(",").toStdString();
    EXPECT_EQ(rig.asked(), (std::vector<std::string>{common::PANEL_TEXT_NOTHING_TO_SAVE,
                                                     common::PANEL_TEXT_BAD_PICTURE,
                                                     common::PANEL_TEXT_BAD_PICTURE}));
    // Only the chaser stays ticked after the refusals, and after OK that choice is written back
    // into rig.options.
    const SavedValues chaserOnly{false, false, false, false, false, false, true};
    EXPECT_EQ(rig.options.values, chaserOnly) << "the options are remembered";

    // Ctrl is row 3 (index 2), F5 column 5 (index 4), on the current page.
    const Sequence s = rig.inMemory(3, 2, 4);
    EXPECT_TRUE(s.used);
    EXPECT_EQ(s.name, "Intro");
    EXPECT_EQ(s.saved, chaserOnly);
    EXPECT_EQ(s.chaser, 1);
    EXPECT_EQ(s.cues, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(pictureSize(s.picture), QSize(256, 128)) << "scaled to the long side";
    // The Sequence written to the exchange file equals the one in memory.
    EXPECT_EQ(rig.file().at(3, 2, 4), s);

    // Clear removes it and its picture, in memory and in the file.
    ModalScript clear;
    clear.on(CLEAR_KEYS, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_F5, Qt::ControlModifier); });
    runClearSequence(nullptr, rig.engine, rig.exchange, rig.prompt);
    EXPECT_TRUE(clear.finished());
    EXPECT_EQ(rig.inMemory(3, 2, 4), Sequence{});
    EXPECT_EQ(rig.file().at(3, 2, 4), Sequence{});
    // Clearing shows no prompt of its own: the three prompts are the ones from saving.
    EXPECT_EQ(rig.prompt.asked().size(), 3u) << "clearing asks nothing";
}

// Each row ends the flow as Cancel at a different point. seen lists the dialogs that opened,
// nothing on page 3 is used in memory or in the file, and no prompt is shown.
TEST(SaveSequence, AFlowEndedAsCancelOpensNothingMoreAndChangesNothing) {
    struct Row {
        const char* what;
        std::function<void(ModalScript&)> script;
        QStringList seen;
    };
    const Row rows[] = {
        {"the program rejects the options dialog",
         [](ModalScript& s) { s.on(OPTIONS, [](QDialog& d) { d.reject(); }); },
         {OPTIONS}},
        {"Cancel in the options dialog",
         [](ModalScript& s) {
             s.on(OPTIONS, [](QDialog& d) {
                 d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
             });
         },
         {OPTIONS}},
        {"Escape in the key dialog (Enter and letters first do nothing)",
         [](ModalScript& s) {
             s.on(OPTIONS, clickOk);
             s.on(SAVE_KEYS, [](QDialog& d) {
                 // Return and a letter do not close the key dialog; only a function key or Escape
                 // ends it.
                 QTest::keyClick(&d, Qt::Key_Return);
                 QTest::keyClick(&d, Qt::Key_V);
                 EXPECT_TRUE(d.isVisible());
                 QTest::keyClick(&d, Qt::Key_Escape);
             });
         },
         {OPTIONS, SAVE_KEYS}},
        {"the program rejects the key dialog",
         [](ModalScript& s) {
             s.on(OPTIONS, clickOk);
             s.on(SAVE_KEYS, [](QDialog& d) { d.reject(); });
         },
         {OPTIONS, SAVE_KEYS}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SaveRig rig;
        ModalScript script;
        r.script(script);
        runSaveSequence(nullptr, rig.engine, rig.options, rig.exchange, rig.prompt);
        EXPECT_EQ(script.seen(), r.seen);
        EXPECT_TRUE(script.unexpected().isEmpty());
        for (int row = 0; row < SEQUENCE_ROWS; ++row) {
            for (int column = 0; column < SEQUENCE_COLUMNS; ++column) {
                EXPECT_FALSE(rig.inMemory(3, row, column).used);
                EXPECT_FALSE(rig.file().at(3, row, column).used);
            }
        }
        EXPECT_TRUE(rig.prompt.asked().empty());
    }
}

// A prompt during which the program closes: every open dialog ends as Cancel, as the
// program does on the console's close request.
class ClosingPrompt final : public common::Prompt {
  public:
    // Counts the prompts shown, so the test can check that the flow asked exactly once.
    int shown = 0;

  protected:
    common::PromptAnswer show(const common::PromptRequest&) override {
        ++shown;
        // Rejects every visible dialog, including the options dialog whose OK led to this prompt.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        }
        // The answer is Ok, yet the flow still ends, because its dialog has already been rejected.
        return common::PromptAnswer::Ok;
    }
};

// With nothing ticked, OK shows the warning, and the closing prompt rejects the options dialog. So
// the key dialog never opens and no Sequence is saved at row 0, column 0.
TEST(SaveSequence, ClosingWhileAWarningIsUpEndsTheFlow) {
    SaveRig rig;
    ClosingPrompt closing;
    ModalScript script;
    script.on(OPTIONS, [](QDialog& d) {
        dynamic_cast<SaveOptionsDialog&>(d).selectNoneButton()->click();
        dynamic_cast<SaveOptionsDialog&>(d).box(SaveOptionsDialog::CHASER_BOX)->setChecked(false);
        clickOk(d);
    });
    runSaveSequence(nullptr, rig.engine, rig.options, rig.exchange, closing);
    EXPECT_EQ(closing.shown, 1);
    EXPECT_EQ(script.seen(), QStringList{OPTIONS});
    EXPECT_TRUE(script.unexpected().isEmpty());
    EXPECT_FALSE(rig.inMemory(3, 0, 0).used);
}

// F1 with no modifier is row 0, column 0. The exchange path lies in a missing folder, so saving
// reports SAVE_FAILED, while memory keeps the Sequence with level 4000. No picture path was given,
// so the picture stays empty.
TEST(SaveSequence, AFileThatCannotBeWrittenIsReportedAndMemoryKeepsTheSequence) {
    SaveRig rig;
    ModalScript script;
    script.on(OPTIONS, clickOk);
    script.on(SAVE_KEYS, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_F1); });
    runSaveSequence(nullptr, rig.engine, rig.options, rig.folder / "gone/exchange.tmp", rig.prompt);
    EXPECT_EQ(rig.asked(), std::vector<std::string>{common::PANEL_TEXT_SAVE_FAILED});
    const Sequence s = rig.inMemory(3, 0, 0);
    EXPECT_TRUE(s.used);
    EXPECT_EQ(s.level, 4000);
    EXPECT_TRUE(s.picture.empty());
}

// The dialog is accepted exactly when the key gives a place. Shift with Ctrl picks row 1, Ctrl
// with Alt picks row 2, and F13 or the digit 1 leave it open with no place.
TEST(SequenceKeyDialog, FunctionKeysWithModifiersPickThePlace) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<SequencePlace> place;
    };
    const Row rows[] = {
        {Qt::Key_F1, Qt::NoModifier, SequencePlace{0, 0}},
        {Qt::Key_F12, Qt::ShiftModifier, SequencePlace{1, 11}},
        {Qt::Key_F10, Qt::AltModifier, SequencePlace{3, 9}},
        {Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier, SequencePlace{1, 2}},
        {Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier, SequencePlace{2, 6}},
        {Qt::Key_F13, Qt::NoModifier, std::nullopt},
        {Qt::Key_1, Qt::NoModifier, std::nullopt},
    };
    for (const Row& r : rows) {
        // A fresh dialog for each row, so no row's result or place carries over to the next.
        SequenceKeyDialog d(SAVE_KEYS, nullptr);
        d.show();
        QTest::keyClick(&d, r.key, r.modifiers);
        EXPECT_EQ(d.place(), r.place) << r.key;
        EXPECT_EQ(d.result() == QDialog::Accepted, r.place.has_value()) << r.key;
    }
}

}  // namespace
}  // namespace j4::panel::dialogs
