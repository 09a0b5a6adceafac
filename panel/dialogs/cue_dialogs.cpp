/*
 * Builds the two cue dialogs and runs them against the panel engine. Each run function copies the
 * current Cue numbers out under the panel lock and releases it before showing the modal dialog.
 * Only after OK does it parse the fields (cue_entry.h) and take the lock again to set the result.
 * Assign Cues then writes the four numbers to the exchange file outside the lock and warns through
 * the prompt service when that fails.
 */
#include "panel/dialogs/cue_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/panel_link_names.h"
#include "panel/data/panel_data_file.h"
#include "panel/dialogs/cue_entry.h"
#include "panel/dialogs/panel_warning.h"
#include "ui/dialogs/dialog_kit.h"

namespace j4::panel::dialogs {

namespace {
// Room for a number that does not fit a Cue, which the rule turns into 0.
constexpr int ASSIGN_FIELD_DIGITS = 10;
}  // namespace

EditCuesDialog::EditCuesDialog(const QString& cues, QWidget* parent)
    : QDialog(parent), field_(new QLineEdit(cues, this)) {
    // Wide enough for forty '0' characters in the field's own font, so a typical cue list shows
    // without scrolling.
    field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QString(40, '0')));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter cue numbers for Chaser:"), this));
    layout->addWidget(field_);
    layout->addWidget(ui::dialogs::makeOkCancel(this));
    ui::dialogs::finishDialog(this, QStringLiteral("Edit Cues for Active Chaser"));
}

AssignCuesDialog::AssignCuesDialog(const std::array<int32_t, SUBMASTER_COUNT>& cues,
                                   QWidget* parent)
    : QDialog(parent) {
    auto* form = new QFormLayout;
    for (int i = 0; i < SUBMASTER_COUNT; ++i) {
        fields_[i] = ui::dialogs::makeNumberField(ASSIGN_FIELD_DIGITS, this);
        fields_[i]->setText(QString::number(cues[i]));
        form->addRow(QStringLiteral("Button %1").arg(i + 1), fields_[i]);
    }
    ui::dialogs::layOutFieldDialog(this, QStringLiteral("Assign Cues"),
                                   QStringLiteral("Assign Cue Numbers to Buttons"), form);
}

void runEditCues(QWidget* owner, PanelEngine& engine, int chaser) {
    QString text;
    {
        // The lock lives only in this block, so it is released before the modal dialog runs and
        // the engine is not held while the user types.
        auto panel = engine.lock();
        text = QString::fromStdString(formatCueList(panel.chaser(chaser).cues()));
    }
    EditCuesDialog dialog(text, owner);
    if (dialog.exec() != QDialog::Accepted) return;
    auto cues = parseCueList(ui::dialogs::fieldText(dialog.field()));
    // A fresh lock after exec: the stopped-or-running test below sees the chaser's mode at this
    // moment, not when the dialog opened.
    auto panel = engine.lock();
    Chaser& c = panel.chaser(chaser);
    c.setCues(std::move(cues));
    if (c.mode() == ChaserMode::Stop) c.restart();
}

void runAssignCues(QWidget* owner, PanelEngine& engine, const std::string& exchangePath,
                   common::Prompt& prompt) {
    std::array<int32_t, SUBMASTER_COUNT> cues{};
    {
        auto panel = engine.lock();
        for (int i = 0; i < SUBMASTER_COUNT; ++i) cues[i] = panel.submasters().cue(i);
    }
    AssignCuesDialog dialog(cues, owner);
    if (dialog.exec() != QDialog::Accepted) return;
    for (int i = 0; i < SUBMASTER_COUNT; ++i) {
        // Each field is read on its own: " 42 " gives 42, while "4x" or an empty field gives 0.
        cues[i] = parseAssignedCue(ui::dialogs::fieldText(dialog.field(i)));
    }
    {
        auto panel = engine.lock();
        for (int i = 0; i < SUBMASTER_COUNT; ++i) panel.submasters().setCue(i, cues[i]);
    }
    // Uses the parsed array rather than reading the engine again, so no lock is needed for the
    // write.
    if (!data::saveSubmasterCues(exchangePath, cues).ok) {
        warn(prompt, common::PANEL_TEXT_SUBMASTERS_NOT_SAVED);
    }
}

}  // namespace j4::panel::dialogs
