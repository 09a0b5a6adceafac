/*
 * Builds the Save Sequence options dialog and checks its input on OK. The seven check boxes map to
 * SavedValues through three parallel lists, BOX_TEXTS, ticked() and show(), which must keep the
 * same order: Level, Speed, Mode, Cues, Fade, Once, Chaser. Select All and Select None read the
 * current boxes, change the six chaser values and show the result, so the Chaser box keeps its
 * state. accept() copies the ticks into the caller's remembered options. It then checks that
 * something is ticked and that any picture file loads before closing.
 */
#include "panel/dialogs/save_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/panel_link_names.h"
#include "common/string_table.h"
#include "panel/dialogs/panel_warning.h"
#include "panel/dialogs/save_options.h"
#include "panel/dialogs/sequence_picture.h"
#include "ui/dialogs/dialog_kit.h"

namespace j4::panel::dialogs {

namespace {
// The order must match ticked() and show(); index 6 is CHASER_BOX.
const char* const BOX_TEXTS[SaveOptionsDialog::BOX_COUNT] = {"&Level", "&Speed", "&Mode",  "&Cues",
                                                             "&Fade",  "&Once",  "Ch&aser"};
}

QString sequencePictureFilter() {
    return QStringLiteral(
        "PNG (*.png *.PNG);;JPEG (*.jpg *.jpeg *.jpe *.JPG *.JPEG *.JPE);;BMP (*.bmp *.BMP);;"
        "GIF (*.gif *.GIF);;TIFF (*.tif *.tiff *.TIF *.TIFF);;All Files (*)");
}

SaveOptionsDialog::SaveOptionsDialog(SavedValues& remembered, common::Prompt& prompt,
                                     QWidget* parent)
    : QDialog(parent),
      remembered_(remembered),
      prompt_(prompt),
      name_(new QLineEdit(this)),
      path_(new QLineEdit(this)),
      selectAll_(new QPushButton(QStringLiteral("Select &All"), this)),
      selectNone_(new QPushButton(QStringLiteral("Select &None"), this)) {
    auto* nameLabel = new QLabel(QStringLiteral("Nam&e of Sequence (optional):"), this);
    nameLabel->setBuddy(name_);
    auto* pathLabel = new QLabel(QStringLiteral("&Bitmap for Sequence (optional):"), this);
    pathLabel->setBuddy(path_);
    auto* browse = new QPushButton(QStringLiteral("&..."), this);
    // Not auto-default, so Enter in a field reaches OK rather than opening the file dialog.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { choosePicture(); });
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);

    auto* group = new QGroupBox(QStringLiteral("Values To Save"), this);
    auto* explanation =
        new QLabel(QStringLiteral("Only the ticked values are set when the Sequence is recalled. "
                                  "With Chaser ticked, the recall also selects the chaser it was "
                                  "saved from."),
                   group);
    explanation->setWordWrap(true);
    auto* grid = new QGridLayout;
    for (int i = 0; i < BOX_COUNT; ++i) {
        boxes_[i] = new QCheckBox(QString::fromUtf8(BOX_TEXTS[i]), group);
        // Three boxes per row: seven boxes fill rows 0 and 1 and leave Chaser alone at row 2,
        // column 0.
        grid->addWidget(boxes_[i], i / 3, i % 3);
    }
    for (QPushButton* b : {selectAll_, selectNone_}) b->setAutoDefault(false);
    connect(selectAll_, &QPushButton::clicked, this, [this] {
        // Starts from the boxes as shown, so the Chaser tick, which selectAllValues leaves alone,
        // stays as the user set it.
        SavedValues v = ticked();
        selectAllValues(v);
        show(v);
    });
    connect(selectNone_, &QPushButton::clicked, this, [this] {
        SavedValues v = ticked();
        selectNoValues(v);
        show(v);
    });
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(selectAll_);
    selectRow->addWidget(selectNone_);
    selectRow->addStretch(1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(explanation);
    groupLayout->addLayout(grid);
    groupLayout->addLayout(selectRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(name_);
    layout->addWidget(pathLabel);
    layout->addLayout(pathRow);
    layout->addWidget(group);
    layout->addWidget(ui::dialogs::makeOkCancel(this));
    // Shows the remembered ticks, so the dialog reopens with the choice stored at the last OK.
    show(remembered_);
    ui::dialogs::finishDialog(this, QStringLiteral("Save active Chaser to Sequence"));
}

SavedValues SaveOptionsDialog::ticked() const {
    SavedValues v;
    bool* fields[BOX_COUNT] = {&v.level, &v.speed, &v.mode, &v.cues, &v.fade, &v.once, &v.chaser};
    for (int i = 0; i < BOX_COUNT; ++i) *fields[i] = boxes_[i]->isChecked();
    return v;
}

void SaveOptionsDialog::show(const SavedValues& v) {
    const bool values[BOX_COUNT] = {v.level, v.speed, v.mode, v.cues, v.fade, v.once, v.chaser};
    for (int i = 0; i < BOX_COUNT; ++i) boxes_[i]->setChecked(values[i]);
}

std::string SaveOptionsDialog::name() const {
    return name_->text().toStdString();
}

void SaveOptionsDialog::choosePicture() {
    const QString title =
        QString::fromUtf8(common::panelStringText(common::PANEL_STR_SELECT_BITMAP));
    const QString file =
        QFileDialog::getOpenFileName(this, title, QString(), sequencePictureFilter());
    // A cancelled file dialog returns an empty string, which leaves the typed path unchanged.
    if (!file.isEmpty()) path_->setText(file);
}

void SaveOptionsDialog::accept() {
    // Stored before any check, so the ticks are remembered even when OK is refused below.
    remembered_ = ticked();
    // A tick on the Chaser box alone still counts as something to save.
    if (!anyValueTicked(remembered_)) {
        warn(prompt_, common::PANEL_TEXT_NOTHING_TO_SAVE);
        return;
    }
    // Cleared on every OK, so no earlier result survives when the path field is now empty.
    picture_.clear();
    const QString path = path_->text();
    if (!path.isEmpty()) {
        auto picture = loadSequencePicture(path);
        if (!picture) {
            warn(prompt_, common::PANEL_TEXT_BAD_PICTURE);
            // Focus and selection go to the path so the user can correct or erase it while the
            // dialog stays open.
            path_->setFocus(Qt::OtherFocusReason);
            path_->selectAll();
            return;
        }
        picture_ = std::move(*picture);
    }
    QDialog::accept();
}

}  // namespace j4::panel::dialogs
