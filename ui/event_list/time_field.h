#pragma once
// The transport strip's time field: a line edit whose Tab, Enter and Escape belong to
// the strip. Tab and Enter (or Shift+Tab) hand the typed entry over through onCommit;
// Escape asks for the clock's time through onEscape. Either way the strip then gives the
// keyboard to the event table.
//
// Thread: the user-interface thread.

#include <QLineEdit>
#include <functional>

namespace j4::ui::event_list {

class TimeField final : public QLineEdit {
  public:
    explicit TimeField(QWidget* parent) : QLineEdit(parent) {}

    void setOnCommit(std::function<void()> f) { onCommit_ = std::move(f); }
    void setOnEscape(std::function<void()> f) { onEscape_ = std::move(f); }

  protected:
    // Tab is taken before the focus chain sees it.
    bool event(QEvent* event) override;

  private:
    std::function<void()> onCommit_;
    std::function<void()> onEscape_;
};

}  // namespace j4::ui::event_list
