// The grand master's and the submasters' strips.
#include "ui/live/palette.h"
#include "ui/widgets/live_painters.h"
#include "ui/widgets/live_text.h"
#include "ui/widgets/paint_parts.h"

namespace j4::ui::widgets {

namespace {

// The bump's face keeps to columns 7..56 of its 64-wide picture and has a rim 3 wide;
// the number keeps inside it (and so moves with it when pressed).
constexpr int BUMP_NUMBER_INSET = 7 + 3;

// Everything but the knob, which a submaster strip draws like this one.
void paintStrip(QPainter& p, const artwork::Artwork& art, const live::FaderStrip& s) {
    const bool focused = s.focused();
    p.fillRect(toQRect(s.bounds()), QColor::fromRgba(live::backgroundArgb(focused)));
    drawFittedText(p, toQRect(s.labelRect()), Qt::AlignCenter, live::LABEL_TEXT,
                   live::labelArgb(focused), s.label());
    paintFaderColumn(p, art,
                     {s.upArrowRect(), s.upArrowLook(), s.trackRect(), s.downArrowRect(),
                      s.downArrowLook(), focused});
    drawPart(p, art.image(artwork::faderKnob(toArtLook(s.knobLook()))), s.knobRect());
    drawFittedText(p, toQRect(s.percentRect()), Qt::AlignCenter, live::PERCENT_TEXT,
                   live::percentArgb(focused), s.percentText());
}

}  // namespace

void paintControl(QPainter& p, const artwork::Artwork& art, const live::FaderStrip& strip) {
    p.save();
    p.setClipRect(toQRect(strip.bounds()), Qt::IntersectClip);
    paintStrip(p, art, strip);
    p.restore();
}

void paintControl(QPainter& p, const artwork::Artwork& art, const live::SubmasterStrip& strip) {
    p.save();
    p.setClipRect(toQRect(strip.bounds()), Qt::IntersectClip);
    paintStrip(p, art, strip);

    const live::SubmasterStrip::BumpLook look = strip.bumpLook();
    drawPart(p, art.image(artwork::bumpButton(strip.momentary(), toArtBumpLook(look))),
             strip.bumpRect());
    // Only the toggling set has a latched picture, and only that one is dark enough for
    // a white number.
    const bool latched = look == live::SubmasterStrip::BumpLook::Latched && !strip.momentary();
    const QRect number = toQRect(strip.bumpTextRect());
    drawFittedText(p, number.adjusted(BUMP_NUMBER_INSET, 0, -BUMP_NUMBER_INSET, 0), Qt::AlignCenter,
                   live::BUMP_TEXT, live::bumpTextArgb(latched), strip.bumpText());
    drawFittedText(p, toQRect(strip.cueNameRect()), Qt::AlignCenter, live::CUE_NAME_TEXT,
                   live::CUE_NAME_ARGB, strip.cueName());
    p.restore();
}

}  // namespace j4::ui::widgets
