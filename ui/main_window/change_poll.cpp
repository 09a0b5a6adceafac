/*
 * Copies state that the engine changed onto the live controls. poll reads the current Event List
 * and the Mixer's change record once per call; the XY pad is refreshed when the list differs from
 * lastList_ or the record flags the XY layers, and submaster strips and the grand master only for
 * bits set in the record's level and cue masks. refreshAll drains the record before copying
 * everything. A layer with no level reads as 0 and one with no Cue as NONE_CUE.
 */
#include "ui/main_window/change_poll.h"

namespace j4::ui {

namespace {
common::Level levelOf(const engine::Mixer& mixer, int layer) {
    return mixer.layerLevel(layer).value_or(0);
}
common::CueNumber cueOf(const engine::Mixer& mixer, int layer) {
    return mixer.layerCueNumber(layer).value_or(common::NONE_CUE);
}
}  // namespace

void ChangePoll::refreshXY(int list) {
    // Stored before the null check, so a window without an XY pad does not make every later poll
    // see a list change and refresh again.
    lastList_ = list;
    if (!controls_.xyPad) return;
    const engine::Mixer& mixer = engine_.mixer();
    controls_.xyPad->setLevels(levelOf(mixer, common::xLayer(list)),
                               levelOf(mixer, common::yLayer(list)));
    (void)controls_.xyPad->setCurrentList(list);
    // All four Event Lists' status lines are rewritten, not only the current one, because the
    // change record says only that some XY layer changed.
    for (int k = 0; k < common::EVENT_LIST_COUNT; ++k)
        (void)controls_.xyPad->setStatus(
            k, cueOf(mixer, common::xLayer(k)), levelOf(mixer, common::xLayer(k)),
            cueOf(mixer, common::yLayer(k)), levelOf(mixer, common::yLayer(k)));
}

void ChangePoll::refreshSubmasterCue(int index) {
    live::SubmasterStrip* strip = controls_.submasters[index];
    if (!strip) return;
    const common::CueNumber cue = cueOf(engine_.mixer(), common::submasterLayer(index));
    strip->setCue(cue,
                  cue == common::NONE_CUE ? std::string() : cues_.nameAndDescription(cue).first);
}

bool ChangePoll::poll() {
    engine::Mixer& mixer = engine_.mixer();
    const int list = engine_.eventLists().currentList();
    const std::optional<engine::LayerChanges> changes = mixer.pollChanges();
    // lastList_ starts at -1, so the first poll always refreshes the pad even with an empty change
    // record.
    const bool xy = list != lastList_ || (changes && changes->xyChanged);
    if (xy) refreshXY(list);
    // With no change record, the result tells only whether a list switch alone caused a refresh.
    if (!changes) return xy;
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
        // Bit i of each mask is submaster i: a levelMask of 0b101 updates submasters 0 and 2 only.
        if ((changes->levelMask >> i) & 1u && controls_.submasters[i])
            controls_.submasters[i]->setValue(levelOf(mixer, common::submasterLayer(i)));
        if ((changes->cueMask >> i) & 1u) refreshSubmasterCue(i);
    }
    if (changes->levelMask & engine::GRAND_MASTER_BIT && controls_.grandMaster)
        controls_.grandMaster->setValue(mixer.grandMaster());
    return true;
}

void ChangePoll::refreshCueNames() {
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) refreshSubmasterCue(i);
}

void ChangePoll::refreshAll() {
    (void)engine_.mixer().pollChanges();
    refreshXY(engine_.eventLists().currentList());
    const engine::Mixer& mixer = engine_.mixer();
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
        if (controls_.submasters[i])
            controls_.submasters[i]->setValue(levelOf(mixer, common::submasterLayer(i)));
        refreshSubmasterCue(i);
    }
    if (controls_.grandMaster) controls_.grandMaster->setValue(mixer.grandMaster());
}

}  // namespace j4::ui
