#pragma once
// "Select Sequence to Save to" / "Select Sequence to Clear": a small dialog that only
// explains the keys and waits for F1..F12, plain or with Shift, Ctrl or Alt
// (sequence_keys.h). A function key closes it with that place; Escape cancels. Alt
// combinations and F10 arrive as ordinary key events with the Alt modifier in Qt, so
// they need no handling of their own.
//
// Thread: the window thread only.

#include <QDialog>
#include <optional>

#include "panel/dialogs/sequence_keys.h"

namespace j4::panel::dialogs {

class SequenceKeyDialog final : public QDialog {
  public:
    SequenceKeyDialog(const QString& title, QWidget* parent);

    // The place the key picked; nothing until a function key was pressed.
    std::optional<SequencePlace> place() const { return place_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::optional<SequencePlace> place_;
};

}  // namespace j4::panel::dialogs
