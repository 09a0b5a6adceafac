#pragma once
// The path from the engine back to the live controls: every 30 ms the main window polls
// the Mixer's change record (which the poll clears) and copies what other sources
// changed — the DMX input, automation, preset loads, Record, the Event Lists — onto
// the controls: the levels of the submasters and the grand master, the Cues the
// submasters show, and the XY pad's levels and status lines when the XY layers or the
// current Event List changed. Nothing is copied when nothing changed, so an idle
// console costs one poll.
//
// Thread: the user-interface thread. Reads take no lock (the Mixer's level and Cue
// reads are lock-free); Cue names are read through the CueStore's own lock.

#include <array>

#include "common/layers.h"
#include "engine/engine.h"
#include "show/cue_store.h"
#include "ui/live/fader_strip.h"
#include "ui/live/submaster_strip.h"
#include "ui/live/xy_pad.h"

namespace j4::ui {

struct LiveControls {
    live::FaderStrip* grandMaster = nullptr;
    live::XYPad* xyPad = nullptr;
    std::array<live::SubmasterStrip*, common::SUBMASTER_COUNT> submasters{};
};

class ChangePoll {
  public:
    ChangePoll(engine::Engine& engine, const show::CueStore& cues, LiveControls controls)
        : engine_(engine), cues_(cues), controls_(controls) {}

    // One poll; true when anything was copied onto the controls.
    bool poll();
    // Copies everything at once (a new show, the window opening).
    // Every strip's Cue number and name again (Cues were renamed, renumbered or deleted).
    void refreshCueNames();
    void refreshAll();

  private:
    void refreshXY(int list);
    void refreshSubmasterCue(int index);

    engine::Engine& engine_;
    const show::CueStore& cues_;
    LiveControls controls_;
    int lastList_ = -1;
};

}  // namespace j4::ui
