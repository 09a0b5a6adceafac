/*
 * Builds the main window around one DiagDriver. The output, input and SMPTE pages share the driver
 * and sit on tabs. A red label below the tabs lists the driver functions that are currently
 * failing, and the About and Exit buttons sit at the bottom. The driver's failure and recovery
 * callbacks update failing_ and redraw the label. The driver's per-frame event wakes a socket
 * notifier on this thread, and the notifier makes the output page send its frame. The destructor
 * detaches the frame signal and the callbacks before the dialog's members go away.
 */
#include "diag/diag_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diag/diag_icon.h"
#include "diag/diag_texts.h"
#include "diag/input_page.h"
#include "diag/output_page.h"
#include "diag/smpte_page.h"
#include "driver/dmx_dll_signal.h"

namespace j4::diag {

DiagDialog::DiagDialog(DiagDriver& driver, QWidget* parent)
    : QDialog(parent),
      driver_(driver),
      tabs_(new QTabWidget(this)),
      failures_(new QLabel(this)),
      about_(new QPushButton(tr(TEXT_ABOUT_ITEM), this)) {
    setWindowTitle(tr(TEXT_TITLE));
    setWindowIcon(diagIcon());
    // Both callbacks capture this, so the destructor must clear them. A function that fails again
    // simply overwrites its earlier result in the map.
    driver_.setFailureListener(
        [this](const std::string& function, int32_t result) {
            failing_[function] = result;
            showFailures();
        },
        [this](const std::string& function) {
            failing_.erase(function);
            showFailures();
        });

    // Created in this order on purpose: the input page starts the timecode reader and
    // the SMPTE page then sets the write rate, as the driver expects them.
    output_ = new OutputPage(driver_, tabs_);
    input_ = new InputPage(driver_, tabs_);
    smpte_ = new SmptePage(driver_, tabs_);
    tabs_->addTab(output_, tr(TAB_OUTPUT));
    tabs_->addTab(input_, tr(TAB_INPUT));
    tabs_->addTab(smpte_, tr(TAB_SMPTE));
    // Switching tabs moves keyboard focus to the first control of the page now shown.
    connect(tabs_, &QTabWidget::currentChanged, this, &DiagDialog::showPage);

    failures_->setStyleSheet("color: #b00000");
    failures_->setWordWrap(true);
    failures_->hide();
    auto* exit = new QPushButton(tr(TEXT_EXIT), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // No window manager offers a program its system menu here, so the About item is a
    // button beside Exit.
    connect(about_, &QPushButton::clicked, this, [this] { showAbout(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(about_);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(failures_);
    layout->addLayout(buttons);
    resize(420, 380);

    // The frame signal is registered only when the event could be created. Its result is ignored
    // here, but a failed registration still reaches the failure label through the driver's
    // reporting.
    if (frame_.valid()) {
        frameNotifier_ = new QSocketNotifier(frame_.fd(), QSocketNotifier::Read, this);
        connect(frameNotifier_, &QSocketNotifier::activated, this, &DiagDialog::frameSignalled);
        (void)driver_.registerFrameSignal(driver::eventSignal(frame_));
    }
    // The first tab is showing at this point, so focus starts on the output page's first control.
    showPage(0);
}

DiagDialog::~DiagDialog() {
    // The event dies with the dialog: the driver must not signal it afterwards.
    driver_.unregisterFrameSignal();
    // This runs after unregistering, and both listeners capture this, so the driver can no longer
    // call into a destroyed dialog.
    driver_.setFailureListener({}, {});
}

void DiagDialog::frameSignalled() {
    // tryAcquire consumes the pending signal. A wakeup without a signal sends nothing.
    if (frame_.tryAcquire()) output_->sendFrame();
}

void DiagDialog::showPage(int index) {
    // The order of this array matches the order of the addTab calls. An index outside 0 to 2, such
    // as -1 when no tab is current, changes no focus.
    QWidget* first[] = {output_->firstControl(), input_->firstControl(), smpte_->firstControl()};
    if (index >= 0 && index < 3) first[index]->setFocus();
}

void DiagDialog::showFailures() {
    QStringList lines;
    // std::map keeps the names sorted, so "DMXDllGetTime failed (result -1)." is listed above a
    // line for DMXDllSetMode.
    for (const auto& [function, result] : failing_)
        lines << tr("%1 failed (result %2).").arg(QString::fromStdString(function)).arg(result);
    failures_->setText(lines.join('\n'));
    // The label is hidden while nothing fails, so it takes no space under the tabs.
    failures_->setVisible(!lines.isEmpty());
}

void showAbout(QWidget* parent) {
    // The box lives on the stack. Its child widgets are parented to it, so they are deleted with
    // it once exec returns.
    QDialog box(parent);
    box.setWindowTitle(QObject::tr(TEXT_ABOUT_CAPTION));
    auto* icon = new QLabel(&box);
    icon->setPixmap(diagIcon().pixmap(32, 32));
    auto* text = new QLabel(QObject::tr(TEXT_ABOUT_VERSION), &box);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(ok, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(ok);
    box.exec();
}

}  // namespace j4::diag
