/*
 * Three modal dialogs that each collect one value and return it from run() as an optional, empty
 * when the user cancels. InsertEventDialog checks its entry inside accept() against the caller's
 * timeTaken predicate and keeps the accepted time in chosen_. The other two read their widgets
 * only after exec() returns Accepted. RecordKeysDialog converts between RecordKeys and one text
 * per key through fieldsFromAssignments and assignmentsFromFields, keeping fields_ in
 * recordKeyFields() order. TimecodeSettingsDialog splits the signed offset into a magnitude text
 * and an Add/Subtract choice, and reformats the text whenever the field loses focus.
 */
#include "ui/event_table/event_table_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/string_table.h"
#include "common/time_entry.h"
#include "ui/dialogs/dialog_kit.h"
#include "ui/event_table/timecode_offset.h"

namespace j4::ui::event_table {

// ---------------------------------------------------------------- Insert Event

InsertEventDialog::InsertEventDialog(std::function<bool(common::TimeValue)> timeTaken,
                                     common::Prompt& prompt, QWidget* parent)
    : QDialog(parent), timeTaken_(std::move(timeTaken)), prompt_(prompt) {
    time_ = new QLineEdit(QString::fromStdString(common::TimeValue{}.longText()), this);
    time_->setObjectName(QStringLiteral("1150"));
    auto* fields = new QFormLayout;
    fields->addRow(tr("&Time:"), time_);
    dialogs::layOutFieldDialog(this, tr("Insert Event"), tr("Enter the time of the new Event."),
                               fields);
    // Selecting the starting text lets the user's first keystroke replace it instead of adding to
    // it.
    time_->selectAll();
}

// chosen_ is only written by accept() after validation, so it is returned only when the dialog
// closed through that path.
std::optional<common::TimeValue> InsertEventDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosen_;
}

void InsertEventDialog::accept() {
    const auto entry = common::parseTimeEntry(dialogs::fieldText(time_));
    // A text that does not parse and a time already taken get the same refusal. An empty
    // timeTaken_ lets any parsable time through. Returning before QDialog::accept keeps the dialog
    // open.
    if (!entry || (timeTaken_ && timeTaken_(*entry))) {
        dialogs::refuseField(prompt_, common::MSG_EVENT_TIME_IN_USE, time_);
        return;
    }
    // Stored before QDialog::accept ends exec(), because run() reads chosen_ right after exec()
    // returns.
    chosen_ = *entry;
    QDialog::accept();
}

// ---------------------------------------------------------------- Record keys

RecordKeysDialog::RecordKeysDialog(const RecordKeys& keys, QWidget* parent) : QDialog(parent) {
    auto* grid = new QGridLayout;
    const std::span<const RecordKeyField> keyFields = recordKeyFields();
    const std::span<const int> rows = recordKeyRowStarts();
    const std::vector<std::string> texts = fieldsFromAssignments(keys);
    // Row r owns keys rows[r] up to rows[r + 1], so recordKeyRowStarts needs RECORD_KEY_ROWS + 1
    // entries. texts is indexed by the same i, so it must follow keyFields order.
    for (int r = 0; r < RECORD_KEY_ROWS; ++r) {
        for (int i = rows[r]; i < rows[r + 1]; ++i) {
            // Each key spans two grid columns, and row r starts r columns in, which is half a key
            // per row. For example, the second key of row 2 lands at column 1 * 2 + 2 = 4.
            const int column = (i - rows[r]) * 2 + r;  // each row shifted like a keyboard's
            auto* label = new QLabel(QString(QChar(keyFields[i].label)), this);
            label->setAlignment(Qt::AlignCenter);
            QLineEdit* field = dialogs::makeNumberField(7, this);
            field->setObjectName(QString::number(keyFields[i].fieldId));
            field->setText(QString::fromStdString(texts[i]));
            // Labels go on even grid rows and their fields on the odd row below.
            grid->addWidget(label, r * 2, column, 1, 2);
            grid->addWidget(field, r * 2 + 1, column, 1, 2);
            // The push order matches keyFields order, which keys() relies on to hand texts back in
            // the same order.
            fields_.push_back(field);
        }
    }
    useChar_ = new QCheckBox(tr("Use character as default comment when no cue is assigned."), this);
    useChar_->setObjectName(QStringLiteral("1100"));
    useChar_->setChecked(keys.useChar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(useChar_);
    layout->addWidget(dialogs::makeOkCancel(this));
    dialogs::finishDialog(this, tr("Record Key Assignments"));
}

RecordKeys RecordKeysDialog::keys() const {
    std::vector<std::string> texts;
    texts.reserve(fields_.size());
    for (const QLineEdit* f : fields_) texts.push_back(dialogs::fieldText(f));
    // The texts come in fields_ order, the reverse of the pairing the constructor made with
    // fieldsFromAssignments.
    return assignmentsFromFields(texts, useChar_->isChecked());
}

std::optional<RecordKeys> RecordKeysDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return keys();
}

// ---------------------------------------------------------------- Timecode settings

TimecodeSettingsDialog::TimecodeSettingsDialog(TimecodeSettings settings, QWidget* parent)
    : QDialog(parent) {
    auto* lost = new QGroupBox(tr("When Timecode is lost"), this);
    switchToInternal_ = new QRadioButton(
        tr("&Automatically switch to Internal Clock (recommended for Performances)."), lost);
    wait_ = new QRadioButton(
        tr("&Wait until Timecode is locked again (recommended for Show Design)."), lost);
    (settings.lostTimecodeSwitch ? switchToInternal_ : wait_)->setChecked(true);
    auto* lostLayout = new QVBoxLayout(lost);
    lostLayout->addWidget(switchToInternal_);
    lostLayout->addWidget(wait_);

    // offsetFields splits the signed offset into the text and the subtract flag. settings() joins
    // them again through offsetFromFields.
    const OffsetFields fields = offsetFields(settings.offset);
    auto* offset = new QGroupBox(tr("Timecode offset"), this);
    offset_ = new QLineEdit(QString::fromStdString(fields.magnitude), offset);
    offset_->setObjectName(QStringLiteral("1146"));
    // The filter lets eventFilter see the field's focus loss.
    offset_->installEventFilter(this);
    subtract_ = new QRadioButton(tr("&Subtract"), offset);
    add_ = new QRadioButton(tr("A&dd"), offset);
    (fields.subtract ? subtract_ : add_)->setChecked(true);
    auto* offsetLayout = new QHBoxLayout(offset);
    offsetLayout->addWidget(offset_);
    offsetLayout->addWidget(add_);
    offsetLayout->addWidget(subtract_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lost);
    layout->addWidget(offset);
    layout->addWidget(dialogs::makeOkCancel(this));
    dialogs::finishDialog(this, tr("Timecode Settings"));
}

bool TimecodeSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // On focus loss the text is rewritten through reformattedTime. The event is still passed on,
    // so the focus change itself goes ahead as usual.
    if (watched == offset_ && event->type() == QEvent::FocusOut)
        offset_->setText(QString::fromStdString(reformattedTime(dialogs::fieldText(offset_))));
    return QDialog::eventFilter(watched, event);
}

TimecodeSettings TimecodeSettingsDialog::settings() const {
    return {switchToInternal_->isChecked(),
            offsetFromFields(dialogs::fieldText(offset_), subtract_->isChecked())};
}

std::optional<TimecodeSettings> TimecodeSettingsDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return settings();
}

}  // namespace j4::ui::event_table
