#pragma once
// Makes the item for one planned control, bound to the control in every Device of
// `devices` and to the Cue, at the plan's rectangle moved by `origin`. Faders and selects
// are bound at once (values outside their range or list are put right).
//
// Thread: the user-interface thread.

#include <memory>
#include <vector>

#include "ui/cue_widgets/control_plan.h"
#include "ui/cue_widgets/value_item.h"

namespace j4::ui::cue_widgets {

std::unique_ptr<ValueItem> makeItem(const ControlPlan& plan, QPoint origin,
                                    const std::vector<BoundDevice>& devices, CueValues& cue,
                                    ItemHost& host);

}  // namespace j4::ui::cue_widgets
