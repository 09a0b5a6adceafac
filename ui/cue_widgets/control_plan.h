#pragma once
// What the Cue Editor's control area shows for a set of selected Devices: one widget per
// control of their Template, in the Template's order, at the control's layout rectangle
// (a mode control's pages hold the plans of their sub-controls), each with the values it
// needs copied out of the show. Devices of different Templates get no widgets, only the
// mixed-Templates flag. A control of a kind without a widget gets none.
//
// The plan is made under the engine lock (planControls reads Devices) and afterwards
// refers to nothing in the show but the Device pointers it binds, which are only
// compared, never followed.
//
// Plain C++, no toolkit; the user-interface thread.

#include <string>
#include <vector>

#include "show/control.h"
#include "ui/cue_widgets/fader_value.h"
#include "ui/cue_widgets/mode_value.h"
#include "ui/cue_widgets/position_value.h"
#include "ui/cue_widgets/select_value.h"

namespace j4::show {
class Device;
}

namespace j4::ui::cue_widgets {

struct ControlPlan {
    show::ControlKind kind = show::ControlKind::Fader;
    std::string name;
    show::LayoutRect rect;  // in the control area (a page's sub-control: in its page)
    int control = 0;        // index among the Device's top-level controls
    bool topLevel = true;   // only top-level position controls carry effect entries

    FaderSetup fader;
    int32_t selectOffset = 0;
    std::vector<SelectChoice> choices;
    bool modeActive = true;
    int32_t modeOffset = 0;
    std::vector<ModeTab> tabs;
    std::vector<std::vector<ControlPlan>> pages;  // one list per tab
    PositionSetup position;
};

struct AreaPlan {
    bool mixedTemplates = false;
    std::vector<BoundDevice> devices;  // control index 0; each widget sets its own
    std::vector<ControlPlan> controls;
    int extentWidth = 0;  // the largest right and bottom edge
    int extentHeight = 0;
};

// The plan for `devices` (the Devices selected in the tree, all of the show). Caller
// holds the engine lock.
AreaPlan planControls(const std::vector<const show::Device*>& devices);

// Sub-controls without a usable rectangle (zero or negative size) are placed side by
// side, `width` pixels apart, at the full `height`.
void placeUnplaced(std::vector<ControlPlan>& plans, int width, int height);

// The devices bound to one widget: `devices` with the widget's control index.
std::vector<BoundDevice> boundTo(const std::vector<BoundDevice>& devices, int control);

}  // namespace j4::ui::cue_widgets
