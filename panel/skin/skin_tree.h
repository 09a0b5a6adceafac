#pragma once
// The skin file's tree, written down once: visitSkin() walks a Skin (const for the
// writer, mutable for the reader) in the file's order and hands every element to a
// visitor together with its storage or stream name. The reader and the writer are two
// visitors over this one walk, so a name can never differ between them.
//
// The order is the reading order: "Version", "General", "Grandmaster", "Random",
// "Sequences", "Pages", "Crossfaders", "Chasers", and inside each the elements as
// listed below. The walk stops at the first visitor call that returns false.
//
// A visitor provides:
//   bool version();                                  the "Version" stream
//   bool enter(std::string_view storage);            descend into a storage
//   void leave();                                    back up (after a successful enter)
//   bool image(std::string_view storage, Image&);    an image element ("Bitmap", "Region")
//   bool font(std::string_view stream, Font&);       a "Font" stream
//   bool rect(std::string_view stream, Rect&);       a "Text Position" stream
//   bool slot(std::string_view stream, Slot&);       a sequence button's stream
// where Image, Font, Rect and Slot are SkinImage, SkinFont, QRect and SequenceSlot,
// const or not as the Skin is.
//
// Building blocks: a button is a storage of three images ("Idle", "Pressed", "Hover"); a
// toggle a storage of two buttons ("Selected", "Unselected"); a meter the storage
// "Level" of 21 images "Percent 0" .. "Percent 100"; an indicator the storage
// "Indicator" of 10 images "Frame 1" .. "Frame 10"; a label a storage of the streams
// "Font" and "Text Position".
//
// Pure templates; any thread.

#include <string>
#include <string_view>

#include "panel/skin/skin.h"

namespace j4::panel::skin {

namespace tree_detail {

template <class V, class F>
bool within(V& v, std::string_view storage, F&& body) {
    if (!v.enter(storage)) return false;
    const bool ok = body();
    v.leave();
    return ok;
}

template <class V, class Button>
bool button(V& v, std::string_view name, Button& b) {
    return within(v, name, [&] {
        return v.image("Idle", b.idle) && v.image("Pressed", b.pressed) &&
               v.image("Hover", b.hover);
    });
}

template <class V, class Toggle>
bool toggle(V& v, std::string_view name, Toggle& t) {
    return within(v, name, [&] {
        return button(v, "Selected", t.selected) && button(v, "Unselected", t.unselected);
    });
}

// Images "<prefix><first + i * step>" inside the storage `name`.
template <class V, class Images>
bool series(V& v, std::string_view name, const char* prefix, int first, int step, Images& images) {
    return within(v, name, [&] {
        for (size_t i = 0; i < images.size(); ++i) {
            const std::string n = prefix + std::to_string(first + static_cast<int>(i) * step);
            if (!v.image(n, images[i])) return false;
        }
        return true;
    });
}

template <class V, class Meter>
bool meter(V& v, Meter& m) {
    return series(v, "Level", "Percent ", 0, 100 / (METER_STEPS - 1), m);
}

template <class V, class Indicator>
bool indicator(V& v, Indicator& frames) {
    return series(v, "Indicator", "Frame ", 1, 1, frames);
}

template <class V, class Label>
bool label(V& v, std::string_view name, Label& l) {
    return within(v, name,
                  [&] { return v.font("Font", l.font) && v.rect("Text Position", l.textRect); });
}

// Four buttons every fader group has.
template <class V, class Group>
bool upDownFullOff(V& v, Group& g) {
    return button(v, "Up", g.up) && button(v, "Down", g.down) && button(v, "Full", g.full) &&
           button(v, "Off", g.off);
}

// A numbered array of toggles or storages: "1", "2", ...
template <class Array, class Each>
bool numbered(Array& items, Each&& each) {
    for (size_t i = 0; i < items.size(); ++i)
        if (!each(std::to_string(i + 1), items[i])) return false;
    return true;
}

template <class V, class General>
bool general(V& v, General& g) {
    return within(v, "General", [&] {
        if (!(v.image("Background", g.background) && v.image("Focus", g.focus) &&
              v.image("Non-Focus", g.nonFocus) && v.image("Locked", g.locked) &&
              v.image("Unlocked", g.unlocked)))
            return false;
        if (!(button(v, "Save Sequence", g.saveSequence) &&
              button(v, "Clear Sequence", g.clearSequence) && button(v, "Tap", g.tap) &&
              button(v, "Config", g.config) && button(v, "Help", g.help) &&
              button(v, "Minimize", g.minimize) && button(v, "Close", g.close) &&
              button(v, "PagesLeft", g.pagesLeft) && button(v, "PagesRight", g.pagesRight) &&
              button(v, "Add Link", g.addLink) && button(v, "Assign", g.assign)))
            return false;
        for (size_t i = 0; i < g.submaster.size(); ++i)
            if (!toggle(v, "Submaster " + std::to_string(i + 1), g.submaster[i])) return false;
        for (size_t i = 0; i < g.submasterDisplay.size(); ++i)
            if (!label(v, "Submaster " + std::to_string(i + 1) + " Display", g.submasterDisplay[i]))
                return false;
        return true;
    });
}

template <class V, class Grandmaster>
bool grandmaster(V& v, Grandmaster& gm) {
    return within(v, "Grandmaster", [&] {
        return upDownFullOff(v, gm) && meter(v, gm.level) && label(v, "Level Label", gm.levelLabel);
    });
}

template <class V, class Random>
bool random(V& v, Random& r) {
    return within(v, "Random", [&] {
        return upDownFullOff(v, r) && button(v, "Step", r.step) && toggle(v, "None", r.none) &&
               within(v, "Row",
                      [&] {
                          return numbered(r.row, [&](const std::string& n, auto& t) {
                              return toggle(v, n, t);
                          });
                      }) &&
               meter(v, r.level) && label(v, "Level Label", r.levelLabel);
    });
}

template <class V, class Sequences>
bool sequences(V& v, Sequences& s) {
    return within(v, "Sequences", [&] {
        return v.font("Font", s.font) && v.image("Default Used", s.defaultUsed) &&
               v.image("Default Unused", s.defaultUnused) &&
               numbered(s.slot, [&](const std::string& n, auto& slot) { return v.slot(n, slot); });
    });
}

template <class V, class Pages>
bool pages(V& v, Pages& p) {
    return within(v, "Pages", [&] {
        return numbered(p.page, [&](const std::string& n, auto& t) { return toggle(v, n, t); });
    });
}

template <class V, class Set>
bool crossfaderSet(V& v, std::string_view name, Set& s) {
    return within(v, name, [&] {
        return v.image("Background", s.background) && button(v, "Left", s.left) &&
               button(v, "Right", s.right) && button(v, "Full", s.full) &&
               button(v, "Off", s.off) && toggle(v, "Disabled", s.disabled) &&
               toggle(v, "Lock External", s.lockExternal) && meter(v, s.level) &&
               label(v, "Level Label 1", s.levelLabel1) && label(v, "Level Label 2", s.levelLabel2);
    });
}

template <class V, class Group>
bool faderGroup(V& v, std::string_view name, Group& g) {
    return within(v, name, [&] { return upDownFullOff(v, g) && meter(v, g.meter); });
}

template <class V, class Set>
bool chaserSet(V& v, std::string_view name, Set& s) {
    return within(v, name, [&] {
        return v.image("Background", s.background) && faderGroup(v, "Level", s.level) &&
               faderGroup(v, "Speed", s.speed) && toggle(v, "Reverse", s.reverse) &&
               toggle(v, "Forward", s.forward) && toggle(v, "Bally", s.bally) &&
               toggle(v, "Stop", s.stop) && toggle(v, "Fade", s.fade) &&
               toggle(v, "Once", s.once) && toggle(v, "BPM Lock", s.bpmLock) &&
               toggle(v, "Song Link", s.songLink) && button(v, "Cues", s.cues) &&
               button(v, "Step", s.step) && indicator(v, s.indicator) &&
               label(v, "Level Label", s.levelLabel) && label(v, "Speed In Sec", s.speedInSec) &&
               label(v, "Speed In bpm", s.speedInBpm) && label(v, "Cues Display", s.cuesDisplay);
    });
}

// "Crossfaders" and "Chasers": numbered storages, each with its "Active" and
// "InActive" set.
template <class V, class Array, class SetVisit>
bool activeSets(V& v, std::string_view name, Array& items, SetVisit&& visitSet) {
    return within(v, name, [&] {
        return numbered(items, [&](const std::string& n, auto& item) {
            return within(v, n, [&] {
                return visitSet(v, "Active", item.active) && visitSet(v, "InActive", item.inactive);
            });
        });
    });
}

}  // namespace tree_detail

template <class SkinT, class V>
bool visitSkin(SkinT& skin, V& v) {
    using namespace tree_detail;
    return v.version() && general(v, skin.general) && grandmaster(v, skin.grandmaster) &&
           random(v, skin.random) && sequences(v, skin.sequences) && pages(v, skin.pages) &&
           activeSets(
               v, "Crossfaders", skin.crossfaders,
               [](V& w, std::string_view n, auto& set) { return crossfaderSet(w, n, set); }) &&
           activeSets(v, "Chasers", skin.chasers,
                      [](V& w, std::string_view n, auto& set) { return chaserSet(w, n, set); });
}

}  // namespace j4::panel::skin
