#pragma once
// SequencesPanel: the 48 sequence buttons of the current page. Each shows its
// Sequence's picture (or the skin's "Default Used" / "Default Unused") stretched to its
// button rectangle, inset by 3 pixels while pressed and under a half-tone veil while
// the pointer is over it, and its text (name, else its first cue numbers) in its text
// rectangle, cut with an ellipsis where it does not fit.
//
// A click on a button, or F1..F12 (no modifier row 1, Shift row 2, Ctrl row 3, Alt
// row 4; F10 and Alt combinations arrive as system keys and act alike), recalls that
// Sequence; one saved with its chaser makes that chaser the active one through the
// window's digit key.
//
// Window thread only. The bank is read under the engine's lock, briefly: a refresh
// copies only the Sequences that reported a change (or the whole page after a page
// change) and decodes their pictures after the lock is gone, once per change, never at
// a draw. A picture that does not decode shows as "Default Used".

#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "panel/engine/sequence.h"
#include "panel/face/control_state.h"
#include "panel/face/panel.h"
#include "panel/skin/skin.h"

namespace j4::panel::face {

class SequencesPanel final : public Panel {
  public:
    explicit SequencesPanel(PanelContext& context);

    bool refresh() override;
    void draw() override;
    void reloadSkin() override;
    bool mouseDown(QPoint point, std::optional<int>& chaser) override;
    bool mouseUp(QPoint point) override;
    bool mouseMove(Qt::MouseButtons buttons, QPoint point) override;
    bool keyDown(int key, Modifiers modifiers) override;
    bool keyUp(int key) override;
    bool sysKeyDown(int key, Modifiers modifiers) override { return keyDown(key, modifiers); }
    bool sysKeyUp(int key) override { return keyUp(key); }

    // The text button i (0..47) shows, as cut to fit; empty for another i.
    const QString& shownText(int i) const;

  private:
    // What a button is drawn from, copied from its Sequence under the lock.
    struct Source {
        bool used = false;
        std::vector<uint8_t> picture;
        std::string text;
    };
    // Its pictures for Idle, Pressed and Hover (the order of ControlState), each with
    // the button rectangle as its shape.
    using Pictures = std::array<skin::SkinImage, 3>;
    struct Button {
        bool used = false;
        QImage own;      // the Sequence's decoded picture; null: none
        QString text;    // full text
        QString elided;  // as it fits the text rectangle
        Pictures pictures;
        bool mouseHeld = false;
        int heldKey = 0;
        bool mouseOver = false;
        // What is on the surface: the state drawn, or none (must be drawn).
        std::optional<ControlState> shown;
    };

    // Gives the buttons the Sequences of the current page that changed, or all of them
    // when the page did (or none was read yet).
    void readSequences();
    void setContent(int i, Source source);
    void preparePictures(int i);
    ControlState stateOf(int i) const;
    // Draws button i; `inPlace` clears what was there first.
    void paintButton(int i, bool inPlace);
    // Redraws button i when its content or state changed; true when it did.
    bool showButton(int i);
    int buttonAt(QPoint point) const;
    void recall(int i);

    std::array<Button, SEQUENCES_PER_PAGE> buttons_;
    // The skin's default pictures made for each button's rectangle.
    std::array<Pictures, SEQUENCES_PER_PAGE> defaultUsed_, defaultUnused_;
    int shownPage_ = -1;  // the page whose Sequences the buttons hold; -1: none yet
};

}  // namespace j4::panel::face
