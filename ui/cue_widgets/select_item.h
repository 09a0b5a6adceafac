#pragma once
// The Cue Editor's select: the control's name over a box showing the current item's name
// (empty when the Devices differ or the list is empty); a press opens the drop-down list
// of the control's named values, and choosing one writes it.
//
// Thread: the user-interface thread.

#include <string>

#include "ui/cue_widgets/select_value.h"
#include "ui/cue_widgets/value_item.h"

namespace j4::ui::cue_widgets {

class SelectItem final : public ValueItem {
  public:
    static constexpr int ROW_HEIGHT = 16;

    SelectItem(const QRect& rect, ItemHost& host, std::string name, SelectValue value);

    const std::string& name() const { return name_; }
    SelectValue& value() { return value_; }
    void choose(int index);

    void paint(QPainter& p, bool focused) const override;
    void press(QPoint at) override;
    bool key(int qtKey, bool autoRepeat) override;

  private:
    QRect box() const;
    void openList();

    std::string name_;
    SelectValue value_;
};

}  // namespace j4::ui::cue_widgets
