// The Flash / Latch / Solo selector.
#include "ui/live/palette.h"
#include "ui/widgets/live_painters.h"
#include "ui/widgets/live_text.h"
#include "ui/widgets/paint_parts.h"

namespace j4::ui::widgets {

// Clipping to the bounds keeps the scaled button images and the fitted labels inside the selector.
// Each mode draws its radio button (lit or not) scaled into its button rectangle, which is why
// smooth scaling is turned on, followed by its label. restore() then undoes the clip and the hint.
void paintControl(QPainter& p, const artwork::Artwork& art,
                  const live::BumpModeSelector& selector) {
    p.save();
    p.setClipRect(toQRect(selector.bounds()), Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(toQRect(selector.bounds()), QColor::fromRgba(live::BACKGROUND_ARGB));
    for (live::BumpMode mode :
         {live::BumpMode::Flash, live::BumpMode::Latch, live::BumpMode::Solo}) {
        // The buttons are drawn at the console's selector size and scaled to another.
        p.drawImage(toQRect(selector.buttonRect(mode)),
                    art.image(artwork::radioButton(toArtLook(selector.buttonLook(mode)),
                                                   selector.lit(mode))));
        drawFittedText(p, toQRect(selector.labelRect(mode)), Qt::AlignLeft | Qt::AlignVCenter,
                       live::MODE_LABEL_TEXT, live::WHITE_ARGB, selector.labelText(mode));
    }
    p.restore();
}

}  // namespace j4::ui::widgets
