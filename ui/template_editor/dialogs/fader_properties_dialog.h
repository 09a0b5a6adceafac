#pragma once
// "Properties Fader": name, grand-master and reverse flags, one or two channels with
// their offsets, and the output range. The channel-count buttons enable the offsets of
// that count and start the range over (0..255 or 0..65535); Minimum and Maximum show
// their typed value as a plain number when they lose the focus. OK writes the form
// into the fader through the rules of control_properties.h; a minimum above the
// maximum is refused with a message and the dialog stays open on the Minimum field.
//
// Thread: the user-interface thread. The fader and the prompt outlive the dialog.

#include <QDialog>

#include "common/prompt.h"
#include "show/fader_control.h"
#include "ui/template_editor/control_properties.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace j4::ui::template_editor {

class FaderPropertiesDialog final : public QDialog {
  public:
    FaderPropertiesDialog(show::FaderControl& fader, common::Prompt& prompt, QWidget* parent);

    // Whether the last OK changed the fader.
    bool changed() const { return changed_; }
    void accept() override;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* minimumField() const { return minimum_; }
    QLineEdit* maximumField() const { return maximum_; }
    QLineEdit* offsetField() const { return offset_; }
    QLineEdit* highOffsetField() const { return high_; }
    QLineEdit* lowOffsetField() const { return low_; }
    QRadioButton* oneChannelButton() const { return one_; }
    QRadioButton* twoChannelsButton() const { return two_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FaderForm form() const;
    void enableCount(bool two);
    // A channel-count button was chosen: its offsets enabled, the range started over.
    void chooseCount(bool two);

    show::FaderControl& fader_;
    common::Prompt& prompt_;
    bool changed_ = false;
    QLineEdit* name_;
    QCheckBox* grandMaster_;
    QCheckBox* reverse_;
    QRadioButton* one_;
    QRadioButton* two_;
    QLineEdit* offset_;
    QLineEdit* high_;
    QLineEdit* low_;
    QLineEdit* minimum_;
    QLineEdit* maximum_;
    QLabel* offsetLabel_;
    QLabel* highLabel_;
    QLabel* lowLabel_;
};

}  // namespace j4::ui::template_editor
