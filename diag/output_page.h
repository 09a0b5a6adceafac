#pragma once
// The DMX Output page: a slider and a value field for one channel of universes 1-4,
// "All &Full" / "All &Off" for the selected universe. Every 100 ms the slider's level is
// taken into the frame; the frame goes to the driver once per interface frame
// (sendFrame(), called by the dialog when the driver signals a frame), so it leaves at
// the interface's own rate.
//
// Thread: the user-interface thread. The gestures' rules are in OutputState.

#include <QWidget>

#include "diag/diag_driver.h"
#include "diag/output_state.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace j4::diag {

class SpinButtons;

class OutputPage : public QWidget {
  public:
    OutputPage(DiagDriver& driver, QWidget* parent = nullptr);

    // The 100 ms timer's work: the slider's level into the value field when it differs.
    void tick();
    // Hands the whole frame to the driver.
    void sendFrame();

    const OutputState& state() const { return state_; }
    QSlider* slider() const { return slider_; }
    QLineEdit* valueEdit() const { return valueEdit_; }
    QLineEdit* channelEdit() const { return channelEdit_; }
    QComboBox* universeBox() const { return universe_; }
    SpinButtons* valueSpin() const { return valueSpin_; }
    SpinButtons* channelSpin() const { return channelSpin_; }
    QPushButton* allFullButton() const { return allFull_; }
    QPushButton* allOffButton() const { return allOff_; }
    QWidget* firstControl() const;

  private:
    void showValue();
    void valueTyped(const QString& text);

    DiagDriver& driver_;
    OutputState state_;
    QSlider* slider_;
    QLineEdit* valueEdit_;
    SpinButtons* valueSpin_;
    QComboBox* universe_;
    QLineEdit* channelEdit_;
    SpinButtons* channelSpin_;
    QPushButton* allFull_;
    QPushButton* allOff_;
    QTimer* timer_;
};

}  // namespace j4::diag
