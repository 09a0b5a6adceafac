#pragma once
// "Properties Position": name, two or four channels and the pan and tilt offsets of
// that count (the radio buttons enable them with their labels). Two channels keep the
// fine offsets as they were.
//
// Thread: the user-interface thread. The control outlives the dialog.

#include <QDialog>

#include "show/position_control.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace j4::ui::template_editor {

class PositionPropertiesDialog final : public QDialog {
  public:
    PositionPropertiesDialog(show::PositionControl& position, QWidget* parent);

    bool changed() const { return changed_; }
    void accept() override;

    QLineEdit* nameField() const { return name_; }
    QRadioButton* fourChannelsButton() const { return four_; }
    // 0 pan, 1 tilt (two channels); 2 pan coarse, 3 pan fine, 4 tilt coarse, 5 tilt fine.
    QLineEdit* offsetField(int index) const { return fields_[index]; }

  private:
    void enableCount(bool four);

    show::PositionControl& position_;
    bool changed_ = false;
    QLineEdit* name_;
    QRadioButton* two_;
    QRadioButton* four_;
    QLineEdit* fields_[6];
    QLabel* labels_[6];
};

}  // namespace j4::ui::template_editor
