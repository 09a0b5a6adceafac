#pragma once
// What a panel element shows now, so that a refresh redraws only what changed: a
// picture (button, toggle, meter step, indicator frame) is compared by identity, a
// label by its text. `show` redraws in place over the given background when the new
// content differs; `draw` draws as part of a full redraw (the background is fresh);
// `put` is one of the two by
// the pass it is part of; `forget` drops what was shown (after a skin change, before a full
// redraw).
//
// Window thread only; draws through the PanelContext and takes no lock.

#include <QString>

#include "panel/face/panel_context.h"
#include "panel/skin/skin.h"

namespace j4::panel::face {

class ShownPicture {
  public:
    void draw(PanelContext& context, const skin::SkinImage& next);
    // True when it redrew.
    bool show(PanelContext& context, const skin::SkinImage& next,
              const skin::SkinImage& background);
    // draw when `full` (then true), else show.
    bool put(PanelContext& context, const skin::SkinImage& next, const skin::SkinImage& background,
             bool full);
    void forget() { shown_ = nullptr; }
    const skin::SkinImage* shown() const { return shown_; }

  private:
    const skin::SkinImage* shown_ = nullptr;
};

class ShownText {
  public:
    void draw(PanelContext& context, const skin::SkinLabel& label, const QString& text);
    // True when it redrew (another text, or another label after a set change).
    bool show(PanelContext& context, const skin::SkinLabel& label, const QString& text,
              const skin::SkinImage& background);
    bool put(PanelContext& context, const skin::SkinLabel& label, const QString& text,
             const skin::SkinImage& background, bool full);
    void forget() { label_ = nullptr; }
    const QString& text() const { return text_; }

  private:
    const skin::SkinLabel* label_ = nullptr;
    QString text_;
};

}  // namespace j4::panel::face
