#pragma once
// The console's message boxes with windows: the prompt service shown as a modal
// QMessageBox over the window that owns it, with the caption, icon and buttons the
// request names. The default button is the one that changes nothing, so an Enter
// pressed by accident in front of an audience never discards a show.
//
// Thread: the user-interface thread only (as every prompt).

#include <QMessageBox>

#include "common/prompt.h"

class QWidget;

namespace j4::ui {

// The dialog's buttons, the one Enter picks and the icon for a request.
QMessageBox::StandardButtons messageBoxButtons(common::PromptButtons buttons);
QMessageBox::StandardButton messageBoxDefault(common::PromptButtons buttons);
QMessageBox::Icon messageBoxIcon(common::PromptIcon icon);
// The answer a closed dialog gives; the safe answer for a dialog closed otherwise.
common::PromptAnswer promptAnswer(common::PromptButtons buttons, int clicked);

class MessageBoxPrompt final : public common::Prompt {
  public:
    // `parent` (may be null) centres the boxes over it and keeps them on top of it.
    explicit MessageBoxPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

  protected:
    common::PromptAnswer show(const common::PromptRequest& request) override;

  private:
    QWidget* parent_;
};

}  // namespace j4::ui
