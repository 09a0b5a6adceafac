#pragma once
// The DMX Input page: the base channel of the 48 input channels the driver reports
// and the levels of the first 24 of them, read every 100 ms. Opening it puts the
// driver's clock into Timecode mode and starts it, so the SMPTE page reads from the
// start.
//
// Thread: the user-interface thread.

#include <QWidget>
#include <array>
#include <cstdint>

#include "diag/diag_driver.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace j4::diag {

class SpinButtons;

class InputPage : public QWidget {
  public:
    InputPage(DiagDriver& driver, QWidget* parent = nullptr);

    // The 100 ms timer's work: the input levels read and shown.
    void tick();

    int base() const { return base_; }
    QLineEdit* baseEdit() const { return baseEdit_; }
    SpinButtons* baseSpin() const { return baseSpin_; }
    QLabel* levelsText() const { return levels_; }
    QWidget* firstControl() const;

  private:
    void applyBase(const QString& text);

    DiagDriver& driver_;
    std::array<uint8_t, DMX_DLL_INPUT_CHANNELS> input_{};
    std::array<uint32_t, 2> masks_{};
    int base_ = 1;
    QLineEdit* baseEdit_;
    SpinButtons* baseSpin_;
    QLabel* levels_;
    QTimer* timer_;
};

}  // namespace j4::diag
