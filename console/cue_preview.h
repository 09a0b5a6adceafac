#pragma once
// The Cue Editor's live preview: while the editor is open, the edited Cue plays on the X
// layer of the current Event List at full level with that list's Y layer at 0, so the
// designer sees every change on stage. The preview borrows those two layers and gives
// them back exactly as they were: their Cue and levels are noted when it takes them and
// put back when the editor closes, its Cue changes or another Event List becomes
// current. A layer that someone else has changed since (playback took it over, a Cue
// was assigned) is left to its new owner; a layer whose previewed Cue was deleted (the
// Mixer put the none Cue there) counts as still borrowed.
//
// The preview only starts while the clock can be read and the show is stopped; it never
// takes layers from running playback. While the preview is open the Mixer renders
// every frame (its always-render flag), so value edits show at once.
//
// Threads and locks: called by ShowSession with the engine lock held (the Mixer's and the
// clock's own locks are taken inside, below it). No allocation.

#include "common/cue_number.h"
#include "common/level.h"
#include "console/show_document.h"

namespace j4::console {

class CuePreview {
  public:
    explicit CuePreview(const ShowObjects& objects) : objects_(objects) {}

    // Gives back what is borrowed, then shows `cue` on the current list's X layer. False
    // (nothing borrowed) when the clock cannot be read or the show is not stopped.
    [[nodiscard]] bool show(common::CueNumber cue);
    // Gives the layers back and ends always-render.
    void end();
    // When another Event List became current: the old list's layers go back and the
    // preview moves to the new list's (if the show is still stopped). True when it moved.
    bool followCurrentList();

    bool borrowing() const { return borrowed_; }
    int list() const { return list_; }

  private:
    void giveBack();
    bool stopped() const;

    ShowObjects objects_;
    bool borrowed_ = false;
    int list_ = 0;
    common::CueNumber shown_ = common::NONE_CUE;
    common::CueNumber xCue_ = common::NONE_CUE;  // what the layers had before
    common::Level xLevel_ = 0;
    common::Level yLevel_ = 0;
};

}  // namespace j4::console
