#pragma once
// The up-down buttons beside a number field: each press is one step up (+1) or down
// (-1); the field's page decides what a step does (clamp or wrap).
//
// Thread: the user-interface thread.

#include <QWidget>
#include <functional>

class QToolButton;

namespace j4::diag {

class SpinButtons : public QWidget {
  public:
    explicit SpinButtons(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // `step` is called with +1 or -1 for each press.
    void onStep(std::function<void(int)> step) { step_ = std::move(step); }

  private:
    std::function<void(int)> step_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace j4::diag
