/*
 * Turns a SkinLayout into the Skin the panel loads. buildSkin makes one ControlPictures from the
 * layout's palette and one from a dimmed copy, then fills each section through one build function
 * per panel. PanelDrawer holds a panel's window origin and adds it to each panel-relative place,
 * so placedImage returns every picture in window coordinates. General, Grandmaster, Random,
 * Sequences and Pages are drawn once; each crossfader and chaser is built twice, Active with the
 * full palette and InActive with the dimmed one. Each build function writes its own section.
 */
#include "tools/skinbuilder/skin_builder.h"

#include <QFontMetrics>
#include <algorithm>

#include "panel/skin/skin_font.h"
#include "tools/skinbuilder/alpha_shape.h"
#include "tools/skinbuilder/backgrounds.h"
#include "tools/skinbuilder/control_pictures.h"

namespace j4::tools::skinbuilder {

namespace {

using namespace panel::skin;

// Draws one panel's controls at `origin` (the panel's frame on the window).
class PanelDrawer {
  public:
    // Holds the pictures by reference, so a drawer must not outlive them; every drawer here is a
    // local in one build call.
    PanelDrawer(const ControlPictures& pictures, QPoint origin)
        : pictures_(pictures), origin_(origin) {}

    // The three looks go in Idle, Pressed, Hover order at the same corner, so they swap in place.
    SkinButton button(const ControlPlace& place) const {
        const QPoint at = place.rect.topLeft() + origin_;
        const QSize size = place.rect.size();
        return {placedImage(pictures_.button(size, place.caption, Look::Idle), at),
                placedImage(pictures_.button(size, place.caption, Look::Pressed), at),
                placedImage(pictures_.button(size, place.caption, Look::Hover), at)};
    }

    SkinToggle toggle(const TogglePlace& place) const {
        const QPoint at = place.rect.topLeft() + origin_;
        const QSize size = place.rect.size();
        // Builds the three looks for one selection state; the toggle takes the selected set first,
        // then the unselected one.
        const auto look = [&](bool selected) {
            const auto one = [&](Look l) {
                return placedImage(pictures_.toggle(size, place.caption, place.look, selected, l),
                                   at);
            };
            return SkinButton{one(Look::Idle), one(Look::Pressed), one(Look::Hover)};
        };
        return {look(true), look(false)};
    }

    static constexpr int LABEL_SIDE = 6;

    SkinMeter meter(const QRect& rect) const {
        SkinMeter m;
        // Step i shows i * 5 percent, so step 0 is the empty meter.
        for (int i = 0; i < METER_STEPS; ++i)
            m[i] = placedImage(pictures_.meter(rect.size(), i * 5), rect.topLeft() + origin_);
        return m;
    }

    SkinIndicator indicator(const QRect& rect) const {
        SkinIndicator frames;
        // Indicator frames count from 1, so slot i holds frame i + 1 and slot 0 is the brightest.
        for (int i = 0; i < INDICATOR_FRAMES; ++i)
            frames[i] =
                placedImage(pictures_.indicator(rect.size(), i + 1), rect.topLeft() + origin_);
        return frames;
    }

    SkinLabel label(const LayoutFont& font, const QRect& rect) const {
        // The panel writes a label from the top left of its rectangle: the rectangle
        // starts where one line of the font sits in the middle of its well, clear of the
        // well's rim on the left and right.
        const SkinFont f = skinFontOf(font);
        // The line is measured through the same SkinFont the label receives.
        const int line = QFontMetrics(toQFont(f)).height();
        const QRect well = rect.translated(origin_);
        // Centres one line in the well, at least 1 pixel from the top. A 20 pixel well with a 14
        // pixel line gives top 3 and a rectangle 6 pixels in from each side, starting 3 down and
        // 16 high.
        const int top = std::max(1, (well.height() - line) / 2);
        return {f, QRect(well.x() + LABEL_SIDE, well.y() + top, well.width() - 2 * LABEL_SIDE,
                         well.height() - top - 1)};
    }

    FaderGroupSkin faderGroup(const FaderGroupLayout& l) const {
        // Positional initialisation, so the order up, down, full, off, meter must match
        // FaderGroupSkin's fields.
        return {button(l.up), button(l.down), button(l.full), button(l.off), meter(l.meter)};
    }

  private:
    const ControlPictures& pictures_;
    QPoint origin_;
};

void buildGeneral(const SkinLayout& layout, const ControlPictures& pictures, GeneralSkin& g) {
    g.background = placedImage(windowFace(layout), QPoint(0, 0));
    const TitleStripLayout& strip = layout.titleStrip;
    // Title strip places are relative to the strip's frame, so its top left corner is added to
    // each one.
    const QPoint top = strip.frame.topLeft();
    // The focus pair shares one place, lit and unlit, as does the padlock pair, so either picture
    // of a pair replaces the other.
    g.focus = placedImage(pictures.lamp(strip.focus.size(), true), strip.focus.topLeft() + top);
    g.nonFocus = placedImage(pictures.lamp(strip.focus.size(), false), strip.focus.topLeft() + top);
    g.locked = placedImage(pictures.padlock(strip.lock.size(), true), strip.lock.topLeft() + top);
    g.unlocked =
        placedImage(pictures.padlock(strip.lock.size(), false), strip.lock.topLeft() + top);
    const PanelDrawer titles(pictures, top);
    g.saveSequence = titles.button(strip.saveSequence);
    g.clearSequence = titles.button(strip.clearSequence);
    g.tap = titles.button(strip.tap);
    g.config = titles.button(strip.config);
    g.help = titles.button(strip.help);
    g.minimize = titles.button(strip.minimize);
    g.close = titles.button(strip.close);
    g.addLink = titles.button(strip.addLink);
    g.assign = titles.button(strip.assign);
    // Only the page arrows are made here; buildPages makes the page keys.
    const PanelDrawer pages(pictures, layout.pages.panel.frame.topLeft());
    g.pagesLeft = pages.button(layout.pages.left);
    g.pagesRight = pages.button(layout.pages.right);
    const SubmastersLayout& subs = layout.submasters;
    for (int i = 0; i < 4; ++i) {
        // Submaster i is the first panel moved by step i times, and its toggle caption is numbered
        // from 1.
        const PanelDrawer sub(pictures, subs.panel.frame.topLeft() + subs.step * i);
        TogglePlace place = subs.toggle;
        place.caption = numbered(place.caption, i + 1);
        g.submaster[i] = sub.toggle(place);
        g.submasterDisplay[i] = sub.label(layout.fonts.display, subs.display);
    }
}

void buildGrandmaster(const SkinLayout& layout, const ControlPictures& pictures,
                      GrandmasterSkin& s) {
    const GrandmasterLayout& l = layout.grandmaster;
    const PanelDrawer d(pictures, l.panel.frame.topLeft());
    // Positional initialisation: up, down, full, off, meter, label in GrandmasterSkin's field
    // order.
    s = {d.button(l.up),  d.button(l.down), d.button(l.full),
         d.button(l.off), d.meter(l.meter), d.label(layout.fonts.label, l.label)};
}

void buildRandom(const SkinLayout& layout, const ControlPictures& pictures, RandomSkin& s) {
    const RandomLayout& l = layout.random;
    const PanelDrawer d(pictures, l.panel.frame.topLeft());
    s.up = d.button(l.up);
    s.down = d.button(l.down);
    s.full = d.button(l.full);
    s.off = d.button(l.off);
    s.step = d.button(l.step);
    s.none = d.toggle(l.none);
    for (int i = 0; i < 4; ++i) s.row[i] = d.toggle(l.row[i]);
    s.level = d.meter(l.meter);
    s.levelLabel = d.label(layout.fonts.label, l.label);
}

void buildSequences(const SkinLayout& layout, const ControlPictures& pictures, SequencesSkin& s) {
    const SequencesLayout& l = layout.sequences;
    const QPoint origin = l.panel.frame.topLeft() + l.origin;
    s.font = skinFontOf(layout.fonts.sequence);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 12; ++column) {
            // A row-major 4 x 12 grid of 48 slots. With a 40 x 24 cell and a 2 x 2 gap, row 1,
            // column 3 sits at (126, 26) from the origin and fills slot 15.
            const QRect cell(origin + QPoint(column * (l.cell.width() + l.gap.width()),
                                             row * (l.cell.height() + l.gap.height())),
                             l.cell);
            // The top inset clears the lit strip of "Default Used".
            const int top = std::max(l.textInset, 7);
            // Each slot keeps the tile rectangle and a text rectangle inset by textInset on three
            // sides and by at least 7 at the top.
            s.slot[row * 12 + column] = {
                cell, cell.adjusted(l.textInset, top, -l.textInset, -l.textInset)};
        }
    }
    // The panel stretches these to every slot; they are placed on the first one.
    s.defaultUsed = placedImage(pictures.sequenceTile(l.cell, true), s.slot[0].button.topLeft());
    s.defaultUnused = placedImage(pictures.sequenceTile(l.cell, false), s.slot[0].button.topLeft());
}

void buildPages(const SkinLayout& layout, const ControlPictures& pictures, PagesSkin& s) {
    const PagesLayout& l = layout.pages;
    const PanelDrawer d(pictures, l.panel.frame.topLeft());
    for (int i = 0; i < PAGE_COUNT; ++i) {
        // Keys fill l.columns per row, left to right: with 5 columns, key 7 sits at column 2, row
        // 1, captioned 8.
        const QPoint at = l.origin + QPoint((i % l.columns) * (l.cell.width() + l.gap.width()),
                                            (i / l.columns) * (l.cell.height() + l.gap.height()));
        s.page[i] = d.toggle({QRect(at, l.cell), QString::number(i + 1), l.look});
    }
}

CrossfaderSet crossfaderSet(const SkinLayout& layout, const ControlPictures& pictures, int q,
                            bool active) {
    const CrossfaderLayout& l = layout.crossfader;
    const QPoint at = layout.crossfaderAt[q];
    const PanelDrawer d(pictures, at);
    // The flag sets only the plate's look; the controls take their look from the pictures passed
    // in.
    const QImage plate =
        panelPlate(layout, l.size, numbered(l.caption, q + 1), crossfaderWells(l), l.notes, active);
    // Positional initialisation in CrossfaderSet's field order: plate, buttons, toggles, meter,
    // then both labels.
    return {placedImage(plate, at),
            d.button(l.left),
            d.button(l.right),
            d.button(l.full),
            d.button(l.off),
            d.toggle(l.disabled),
            d.toggle(l.lockExternal),
            d.meter(l.meter),
            d.label(layout.fonts.label, l.label1),
            d.label(layout.fonts.label, l.label2)};
}

ChaserSet chaserSet(const SkinLayout& layout, const ControlPictures& pictures, int i, bool active) {
    const ChaserLayout& l = layout.chaser;
    const QPoint at = layout.chaserAt[i];
    const PanelDrawer d(pictures, at);
    ChaserSet s;
    s.background = placedImage(
        panelPlate(layout, l.size, numbered(l.caption, i + 1), chaserWells(l), l.notes, active),
        at);
    s.level = d.faderGroup(l.level);
    s.speed = d.faderGroup(l.speed);
    s.reverse = d.toggle(l.reverse);
    s.forward = d.toggle(l.forward);
    s.bally = d.toggle(l.bally);
    s.stop = d.toggle(l.stop);
    s.fade = d.toggle(l.fade);
    s.once = d.toggle(l.once);
    s.bpmLock = d.toggle(l.bpmLock);
    s.songLink = d.toggle(l.songLink);
    s.cues = d.button(l.cues);
    s.step = d.button(l.step);
    s.indicator = d.indicator(l.indicator);
    s.levelLabel = d.label(layout.fonts.label, l.levelLabel);
    s.speedInSec = d.label(layout.fonts.label, l.speedInSec);
    s.speedInBpm = d.label(layout.fonts.label, l.speedInBpm);
    s.cuesDisplay = d.label(layout.fonts.display, l.cuesDisplay);
    return s;
}

// The InActive sets' controls: captions and lamps a step dimmer, so the panel holding
// the active chaser is the brightest thing on the face. Selected lamps keep the accent.
Palette dimmed(const Palette& palette) {
    // Starts from a full copy, so every colour not changed below, the accent among them, stays as
    // in the skin.
    Palette d = palette;
    const auto toward = [](const QColor& from, const QColor& to, double t) {
        return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                from.greenF() + (to.greenF() - from.greenF()) * t,
                                from.blueF() + (to.blueF() - from.blueF()) * t);
    };
    // Each colour moves part of the way toward the colour it sits on: a text channel of 1.0 over a
    // face of 0.2 becomes 1.0 + (0.2 - 1.0) * 0.22 = 0.824.
    d.buttonText = toward(palette.buttonText, palette.button, 0.22);
    d.meterLow = toward(palette.meterLow, palette.meterOff, 0.18);
    d.meterHigh = toward(palette.meterHigh, palette.meterOff, 0.18);
    return d;
}

}  // namespace

SkinFont skinFontOf(const LayoutFont& style) {
    // Colour as packed ARGB, bold as the FONT_BOLD flag or no flags, and the family as a standard
    // string.
    return {style.points, style.colour.rgba(), style.bold ? FONT_BOLD : 0,
            style.family.toStdString()};
}

Skin buildSkin(const SkinLayout& layout) {
    // The dimmed pictures serve only the InActive crossfader and chaser sets.
    const ControlPictures pictures(layout.palette, layout.fonts);
    const ControlPictures dim(dimmed(layout.palette), layout.fonts);
    Skin skin;
    buildGeneral(layout, pictures, skin.general);
    buildGrandmaster(layout, pictures, skin.grandmaster);
    buildRandom(layout, pictures, skin.random);
    buildSequences(layout, pictures, skin.sequences);
    buildPages(layout, pictures, skin.pages);
    // Each crossfader and each chaser holds its Active set first, then its InActive one.
    for (int q = 0; q < 2; ++q)
        skin.crossfaders[q] = {crossfaderSet(layout, pictures, q, true),
                               crossfaderSet(layout, dim, q, false)};
    for (int i = 0; i < 4; ++i)
        skin.chasers[i] = {chaserSet(layout, pictures, i, true), chaserSet(layout, dim, i, false)};
    return skin;
}

}  // namespace j4::tools::skinbuilder
