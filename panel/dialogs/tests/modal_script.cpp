/*
 * Drives a test's modal dialogs from a zero-interval timer, so poll runs from whichever event loop
 * is active, including the one inside a dialog's exec(). Each script makes itself the newest and
 * restores the one before it when destroyed, so only the newest script acts. poll matches the
 * active modal dialog's title against the first waiting step and runs that step, or records the
 * dialog as unexpected and rejects it.
 */
#include "panel/dialogs/tests/modal_script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/framework/tests/test_application.h"

namespace j4::panel::dialogs::testing {

namespace {
const auto* const app = ui::testing::addApplicationEnvironment();
constexpr const char* SEEN_PROPERTY = "modalScriptSeen";
ModalScript* newest = nullptr;
}  // namespace

ModalScript::ModalScript() : previous_(newest) {
    newest = this;
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalScript::~ModalScript() {
    newest = previous_;
}

ModalScript& ModalScript::on(const QString& title, Step step) {
    steps_.emplace_back(title, std::move(step));
    return *this;
}

void ModalScript::poll() {
    if (busy_ || newest != this) return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // The mark is stored on the dialog itself, so each dialog enters seen_ once even though poll
    // reaches it on every timer tick.
    if (!dialog->property(SEEN_PROPERTY).toBool()) {
        dialog->setProperty(SEEN_PROPERTY, true);
        seen_ << dialog->windowTitle();
    }
    if (steps_.empty() || steps_.front().first != dialog->windowTitle()) {
        unexpected_ << dialog->windowTitle();
        dialog->reject();
        return;
    }
    Step step = std::move(steps_.front().second);
    steps_.pop_front();
    // busy_ stops this timer from running a second step while a step is still processing events,
    // for example while a click opens a nested prompt.
    busy_ = true;
    step(*dialog);
    busy_ = false;
}

void clickOk(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

}  // namespace j4::panel::dialogs::testing
