#pragma once
// ChaserPanel: the panel of chaser i (0..3). Its controls work that chaser: Level and
// Speed (Up, Down, Full, Off; a modifier starts an automatic rate), the mode toggles
// Stop, Forward, Reverse and Bally, Fade (showing the setting the next step takes),
// Once, BPM Lock, Song Link (no action, always unselected), Cues (the Edit Cues dialog)
// and Step (restart). A click on the panel's background makes this chaser the active
// one. It shows the level and speed meters and labels, the step indicator and the
// moving strip of cue numbers, drawn from the Active picture set while it holds the
// active chaser and from the InActive set otherwise.
//
// Keys work the panel only while it holds the active chaser (the window offers keys to
// the active chaser's panel alone; the panel checks too): arrows Up/Down and Page
// Up/Down for the level, '=' '-' ']' '[' for the speed, S F R B A E C T.
//
// Window thread only. The engine is read and changed through its lock, held briefly
// and never while drawing; the chaser's display state is read and cleared here, so no
// one else should take it. Nothing can fail: indexes outside 0..3 are limited.

#include <QPoint>

#include "panel/engine/chaser.h"
#include "panel/face/button_panel.h"
#include "panel/face/chaser_controls.h"
#include "panel/face/chaser_text.h"
#include "panel/face/cue_strip.h"
#include "panel/face/shown_element.h"

namespace j4::panel::face {

class ChaserPanel final : public ButtonPanel {
  public:
    ChaserPanel(PanelContext& context, int index);

    int index() const { return index_; }
    bool holdsActiveChaser() const { return active_; }

    void draw() override;
    void reloadSkin() override;
    bool mouseDown(QPoint point, std::optional<int>& chaser) override;
    bool keyDown(int key, Modifiers modifiers) override;
    void activeChaserChanged(int chaser, bool redraw) override;
    bool repeat1() override;
    bool repeat2() override;

  protected:
    const skin::SkinButton& button(int i) const override;
    const skin::SkinImage& background() const override;
    int controlForKey(int key, Modifiers modifiers) const override;
    bool press(int i, Modifiers modifiers, bool byKey) override;
    void repeat(int i, int n) override;
    void readEngine() override;
    bool putValues(bool full) override;
    void forgetValues() override;

  private:
    const skin::ChaserSet& set() const;
    // Draws the cue strip; `inPlace` first clears its rectangle.
    void drawStrip(bool inPlace);

    const int index_;
    bool active_ = false;
    // The indicator moves on the 50 ms refreshes only, not on the extra refresh that
    // follows a press or a repeat.
    bool inAction_ = false;
    bool stepPending_ = false;

    ChaserDisplayState state_;
    bool haveCues_ = false;
    CueStripState strip_;  // the strip as the engine has it now
    IndicatorFrames indicator_;

    ShownPicture backgroundShown_, levelMeter_, speedMeter_, indicatorShown_;
    ShownText levelText_, secondsText_, bpmText_;
    CueStripState stripShown_;
    const skin::SkinLabel* stripLabel_ = nullptr;  // where the strip was drawn; null: not
};

}  // namespace j4::panel::face
