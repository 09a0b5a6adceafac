/*
 * Builds the fader dialog from the FaderForm read off the fader, keeps the enabled offset fields
 * in step with the channel-count buttons, and writes the typed form back only on OK. The
 * constructor fills every field before connecting the radio buttons, so checking the first button
 * does not run chooseCount and reset the loaded range. Choosing a count reads the current form and
 * passes it to chooseChannels, which gives new Minimum and Maximum texts. The event filter
 * rewrites those two fields through settledValueText when they lose focus, and accept passes the
 * form to applyFader, then either warns or records whether the fader changed.
 */
#include "ui/template_editor/dialogs/fader_properties_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::template_editor {

namespace {
// Passed to makeNumberField for the single, high and low offset fields.
constexpr int OFFSET_DIGITS = 4;
}

FaderPropertiesDialog::FaderPropertiesDialog(show::FaderControl& fader, common::Prompt& prompt,
                                             QWidget* parent)
    : QDialog(parent),
      fader_(fader),
      prompt_(prompt),
      name_(new QLineEdit(this)),
      grandMaster_(new QCheckBox(tr("&Grand Master Controlled"), this)),
      reverse_(new QCheckBox(tr("&Reverse Fader"), this)),
      one_(new QRadioButton(tr("&1 DMX Channel"), this)),
      two_(new QRadioButton(tr("&2 DMX Channels"), this)),
      offset_(dialogs::makeNumberField(OFFSET_DIGITS, this)),
      high_(dialogs::makeNumberField(OFFSET_DIGITS, this)),
      low_(dialogs::makeNumberField(OFFSET_DIGITS, this)),
      minimum_(new QLineEdit(this)),
      maximum_(new QLineEdit(this)),
      offsetLabel_(new QLabel(tr("&DMX Channel Offset: (from Base Address)"), this)),
      highLabel_(new QLabel(tr("&High DMX Channel Offset: (from Base Address)"), this)),
      lowLabel_(new QLabel(tr("&Low DMX Channel Offset:"), this)) {
    const FaderForm f = faderForm(fader);
    name_->setText(QString::fromStdString(f.name));
    name_->selectAll();
    grandMaster_->setChecked(f.grandMaster);
    reverse_->setChecked(f.reverse);
    (f.twoChannels ? two_ : one_)->setChecked(true);
    offset_->setText(QString::fromStdString(f.offset));
    high_->setText(QString::fromStdString(f.highOffset));
    low_->setText(QString::fromStdString(f.lowOffset));
    minimum_->setText(QString::fromStdString(f.minimum));
    maximum_->setText(QString::fromStdString(f.maximum));
    for (QLineEdit* field : {minimum_, maximum_}) {
        // Wide enough for ten zero digits in the dialog's font; the filter installed next lets
        // eventFilter settle each field's text when it loses focus.
        field->setMaximumWidth(fontMetrics().horizontalAdvance(QString(10, '0')));
        field->installEventFilter(this);
    }
    offsetLabel_->setBuddy(offset_);
    highLabel_->setBuddy(high_);
    lowLabel_->setBuddy(low_);

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), name_);
    form->addRow(grandMaster_);
    form->addRow(reverse_);
    form->addRow(one_);
    form->addRow(offsetLabel_, offset_);
    form->addRow(two_);
    form->addRow(highLabel_, high_);
    form->addRow(lowLabel_, low_);
    form->addRow(tr("M&inimum DMX Value:"), minimum_);
    form->addRow(tr("M&aximum DMX Value:"), maximum_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(dialogs::makeOkCancel(this));
    dialogs::finishDialog(this, tr("Properties Fader"));

    // Sets the enabled fields for the loaded count directly, because the toggled connections below
    // are made after the button was checked and so never ran for it.
    enableCount(f.twoChannels);
    // A radio button emits toggled both when it is checked and when it is unchecked, so acting
    // only on `on` runs chooseCount once per switch.
    connect(one_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) chooseCount(false);
    });
    connect(two_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) chooseCount(true);
    });
}

void FaderPropertiesDialog::enableCount(bool two) {
    // Exactly one set is enabled: the single offset and its label for one channel, the high and
    // low offsets with their labels for two.
    offset_->setEnabled(!two);
    offsetLabel_->setEnabled(!two);
    for (QWidget* w : std::initializer_list<QWidget*>{high_, low_, highLabel_, lowLabel_})
        w->setEnabled(two);
}

void FaderPropertiesDialog::chooseCount(bool two) {
    enableCount(two);
    // form() already reports the newly checked count; flipping twoChannels back makes
    // chooseChannels start from the range's old count, so switching from one channel to two hands
    // it twoChannels false and two true.
    FaderForm f = form();
    f.twoChannels = !two;  // the count the range was typed for
    chooseChannels(f, two);
    minimum_->setText(QString::fromStdString(f.minimum));
    maximum_->setText(QString::fromStdString(f.maximum));
}

FaderForm FaderPropertiesDialog::form() const {
    FaderForm f;
    f.name = dialogs::fieldText(name_);
    f.grandMaster = grandMaster_->isChecked();
    f.reverse = reverse_->isChecked();
    f.twoChannels = two_->isChecked();
    f.offset = dialogs::fieldText(offset_);
    f.highOffset = dialogs::fieldText(high_);
    f.lowOffset = dialogs::fieldText(low_);
    f.minimum = dialogs::fieldText(minimum_);
    f.maximum = dialogs::fieldText(maximum_);
    return f;
}

bool FaderPropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only focus loss from Minimum or Maximum is handled, and the event is still passed to QDialog
    // so the field loses focus normally.
    if (event->type() == QEvent::FocusOut && (watched == minimum_ || watched == maximum_)) {
        auto* field = static_cast<QLineEdit*>(watched);
        // The text is replaced by what settledValueText gives for the typed text and the channel
        // count checked right now.
        field->setText(
            QString::fromStdString(settledValueText(dialogs::fieldText(field), two_->isChecked())));
    }
    return QDialog::eventFilter(watched, event);
}

void FaderPropertiesDialog::accept() {
    // On a refusal accept returns without closing and leaves changed_ as it was, then shows the
    // inverted-range warning and puts the caret in Minimum with its text selected.
    const Applied applied = applyFader(form(), fader_);
    if (applied.refusal) {
        (void)prompt_.ask(std::string(FADER_RANGE_INVERTED_TEXT), common::STR_APP_CAPTION,
                          common::PromptButtons::Ok, common::PromptIcon::Warning);
        minimum_->setFocus(Qt::OtherFocusReason);
        minimum_->selectAll();
        return;
    }
    changed_ = applied.changed;
    QDialog::accept();
}

}  // namespace j4::ui::template_editor
