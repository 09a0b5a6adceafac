#pragma once
// The SMPTE page: the clock as the driver reports it every 33 ms, "Read" (follow the
// timecode arriving at the interface) and "Write" (the interface generates timecode at
// the rate of the checked "Write Mode" button, from 0).
//
// Thread: the user-interface thread.

#include <QWidget>
#include <array>

#include "diag/diag_driver.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace j4::diag {

class SmptePage : public QWidget {
  public:
    SmptePage(DiagDriver& driver, QWidget* parent = nullptr);

    // The 33 ms timer's work: the clock read and shown.
    void tick();
    void read();
    void write();

    QLabel* timeText() const { return time_; }
    QPushButton* readButton() const { return read_; }
    QPushButton* writeButton() const { return write_; }
    // "30 fps", "DF", "25 fps", "24 fps".
    QRadioButton* rateButton(int index) const { return rates_[static_cast<size_t>(index)]; }
    QWidget* firstControl() const;

  private:
    int checkedRate() const;

    DiagDriver& driver_;
    QLabel* time_;
    QPushButton* read_;
    QPushButton* write_;
    std::array<QRadioButton*, 4> rates_{};
    QTimer* timer_;
};

}  // namespace j4::diag
