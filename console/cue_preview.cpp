/*
 * Implements the preview's borrowing of an Event List's X and Y layers. show() notes the layers'
 * Cue and levels before overwriting them, and giveBack() restores them only where the preview's
 * own values are still in place. followCurrentList() repeats show() for a newly current list.
 */
#include "console/cue_preview.h"

#include "common/layers.h"

namespace j4::console {

bool CuePreview::stopped() const {
    common::ClockReading r;
    return objects_.engine.clock().read(r) && r.state == common::ClockState::Stopped;
}

bool CuePreview::show(common::CueNumber cue) {
    engine::Mixer& mixer = objects_.engine.mixer();
    // Always-render goes on before any check, so it stays on even when show() then returns false;
    // only end() turns it off.
    mixer.setAlwaysRender(true);
    // Restoring first means the values noted below are the layers' own, never the preview's from
    // an earlier show().
    giveBack();
    if (!stopped()) return false;
    const int list = objects_.engine.eventLists().currentList();
    const int x = common::xLayer(list), y = common::yLayer(list);
    const auto xCue = mixer.layerCueNumber(x);
    const auto xLevel = mixer.layerLevel(x);
    const auto yLevel = mixer.layerLevel(y);
    if (!xCue || !xLevel || !yLevel) return false;
    xCue_ = *xCue;
    xLevel_ = *xLevel;
    yLevel_ = *yLevel;
    list_ = list;
    shown_ = cue;
    borrowed_ = true;
    (void)mixer.setLayerCue(x, cue);
    (void)mixer.setLayerLevel(x, common::FULL_LEVEL);
    (void)mixer.setLayerLevel(y, 0);
    return true;
}

void CuePreview::giveBack() {
    if (!borrowed_) return;
    borrowed_ = false;
    engine::Mixer& mixer = objects_.engine.mixer();
    const int x = common::xLayer(list_), y = common::yLayer(list_);
    const common::CueNumber now = mixer.layerCueNumber(x).value_or(common::NONE_CUE);
    // A deleted previewed Cue left the none Cue behind: the layer is still ours.
    const bool ours = now == shown_ || (now == common::NONE_CUE && !objects_.cues.exists(shown_));
    // Otherwise someone took the pair over (playback, an assignment): it is theirs now.
    if (!ours) return;
    (void)mixer.setLayerCue(x, xCue_);
    // A level is put back only while it still holds what the preview set, so a fader moved
    // meanwhile keeps its new level.
    if (mixer.layerLevel(x) == common::FULL_LEVEL) (void)mixer.setLayerLevel(x, xLevel_);
    if (mixer.layerLevel(y) == 0) (void)mixer.setLayerLevel(y, yLevel_);
}

void CuePreview::end() {
    giveBack();
    objects_.engine.mixer().setAlwaysRender(false);
}

bool CuePreview::followCurrentList() {
    if (!borrowed_ || objects_.engine.eventLists().currentList() == list_) return false;
    return show(shown_);
}

}  // namespace j4::console
