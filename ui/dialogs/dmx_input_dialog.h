#pragma once
// "DMX Input Settings": the input start address and the six input-function flags. Beside
// each function's check box a caption shows the input channels it uses, and follows the
// address field as it is typed in; the field is kept within 1..512 while it is edited
// (input_channels.h). "Activate All" checks the six boxes, "Deactivate All" clears them.
// OK with an address outside 1..512 (an emptied field) shows message 537 and the dialog
// stays open. Cancel changes nothing.
//
// Flag bits the dialog does not know are kept as they came, so a show from a newer
// console keeps them.
//
// The dialog only answers: the caller sets a changed address, then changed flags,
// through the console's edit layer (each marks the show changed). The prompt service
// must outlive the dialog.
//
// Thread: the user-interface thread only.

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "common/prompt.h"
#include "ui/dialogs/input_channels.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace j4::ui::dialogs {

struct DmxInputSettings {
    int base = INPUT_BASE_MIN;
    int32_t flags = 0;

    bool operator==(const DmxInputSettings&) const = default;
};

class DmxInputDialog final : public QDialog {
  public:
    DmxInputDialog(DmxInputSettings current, common::Prompt& prompt, QWidget* parent = nullptr);

    // Runs the dialog modally: the settings on OK, nothing on Cancel.
    [[nodiscard]] std::optional<DmxInputSettings> run();

    // The settings accepted by the last OK (the opening settings before).
    const DmxInputSettings& settings() const { return settings_; }
    QLineEdit* baseField() const { return field_; }
    QCheckBox* functionBox(int index) const { return boxes_.at(index); }
    QLabel* channelsCaption(int index) const { return captions_.at(index); }
    QPushButton* activateAllButton() const { return activateAll_; }
    QPushButton* deactivateAllButton() const { return deactivateAll_; }

    void accept() override;

  private:
    void fieldChanged(const QString& text);
    void checkAll(bool checked);

    common::Prompt& prompt_;
    DmxInputSettings settings_;
    QLineEdit* field_;
    std::array<QCheckBox*, INPUT_FUNCTION_COUNT> boxes_{};
    std::array<QLabel*, INPUT_FUNCTION_COUNT> captions_{};
    QPushButton* activateAll_;
    QPushButton* deactivateAll_;
};

}  // namespace j4::ui::dialogs
