#pragma once
// Drives the modal dialogs a flow opens with exec(): each step is meant for the dialog
// with a given title and runs on it while it is the active modal window (its own event
// loop calls it). A modal dialog with no step waiting for it is recorded as unexpected
// and rejected, so a flow that opens a dialog nobody expected fails the test instead
// of hanging it. Steps run in order; several may be meant for one dialog.
//
// Only the newest script alive drives dialogs; an older one waits until it is gone.
//
// Also the shared Qt application of the panel's dialog tests and the OK button.

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

namespace j4::panel::dialogs::testing {

class ModalScript {
  public:
    using Step = std::function<void(QDialog&)>;
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& on(const QString& title, Step step);
    // Titles of the modal dialogs that opened, in order.
    const QStringList& seen() const { return seen_; }
    const QStringList& unexpected() const { return unexpected_; }
    bool finished() const { return steps_.empty(); }

  private:
    void poll();

    QTimer timer_;
    std::deque<std::pair<QString, Step>> steps_;
    QStringList seen_;
    QStringList unexpected_;
    bool busy_ = false;
    ModalScript* previous_;
};

void clickOk(QDialog& dialog);

}  // namespace j4::panel::dialogs::testing
