#pragma once
// What the fader, select and position property dialogs show and what their OK does,
// without a toolkit: a form of texts and flags filled from a control, and the rule that
// checks the form and writes it back into the control. Applying answers whether
// anything differs from before (name, every field, the select items), or the message
// that refuses the form (the dialog then stays open).
//
// Thread: the user-interface thread (the controls are the Template Editor's own
// copies).

#include <string>
#include <vector>

#include "show/fader_control.h"
#include "show/position_control.h"
#include "show/select_control.h"
#include "ui/template_editor/dmx_value.h"

namespace j4::ui::template_editor {

struct Applied {
    int refusal = 0;  // a message number: the form stays as it is; 0: applied
    bool changed = false;
};

// The fader dialog refuses a range whose minimum lies above its maximum, so such a
// fader can never be saved.
inline constexpr int MSG_FADER_RANGE_INVERTED = 10002;
inline constexpr const char* FADER_RANGE_INVERTED_TEXT =
    "The Minimum DMX Value must not be greater than the Maximum DMX Value.";

struct FaderForm {
    std::string name;
    bool grandMaster = true;
    bool reverse = false;
    bool twoChannels = false;
    std::string offset;      // one channel
    std::string highOffset;  // two channels: the high byte
    std::string lowOffset;   // two channels: the low byte
    std::string minimum;
    std::string maximum;
};

FaderForm faderForm(const show::FaderControl& fader);
// The channel-count radio buttons: the range starts over at 0..255 or 0..65535.
void chooseChannels(FaderForm& form, bool twoChannels);
// A Minimum or Maximum field losing the focus: its text converted and written back.
std::string settledValueText(const std::string& text, bool twoChannels);
Applied applyFader(const FaderForm& form, show::FaderControl& fader);

struct SelectRow {
    std::string value;
    std::string description;
};

struct SelectForm {
    std::string name;
    std::string offset;
    std::vector<SelectRow> rows;
};

SelectForm selectForm(const show::SelectControl& select);
// Rows with both cells empty are skipped; a value that does not convert cleanly on the
// 8-bit scale refuses the form with message 508.
Applied applySelect(const SelectForm& form, show::SelectControl& select);

struct PositionForm {
    std::string name;
    bool fourChannels = false;
    std::string pan, tilt;           // two channels
    std::string panCoarse, panFine;  // four channels
    std::string tiltCoarse, tiltFine;
};

PositionForm positionForm(const show::PositionControl& position);
// Two channels take pan and tilt and keep the fine offsets; four take all four.
Applied applyPosition(const PositionForm& form, show::PositionControl& position);

}  // namespace j4::ui::template_editor
