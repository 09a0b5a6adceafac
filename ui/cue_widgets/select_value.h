#pragma once
// The value rules of the Cue Editor's select: one channel per bound Device set to one of
// the control's named values. Binding puts the first item's value on every Device whose
// value is none of the list's; the shown item is the one holding the common value.
// A control without items shows nothing and writes nothing.
//
// Plain C++, no toolkit; the user-interface thread.

#include <string>
#include <vector>

#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_widgets {

struct SelectChoice {
    uint8_t value = 0;
    std::string name;
};

class SelectValue {
  public:
    static constexpr int NONE = -1;

    SelectValue(int32_t channelOffset, std::vector<SelectChoice> items,
                std::vector<BoundDevice> devices, CueValues& cue);

    void bind();

    const std::vector<SelectChoice>& items() const { return items_; }
    // The item of the common value (the first item holding it), or NONE when the
    // Devices differ, none is bound or the list is empty.
    int current() const;
    // The current item's name, or empty.
    std::string text() const;
    // Item `index`'s value to every Device whose value differs; an index out of range
    // changes nothing.
    void choose(int index);

  private:
    int indexOf(uint8_t value) const;
    uint8_t valueOf(const BoundDevice& d) const { return cue_.value(d.base + offset_); }

    int32_t offset_;
    std::vector<SelectChoice> items_;
    std::vector<BoundDevice> devices_;
    CueValues& cue_;
};

}  // namespace j4::ui::cue_widgets
