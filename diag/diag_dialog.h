#pragma once
// The main dialog of the diagnostic program, "J4 Diagnostic": the DMX Output, DMX Input
// and SMPTE pages on tabs (all three live at once, their timers running whether shown
// or not), "&About J4 Diagnostic..." and "Exit". Driver calls that fail are listed
// under the tabs until they succeed again.
//
// The dialog registers a frame signal with the driver; each interface frame the driver
// signals an event whose descriptor this thread watches, and the output page sends its
// frame. So no thread of ours calls the driver but the user-interface thread.
//
// Thread: the user-interface thread. The driver must outlive the dialog.

#include <QDialog>
#include <QStringList>
#include <map>
#include <string>

#include "diag/diag_driver.h"
#include "platform/event.h"

class QLabel;
class QPushButton;
class QSocketNotifier;
class QTabWidget;

namespace j4::diag {

class InputPage;
class OutputPage;
class SmptePage;

class DiagDialog : public QDialog {
  public:
    explicit DiagDialog(DiagDriver& driver, QWidget* parent = nullptr);
    ~DiagDialog() override;

    OutputPage* outputPage() const { return output_; }
    InputPage* inputPage() const { return input_; }
    SmptePage* smptePage() const { return smpte_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* failureText() const { return failures_; }
    QPushButton* aboutButton() const { return about_; }

    // Sends the output frame when the driver has signalled a frame since the last call.
    void frameSignalled();

  private:
    void showPage(int index);
    void showFailures();

    DiagDriver& driver_;
    platform::Event frame_;
    QSocketNotifier* frameNotifier_ = nullptr;
    QTabWidget* tabs_;
    OutputPage* output_;
    InputPage* input_;
    SmptePage* smpte_;
    QLabel* failures_;
    QPushButton* about_;
    std::map<std::string, int32_t> failing_;
};

// The About box: "About J4 Diagnostic", "J4 Diagnostic v1.0 a0", OK.
void showAbout(QWidget* parent);

}  // namespace j4::diag
