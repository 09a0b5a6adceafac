#pragma once
// The value rules of the Cue Editor's paged mode control: which page's sub-controls are
// shown and what choosing a page writes. An active mode control writes the page's mode
// value to every bound Device's mode channel; a monitoring one only follows the value
// (the page whose range holds it) and writes nothing.
//
// Plain C++, no toolkit; the user-interface thread.

#include <string>
#include <vector>

#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_widgets {

struct ModeTab {
    uint8_t modeValue = 0;
    uint8_t rangeLow = 0;
    uint8_t rangeHigh = 0;
    std::string text;
};

class ModeValue {
  public:
    static constexpr int NONE = -1;

    ModeValue(bool active, int32_t channelOffset, std::vector<ModeTab> tabs,
              std::vector<BoundDevice> devices, CueValues& cue);

    bool active() const { return active_; }
    const std::vector<ModeTab>& tabs() const { return tabs_; }
    // The page the first bound Device's mode value selects: active, the first page whose
    // mode value equals it (the first page when none does); monitoring, the first page
    // whose range holds it (NONE when none does). NONE without pages or Devices.
    int page() const;
    // Active: writes the page's mode value to every Device whose value differs. A
    // monitoring control, or an index out of range, changes nothing. True when the page
    // is now shown.
    bool choose(int index);

  private:
    std::vector<ModeTab> tabs_;
    std::vector<BoundDevice> devices_;
    CueValues& cue_;
    bool active_;
    int32_t offset_;
};

}  // namespace j4::ui::cue_widgets
