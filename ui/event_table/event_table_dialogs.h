#pragma once
// The event table's dialogs: Insert Event (818), Record Key Assignments (129) and
// Timecode Settings (815). Each only answers; the table applies the answer through the
// console's edit path. Their rules are plain C++ (timecode_offset.h, record_keys.h,
// common/time_entry.h).
//
// Thread: the user-interface thread only.

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "common/prompt.h"
#include "common/time_value.h"
#include "ui/event_table/record_keys.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace j4::ui::event_table {

// "Insert Event": field 1150 starts at 00:00:00:00. OK needs a time entry that no Event
// of the list has (to the frame); otherwise message 538 and the dialog stays open.
class InsertEventDialog final : public QDialog {
  public:
    InsertEventDialog(std::function<bool(common::TimeValue)> timeTaken, common::Prompt& prompt,
                      QWidget* parent = nullptr);
    [[nodiscard]] std::optional<common::TimeValue> run();
    void accept() override;
    QLineEdit* timeField() const { return time_; }
    [[nodiscard]] common::TimeValue chosen() const { return chosen_; }

  private:
    std::function<bool(common::TimeValue)> timeTaken_;
    common::Prompt& prompt_;
    QLineEdit* time_;
    common::TimeValue chosen_;
};

// "Record Key Assignments": a number field per key in four rows as on the keyboard and
// the use-character option (check box 1100).
class RecordKeysDialog final : public QDialog {
  public:
    explicit RecordKeysDialog(const RecordKeys& keys, QWidget* parent = nullptr);
    [[nodiscard]] std::optional<RecordKeys> run();
    [[nodiscard]] RecordKeys keys() const;
    const std::vector<QLineEdit*>& fields() const { return fields_; }
    QCheckBox* useCharBox() const { return useChar_; }

  private:
    std::vector<QLineEdit*> fields_;
    QCheckBox* useChar_;
};

// "Timecode Settings": what to do when timecode is lost and the offset added to it.
struct TimecodeSettings {
    bool lostTimecodeSwitch = false;
    int32_t offset = 0;  // ms, negative subtracts

    bool operator==(const TimecodeSettings&) const = default;
};
class TimecodeSettingsDialog final : public QDialog {
  public:
    explicit TimecodeSettingsDialog(TimecodeSettings settings, QWidget* parent = nullptr);
    [[nodiscard]] std::optional<TimecodeSettings> run();
    [[nodiscard]] TimecodeSettings settings() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRadioButton* switchToInternal_;
    QRadioButton* wait_;
    QLineEdit* offset_;
    QRadioButton* subtract_;
    QRadioButton* add_;
};

}  // namespace j4::ui::event_table
