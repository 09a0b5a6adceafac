/*
 * Remembers what a panel element last put on the surface so that a refresh repaints only what
 * changed. `show` compares and redraws in place over the background, `draw` paints as part of a
 * full pass, and `put` picks one of the two by `full`. Each path records the new content after
 * drawing.
 */
#include "panel/face/shown_element.h"

namespace j4::panel::face {

void ShownPicture::draw(PanelContext& context, const skin::SkinImage& next) {
    context.draw(next);
    shown_ = &next;
}

bool ShownPicture::show(PanelContext& context, const skin::SkinImage& next,
                        const skin::SkinImage& background) {
    // This compares identity, not pixels: only the very same SkinImage object counts as unchanged.
    if (shown_ == &next) return false;
    context.redraw(shown_, background, next);
    shown_ = &next;
    return true;
}

bool ShownPicture::put(PanelContext& context, const skin::SkinImage& next,
                       const skin::SkinImage& background, bool full) {
    if (!full) return show(context, next, background);
    draw(context, next);
    return true;
}

void ShownText::draw(PanelContext& context, const skin::SkinLabel& label, const QString& text) {
    context.drawText(label, text);
    label_ = &label;
    text_ = text;
}

bool ShownText::show(PanelContext& context, const skin::SkinLabel& label, const QString& text,
                     const skin::SkinImage& background) {
    // Both must match, so the same text under another label still redraws.
    if (label_ == &label && text_ == text) return false;
    context.redrawText(label, text, background);
    label_ = &label;
    text_ = text;
    return true;
}

bool ShownText::put(PanelContext& context, const skin::SkinLabel& label, const QString& text,
                    const skin::SkinImage& background, bool full) {
    if (!full) return show(context, label, text, background);
    draw(context, label, text);
    return true;
}

}  // namespace j4::panel::face
