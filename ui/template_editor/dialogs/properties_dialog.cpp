/*
 * Picks the property dialog by the control's kind, casts the control to that kind's class and runs
 * the dialog modally.
 */
#include "ui/template_editor/dialogs/properties_dialog.h"

#include "ui/template_editor/dialogs/fader_properties_dialog.h"
#include "ui/template_editor/dialogs/mode_properties_dialog.h"
#include "ui/template_editor/dialogs/position_properties_dialog.h"
#include "ui/template_editor/dialogs/select_properties_dialog.h"

namespace j4::ui::template_editor {

namespace {

// The dialog lives on the stack for the modal run; the result is true only when the user pressed
// OK and the dialog reports that this OK changed the control.
template <typename Dialog, typename... Args>
bool run(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    return dialog.exec() == QDialog::Accepted && dialog.changed();
}

}  // namespace

bool editProperties(show::Control& control, common::Prompt& prompt, QWidget* parent) {
    switch (control.kind()) {
        case show::ControlKind::Fader:
            return run<FaderPropertiesDialog>(static_cast<show::FaderControl&>(control), prompt,
                                              parent);
        case show::ControlKind::Select:
            return run<SelectPropertiesDialog>(static_cast<show::SelectControl&>(control), prompt,
                                               parent);
        case show::ControlKind::Position:
            // The position dialog takes no prompt, since its accept never shows a message.
            return run<PositionPropertiesDialog>(static_cast<show::PositionControl&>(control),
                                                 parent);
        case show::ControlKind::Mode:
            return run<ModePropertiesDialog>(static_cast<show::PagedModeControl&>(control), prompt,
                                             parent);
    }
    // Reached only for a kind outside the four cases; such a control opens no dialog and counts as
    // unchanged.
    return false;
}

}  // namespace j4::ui::template_editor
