#include "ui/main_window/engine_levels.h"

#include "common/layers.h"

namespace j4::ui {

common::Level EngineLevels::submasterLevel(int index) const {
    return engine_.mixer().layerLevel(common::submasterLayer(index)).value_or(0);
}

void EngineLevels::setSubmasterLevel(int index, common::Level level) {
    engine_.live().setSubmasterLevel(index + 1, level);
}

void EngineLevels::setSubmasterLevels(const Levels& levels, int bumped) {
    // A bump's one-step set is logged by Record as the press of that submaster.
    const bool bump = bumped != NO_BUMP;
    engine_.live().setSubmasterLevels(levels, bump, bump ? bumped + 1 : 0);
}

void LiveControlRouter::notify(const live::Notification& n) {
    if (n.control == live::GRAND_MASTER_CONTROL) {
        engine_.live().setGrandMaster(n.wparam);
    } else if (n.control == live::XY_PAD_CONTROL) {
        const int list = engine_.eventLists().currentList();
        engine_.mixer().setLayerLevel(common::xLayer(list), n.wparam);
        engine_.mixer().setLayerLevel(common::yLayer(list), n.lparam);
    } else {
        bumps_.notify(n);  // the submaster strips and the bump-mode selector
    }
}

}  // namespace j4::ui
