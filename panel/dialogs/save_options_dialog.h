#pragma once
// "Save active Chaser to Sequence": the Sequence's optional name and picture file, and
// the values it keeps (save_options.h). OK stores the ticks as the remembered options
// first, then refuses (and stays open) when nothing is ticked or the picture file cannot
// be read; otherwise the dialog closes with the name and the picture ready.
//
// Thread: the window thread only. Warnings go through the prompt service.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "common/prompt.h"
#include "panel/engine/sequence.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace j4::panel::dialogs {

class SaveOptionsDialog final : public QDialog {
  public:
    // `remembered` is shown and receives the ticks at every OK.
    SaveOptionsDialog(SavedValues& remembered, common::Prompt& prompt, QWidget* parent);

    std::string name() const;
    // PNG bytes; empty when no picture file was given.
    const std::vector<uint8_t>& picture() const { return picture_; }

    QLineEdit* nameField() const { return name_; }
    QLineEdit* pathField() const { return path_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* selectNoneButton() const { return selectNone_; }
    // Level, Speed, Mode, Cues, Fade, Once, Chaser.
    QCheckBox* box(int i) const { return boxes_[i]; }
    static constexpr int BOX_COUNT = 7;
    static constexpr int CHASER_BOX = 6;

    void accept() override;

  private:
    SavedValues ticked() const;
    void show(const SavedValues& v);
    void choosePicture();

    SavedValues& remembered_;
    common::Prompt& prompt_;
    QLineEdit* name_;
    QLineEdit* path_;
    QCheckBox* boxes_[BOX_COUNT];
    QPushButton* selectAll_;
    QPushButton* selectNone_;
    std::vector<uint8_t> picture_;
};

// The file dialog's filter list for Sequence pictures.
QString sequencePictureFilter();

}  // namespace j4::panel::dialogs
