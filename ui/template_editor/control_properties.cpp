/*
 * Moves fader, select and position settings between a control and the text form of its property
 * dialog. Each control kind has a pair: a function that fills the form with the control's values
 * as number texts, and an apply function that converts the texts, refuses a fader range or a
 * select value that does not fit, compares the outcome with the control, and then writes every
 * field through the control's setters. Fader dialogs also use chooseChannels and settledValueText
 * while the form is being edited.
 */
#include "ui/template_editor/control_properties.h"

#include "common/string_table.h"

namespace j4::ui::template_editor {

namespace {

// Two channels carry a 16-bit value and one channel an 8-bit value.
DmxScale scaleFor(bool twoChannels) {
    return twoChannels ? DmxScale::Bits16 : DmxScale::Bits8;
}

}  // namespace

// --- fader ---

FaderForm faderForm(const show::FaderControl& fader) {
    // Both the one-channel offset and the two-channel low offset start from the same channel
    // offset, so switching the radio buttons shows a sensible value in either layout.
    FaderForm f;
    f.name = fader.name();
    f.grandMaster = fader.grandMasterControlled();
    f.reverse = fader.reverse();
    f.twoChannels = fader.twoChannels();
    f.offset = numberText(fader.channelOffset());
    f.highOffset = numberText(fader.highChannelOffset());
    f.lowOffset = numberText(fader.channelOffset());
    f.minimum = numberText(fader.minimum());
    f.maximum = numberText(fader.maximum());
    return f;
}

// Only a real change of channel count resets the range, so re-selecting the current choice keeps
// what the user typed.
void chooseChannels(FaderForm& form, bool twoChannels) {
    if (form.twoChannels == twoChannels) return;
    form.twoChannels = twoChannels;
    form.minimum = numberText(0);
    form.maximum = numberText(fullScale(scaleFor(twoChannels)));
}

// Shows the user the value that applying would store, on the scale of the current channel count.
std::string settledValueText(const std::string& text, bool twoChannels) {
    return numberText(convertDmxValue(text, scaleFor(twoChannels)).value);
}

Applied applyFader(const FaderForm& form, show::FaderControl& fader) {
    const DmxScale scale = scaleFor(form.twoChannels);
    // Both ends are converted on the form's scale before the order is checked, so the comparison
    // is between stored values.
    const int32_t minimum = convertDmxValue(form.minimum, scale).value;
    const int32_t maximum = convertDmxValue(form.maximum, scale).value;
    if (minimum > maximum) return {MSG_FADER_RANGE_INVERTED, false};
    // One channel stores the single offset as the channel offset and keeps the fader's existing
    // high offset, so it survives a switch to one channel and back.
    const int32_t offset = parseOffset(form.twoChannels ? form.lowOffset : form.offset);
    const int32_t high =
        form.twoChannels ? parseOffset(form.highOffset) : fader.highChannelOffset();

    // The comparison is made before any setter runs, since afterwards the control would always
    // equal the form.
    const bool changed = form.name != fader.name() || form.twoChannels != fader.twoChannels() ||
                         offset != fader.channelOffset() || high != fader.highChannelOffset() ||
                         minimum != fader.minimum() || maximum != fader.maximum() ||
                         form.reverse != fader.reverse() ||
                         form.grandMaster != fader.grandMasterControlled();
    fader.setName(form.name);
    fader.setTwoChannels(form.twoChannels);
    // Offsets are at most 511 and the range was checked: the setters cannot refuse.
    (void)fader.setChannelOffset(offset);
    (void)fader.setHighChannelOffset(high);
    (void)fader.setRange(minimum, maximum);
    fader.setReverse(form.reverse);
    fader.setGrandMasterControlled(form.grandMaster);
    return {0, changed};
}

// --- select ---

SelectForm selectForm(const show::SelectControl& select) {
    SelectForm f;
    f.name = select.name();
    f.offset = numberText(select.channelOffset());
    for (const auto& item : select.items())
        f.rows.push_back({numberText(item.value), item.description});
    return f;
}

Applied applySelect(const SelectForm& form, show::SelectControl& select) {
    std::vector<show::SelectItem> items;
    for (const SelectRow& row : form.rows) {
        // Fully empty rows are blank lines in the table; a row with only a description still needs
        // a value.
        if (row.value.empty() && row.description.empty()) continue;
        const DmxValue v = convertDmxValue(row.value, DmxScale::Bits8);
        if (v.error) return {common::MSG_SELECT_VALUE_INVALID, false};
        items.push_back({static_cast<uint8_t>(v.value), row.description});
    }
    const int32_t offset = parseOffset(form.offset);
    // Items compare in order, so reordering rows counts as a change.
    const bool changed =
        form.name != select.name() || offset != select.channelOffset() || items != select.items();
    select.setName(form.name);
    (void)select.setChannelOffset(offset);
    select.setItems(std::move(items));
    return {0, changed};
}

// --- position ---

PositionForm positionForm(const show::PositionControl& position) {
    PositionForm f;
    f.name = position.name();
    f.fourChannels = position.fourChannels();
    f.pan = numberText(position.panOffset());
    // The coarse fields start equal to the two-channel fields, so either layout of the dialog
    // opens with the current offsets.
    f.panCoarse = f.pan;
    f.tilt = numberText(position.tiltOffset());
    f.tiltCoarse = f.tilt;
    f.panFine = numberText(position.panFineOffset());
    f.tiltFine = numberText(position.tiltFineOffset());
    return f;
}

Applied applyPosition(const PositionForm& form, show::PositionControl& position) {
    int32_t pan, panFine, tilt, tiltFine;
    if (form.fourChannels) {
        pan = parseOffset(form.panCoarse);
        panFine = parseOffset(form.panFine);
        tilt = parseOffset(form.tiltCoarse);
        tiltFine = parseOffset(form.tiltFine);
    } else {
        pan = parseOffset(form.pan);
        tilt = parseOffset(form.tilt);
        panFine = position.panFineOffset();
        tiltFine = position.tiltFineOffset();
    }
    const bool changed = form.name != position.name() ||
                         form.fourChannels != position.fourChannels() ||
                         pan != position.panOffset() || panFine != position.panFineOffset() ||
                         tilt != position.tiltOffset() || tiltFine != position.tiltFineOffset();
    position.setName(form.name);
    position.setFourChannels(form.fourChannels);
    (void)position.setOffsets(pan, panFine, tilt, tiltFine);
    return {0, changed};
}

}  // namespace j4::ui::template_editor
