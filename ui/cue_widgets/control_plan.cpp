/*
 * Builds the Cue Editor's control-area plan. planControls first requires every Device to match the
 * first one's identity and control count, and records each Device with its base address. It then
 * turns each of the first Device's top-level controls into a ControlPlan through planOne, which
 * copies the values that kind needs. For a mode control, planOne calls planList on each page;
 * planList plans the sub-controls and gives default slots to those without a usable rectangle.
 */
#include "ui/cue_widgets/control_plan.h"

#include <algorithm>

#include "show/device.h"
#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"

namespace j4::ui::cue_widgets {

namespace {

// Default slot for a sub-control without a usable rectangle: 48 pixels apart and 200 high.
constexpr int UNPLACED_WIDTH = 48;
constexpr int UNPLACED_HEIGHT = 200;

// Declared ahead because planOne and planList call each other for mode pages.
bool planOne(const show::Control& c, int index, bool topLevel, ControlPlan& out);

std::vector<ControlPlan> planList(const show::ControlList& controls, int index) {
    std::vector<ControlPlan> plans;
    for (const auto& c : controls) {
        ControlPlan p;
        // Sub-controls carry the enclosing top-level control's index with topLevel false, and any
        // control planOne rejects is left out.
        if (planOne(*c, index, false, p)) plans.push_back(std::move(p));
    }
    // Placing runs after rejected controls are dropped, so slots are packed only among the kept
    // ones.
    placeUnplaced(plans, UNPLACED_WIDTH, UNPLACED_HEIGHT);
    return plans;
}

bool planOne(const show::Control& c, int index, bool topLevel, ControlPlan& p) {
    p.kind = c.kind();
    p.name = c.name();
    p.rect = c.layout();
    p.control = index;
    p.topLevel = topLevel;
    switch (c.kind()) {
        case show::ControlKind::Fader: {
            const auto& f = static_cast<const show::FaderControl&>(c);
            p.fader = {f.minimum(), f.maximum(), f.twoChannels(), f.channelOffset(),
                       f.highChannelOffset()};
            return true;
        }
        case show::ControlKind::Select: {
            const auto& s = static_cast<const show::SelectControl&>(c);
            p.selectOffset = s.channelOffset();
            for (const show::SelectItem& item : s.items())
                p.choices.push_back({item.value, item.description});
            return true;
        }
        case show::ControlKind::Mode: {
            const auto& m = static_cast<const show::PagedModeControl&>(c);
            p.modeActive = m.active();
            p.modeOffset = m.channelOffset();
            for (const show::ModePage& page : m.pages()) {
                p.tabs.push_back({page.modeValue, page.rangeLow, page.rangeHigh, page.tabText});
                p.pages.push_back(planList(page.controls, index));
            }
            return true;
        }
        case show::ControlKind::Position: {
            const auto& pos = static_cast<const show::PositionControl&>(c);
            p.position = {pos.fourChannels(), pos.panOffset(), pos.panFineOffset(),
                          pos.tiltOffset(), pos.tiltFineOffset()};
            return true;
        }
    }
    // Reached only for a kind the switch does not list, and the caller then drops the control.
    return false;
}

}  // namespace

void placeUnplaced(std::vector<ControlPlan>& plans, int width, int height) {
    int x = 0;
    for (ControlPlan& p : plans) {
        // A positive width and height keep the control's own layout and take no slot, so x
        // advances only for placed ones.
        if (p.rect.right > p.rect.left && p.rect.bottom > p.rect.top) continue;
        // Each slot leaves a 4-pixel gap: with width 48, the first spans 0 to 44 and the second 48
        // to 92.
        p.rect = {x, 0, x + width - 4, height};
        x += width;
    }
}

std::vector<BoundDevice> boundTo(const std::vector<BoundDevice>& devices, int control) {
    // Works on a copy, so the shared list keeps control index 0.
    std::vector<BoundDevice> out = devices;
    for (BoundDevice& d : out) d.control = control;
    return out;
}

AreaPlan planControls(const std::vector<const show::Device*>& devices) {
    AreaPlan plan;
    // No Devices, or a null first one, give an empty plan with mixedTemplates false.
    if (devices.empty() || !devices.front()) return plan;
    const show::Device& first = *devices.front();
    for (const show::Device* d : devices) {
        if (!d) return plan;
        // A Device with another identity or control count flags the plan as mixed, and the plan
        // then carries no controls.
        if (!(d->identity() == first.identity()) ||
            d->controls().size() != first.controls().size()) {
            plan.mixedTemplates = true;
            return plan;
        }
        plan.devices.push_back({d, d->baseAddress(), 0});
    }
    const show::ControlList& controls = first.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        ControlPlan p;
        // i stays the index into the Device's controls even when a control is skipped, so indices
        // can have gaps.
        if (!planOne(*controls[i], static_cast<int>(i), true, p)) continue;
        // Only top-level rectangles count toward the extent, because page sub-controls are placed
        // within their page.
        plan.extentWidth = std::max(plan.extentWidth, p.rect.right);
        plan.extentHeight = std::max(plan.extentHeight, p.rect.bottom);
        plan.controls.push_back(std::move(p));
    }
    return plan;
}

}  // namespace j4::ui::cue_widgets
