/*
 * Converts one mode of a fixture definition into an ordered, laid-out list of Template controls.
 * convertMode runs fixed passes over one vector of Slots that share the owned flag. resolveSlots
 * checks and sorts the channels. modeSwitch turns a channel whose capabilities alias other
 * channels into a paged mode control. positions pairs pan with tilt. singles makes a fader or
 * select of each remaining channel and joins a fine channel to its coarse fader. Each pass skips
 * slots that an earlier pass owned, so mode switches claim their targets before pairing and
 * singles run. The controls are then sorted by first offset and laid out.
 */
#include "show/fixture_import/mode_converter.h"

#include <algorithm>
#include <set>

#include "show/fader_control.h"
#include "show/fixture_import/channel_role.h"
#include "show/fixture_import/control_grid.h"
#include "show/fixture_import/fixture_limits.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"

namespace j4::show::fixture_import {

namespace {

using Kind = ChannelRole::Kind;

// One channel of the mode at its offset, with the role computed once from its definition. channel
// points into the fixture definition, which must outlive the slots.
struct Slot {
    int32_t offset = 0;
    const ChannelDefinition* channel = nullptr;
    ChannelRole role;
    bool owned = false;  // taken by a position control, a mode control or a 16-bit pair
};

// A control with the offset of its first channel, which orders the Template.
struct Placed {
    int32_t offset = 0;
    std::unique_ptr<Control> control;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A channel that becomes one control on one channel: not pan or tilt (they pair into a
// position control) and not the fine byte of another channel.
bool isSingle(const ChannelRole& role) {
    // A fine pan or a coarse tilt fails; a coarse intensity or colour channel passes.
    return role.kind != Kind::Pan && role.kind != Kind::Tilt && !role.fine;
}

// Both callers set grandMaster for intensity channels only.
std::unique_ptr<FaderControl> makeFader(const std::string& name, int32_t offset, bool grandMaster) {
    auto f = std::make_unique<FaderControl>();
    f->setName(name);
    f->setChannelOffset(offset);
    f->setGrandMasterControlled(grandMaster);
    return f;
}

std::unique_ptr<Control> makeSingle(const ChannelDefinition& channel, const ChannelRole& role,
                                    int32_t offset) {
    // Only a coarse channel of kind Other with named ranges becomes a select. Every other channel
    // becomes a fader, intensity ones under the grand master.
    if (role.kind == Kind::Other && !role.fine && hasNamedRanges(channel)) {
        auto s = std::make_unique<SelectControl>();
        s->setName(channel.name);
        s->setChannelOffset(offset);
        std::vector<SelectItem> items;
        items.reserve(channel.capabilities.size());
        // Each capability becomes one item at the low end of its range. An unnamed range shows its
        // bounds, e.g. min 10 and max 19 give "10-19". The reader has kept min inside 0..255, so
        // the cast to uint8_t keeps the value.
        for (const Capability& c : channel.capabilities)
            items.push_back(
                {static_cast<uint8_t>(c.min),
                 c.text.empty() ? std::to_string(c.min) + "-" + std::to_string(c.max) : c.text});
        s->setItems(std::move(items));
        return s;
    }
    return makeFader(channel.name, offset, role.kind == Kind::Intensity);
}

// Checks and sorts the mode's channels; a refusal when the mode cannot be imported.
std::optional<Refusal> resolveSlots(const FixtureDefinition& fixture, const ModeDefinition& mode,
                                    std::vector<Slot>& slots) {
    const std::string where = "mode " + quoted(mode.name) + ": ";
    std::set<int32_t> offsets;
    for (const ModeSlot& s : mode.slots) {
        // The first bad slot ends the check. The offset is tested before the name, so a slot with
        // both faults reports the number.
        if (s.offset < 0 || s.offset > MAX_MODE_OFFSET)
            return Refusal{SkipReason::BadChannelNumber,
                           where + "channel " + quoted(s.channel) + " has no number in 0..511"};
        // insert returns false in second when the offset is already in the set.
        if (!offsets.insert(s.offset).second)
            return Refusal{SkipReason::BadChannelNumber,
                           where + "channel number " + std::to_string(s.offset) + " repeats"};
        const ChannelDefinition* channel = fixture.channel(s.channel);
        if (!channel)
            return Refusal{SkipReason::UnknownChannel,
                           where + "channel " + quoted(s.channel) + " is not defined"};
        slots.push_back({s.offset, channel, roleOf(*channel), false});
    }
    // Reached with no slots only when the mode lists none.
    if (slots.empty()) return Refusal{SkipReason::EmptyMode, where + "uses no channel"};
    // The mode file may list channels in any order. Sorting lets the later passes work in channel
    // order, and because offsets are unique the order is fully determined.
    std::sort(slots.begin(), slots.end(),
              [](const Slot& a, const Slot& b) { return a.offset < b.offset; });
    return std::nullopt;
}

// Exact-name linear search: the first slot using the channel, or -1 when the mode does not use it.
int slotNamed(const std::vector<Slot>& slots, const std::string& name) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].channel->name == name) return static_cast<int>(i);
    return -1;
}

// The alias of a capability for this mode and target channel, or null.
const Alias* aliasFor(const Capability& c, const std::string& mode, const std::string& target) {
    for (const Alias& a : c.aliases)
        if (a.mode == mode && a.channel == target) return &a;
    return nullptr;
}

// Builds the mode control of slot `s` when its aliases map cleanly, marking the
// channels it takes; otherwise returns null with the reason in `why`.
std::unique_ptr<Control> modeSwitch(const FixtureDefinition& fixture, const ModeDefinition& mode,
                                    std::vector<Slot>& slots, size_t s, std::string& why) {
    // The reference stays valid because this function never resizes slots.
    const Slot& switching = slots[s];
    std::vector<int> targets;
    // This first loop only validates. Every alias for this mode must name a used, single-channel,
    // unowned target other than the switching channel, and must point to a defined channel. The
    // first failure rejects the whole switch, with why set.
    for (const Capability& c : switching.channel->capabilities)
        for (const Alias& a : c.aliases) {
            if (a.mode != mode.name) continue;
            const int t = slotNamed(slots, a.channel);
            if (t < 0) {
                why = "it switches " + quoted(a.channel) + ", which the mode does not use";
                return nullptr;
            }
            const ChannelDefinition* with = fixture.channel(a.with);
            if (!with) {
                why = "it switches to " + quoted(a.with) + ", which is not defined";
                return nullptr;
            }
            if (!isSingle(roleOf(*with)) || !isSingle(slots[t].role) ||
                static_cast<size_t>(t) == s) {
                why = "it switches " + quoted(a.channel) + ", which is not a one-channel control";
                return nullptr;
            }
            if (slots[t].owned) {
                why = "another channel already switches " + quoted(a.channel);
                return nullptr;
            }
            // A target aliased by several capabilities is kept once.
            if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
        }
    // Returning null with why empty tells convertMode that this channel is no switch at all, so no
    // note is written.
    if (targets.empty()) return nullptr;  // no alias for this mode: an ordinary channel
    // Checked after the alias scan, so an owned channel with no alias for this mode gives no note.
    if (switching.owned || !isSingle(switching.role)) {
        why = "it is itself switched or part of another control";
        return nullptr;
    }
    // Sorted so that every page lists its sub-controls in channel order.
    std::sort(targets.begin(), targets.end());

    auto control = std::make_unique<PagedModeControl>();
    control->setName(switching.channel->name);
    control->setChannelOffset(switching.offset);
    control->setActive(true);
    std::vector<ModePage> pages;
    // There is one page per capability, including ranges with no alias; on those pages each target
    // keeps its own channel's meaning.
    for (const Capability& c : switching.channel->capabilities) {
        ModePage page;
        page.modeValue = static_cast<uint8_t>(c.min);
        page.rangeLow = static_cast<uint8_t>(c.min);
        page.rangeHigh = static_cast<uint8_t>(c.max);
        page.tabText =
            c.text.empty() ? std::to_string(c.min) + "-" + std::to_string(c.max) : c.text;
        for (int t : targets) {
            const Alias* a = aliasFor(c, mode.name, slots[t].channel->name);
            // The first loop found fixture.channel(a->with) for every alias of this mode, so the
            // dereference has a channel.
            const ChannelDefinition& meaning = a ? *fixture.channel(a->with) : *slots[t].channel;
            page.controls.push_back(makeSingle(meaning, roleOf(meaning), slots[t].offset));
        }
        pages.push_back(std::move(page));
    }
    control->setPages(std::move(pages));
    // The size is checked before anything is marked owned, so a switch that does not fit leaves
    // its channels free for the later passes.
    if (!modeSizeFor(*control).fits()) {
        why = "its pages do not fit a mode control";
        return nullptr;
    }
    slots[s].owned = true;
    for (int t : targets) slots[t].owned = true;
    return control;
}

// Pairs the i-th free pan with the i-th free tilt (and their fine channels when both
// have one).
void positions(std::vector<Slot>& slots, std::vector<Placed>& out) {
    const auto freeOf = [&](Kind kind, bool fine) {
        std::vector<size_t> found;
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].owned && slots[i].role.kind == kind && slots[i].role.fine == fine)
                found.push_back(i);
        return found;
    };
    const auto pans = freeOf(Kind::Pan, false), tilts = freeOf(Kind::Tilt, false);
    const auto panFines = freeOf(Kind::Pan, true), tiltFines = freeOf(Kind::Tilt, true);
    // Pans or tilts left without a partner stay free and become faders in singles.
    for (size_t i = 0; i < pans.size() && i < tilts.size(); ++i) {
        auto p = std::make_unique<PositionControl>();
        // The first pair is "Pan/Tilt", the second "Pan/Tilt 2", and so on.
        p->setName(i == 0 ? "Pan/Tilt" : "Pan/Tilt " + std::to_string(i + 1));
        Slot& pan = slots[pans[i]];
        Slot& tilt = slots[tilts[i]];
        pan.owned = tilt.owned = true;
        // Fine channels join the pair of the same rank only when both a pan fine and a tilt fine
        // exist at that rank; otherwise they stay free for singles.
        if (i < panFines.size() && i < tiltFines.size()) {
            Slot& panFine = slots[panFines[i]];
            Slot& tiltFine = slots[tiltFines[i]];
            panFine.owned = tiltFine.owned = true;
            p->setFourChannels(true);
            (void)p->setOffsets(pan.offset, panFine.offset, tilt.offset, tiltFine.offset);
        } else {
            (void)p->setOffsets(pan.offset, 0, tilt.offset, 0);
        }
        // The control is placed at whichever of pan and tilt comes first, e.g. tilt at 3 and pan
        // at 5 place it at 3.
        out.push_back({std::min(pan.offset, tilt.offset), std::move(p)});
    }
}

// The rest: one control per channel, a fine channel joined to its coarse fader.
void singles(std::vector<Slot>& slots, std::vector<Placed>& out) {
    struct Coarse {
        size_t slot;
        FaderControl* fader;  // null for a select
        bool paired = false;
    };
    std::vector<Coarse> coarse;
    // First pass: every free coarse channel becomes a control. This means each fine channel is
    // matched against the complete list, wherever its coarse channel lies.
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (s.owned || s.role.fine) continue;
        s.owned = true;
        auto control = makeSingle(*s.channel, s.role, s.offset);
        FaderControl* fader = control->kind() == ControlKind::Fader
                                  ? static_cast<FaderControl*>(control.get())
                                  : nullptr;
        coarse.push_back({i, fader});
        out.push_back({s.offset, std::move(control)});
    }
    // Second pass: every slot still free here is a fine channel, because the first pass took all
    // the coarse ones.
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& fine = slots[i];
        if (fine.owned) continue;
        fine.owned = true;
        // Its coarse channel: the first free fader with the same preset or colour
        // anywhere in the mode (fine channels often follow all the coarse ones), else
        // the fader just before it when it is of the same group.
        const bool specific = !fine.channel->preset.empty() || !fine.channel->colour.empty();
        Coarse* partner = nullptr;
        for (Coarse& c : coarse)
            if (specific && c.fader && !c.paired && slots[c.slot].role.key == fine.role.key) {
                partner = &c;
                break;
            }
        // This loop is a fallback, used only when the key search found nothing. It takes the first
        // unpaired fader exactly one offset below and in the same group, e.g. coarse at 6 and fine
        // at 7.
        for (Coarse& c : coarse) {
            const Slot& cs = slots[c.slot];
            if (!partner && c.fader && !c.paired && cs.offset == fine.offset - 1 &&
                cs.role.group == fine.role.group)
                partner = &c;
        }
        // A fine channel with no partner becomes its own 8-bit fader at its own offset.
        if (!partner) {
            out.push_back({fine.offset, makeFader(fine.channel->name, fine.offset,
                                                  fine.role.kind == Kind::Intensity)});
            continue;
        }
        partner->paired = true;
        FaderControl& f = *partner->fader;
        // The fader keeps its Placed offset, the coarse one recorded in the first pass. Its high
        // offset becomes the coarse channel, its channel offset the fine one, and its range
        // 0..MAX_16BIT.
        f.setTwoChannels(true);
        (void)f.setHighChannelOffset(slots[partner->slot].offset);
        (void)f.setChannelOffset(fine.offset);
        (void)f.setRange(0, FaderControl::MAX_16BIT);
    }
}

}  // namespace

ModeConversion convertMode(const FixtureDefinition& fixture, const ModeDefinition& mode) {
    ModeConversion result;
    std::vector<Slot> slots;
    if (auto refusal = resolveSlots(fixture, mode, slots)) {
        result.refusal = std::move(refusal);
        return result;
    }
    std::vector<Placed> placed;
    for (size_t s = 0; s < slots.size(); ++s) {
        std::string why;
        // Slots are tried as switches in offset order, so flags owned by an earlier switch can
        // make a later one fail with a note.
        if (auto control = modeSwitch(fixture, mode, slots, s, why))
            placed.push_back({slots[s].offset, std::move(control)});
        else if (!why.empty())
            result.notes.push_back("mode " + quoted(mode.name) + ": channel " +
                                   quoted(slots[s].channel->name) + " is a select: " + why);
    }
    positions(slots, placed);
    singles(slots, placed);
    // Each control is placed at one of its own owned slots, so the offsets are unique and the
    // Template follows channel order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    for (Placed& p : placed) result.controls.push_back(std::move(p.control));
    // Layout runs last, on the final order, so the grid follows channel order.
    layOutControls(result.controls);
    return result;
}

}  // namespace j4::show::fixture_import
