#include "ui/live/bump_group.h"

#include <bit>

namespace j4::ui::live {

namespace {

constexpr uint32_t bitOf(int index) {
    return uint32_t{1} << index;
}

}  // namespace

BumpGroup::BumpGroup(SubmasterLevels& levels) : levels_(levels) {}

bool BumpGroup::attach(int index, SubmasterStrip& strip) {
    if (index < 0 || index >= common::SUBMASTER_COUNT || strip.index() != index) return false;
    strips_[index] = &strip;
    return true;
}

void BumpGroup::notify(const Notification& n) {
    if (n.control == BUMP_MODE_CONTROL) {
        if (n.wparam >= static_cast<int>(BumpMode::Flash) &&
            n.wparam <= static_cast<int>(BumpMode::Solo))
            setMode(static_cast<BumpMode>(n.wparam));
        return;
    }
    const int index = n.control - FIRST_SUBMASTER_CONTROL;
    if (index < 0 || index >= common::SUBMASTER_COUNT) return;
    switch (n.lparam) {
        case FADER_MOVED:
            fader(index, n.wparam);
            break;
        case BUMP_WENT_DOWN:
            bumpDown(index);
            break;
        case BUMP_CAME_UP:
            bumpUp(index);
            break;
        default:
            break;
    }
}

void BumpGroup::setMode(BumpMode mode) {
    if (mode == mode_) return;
    // Each strip's "came up" comes back through notify while mode_ is still the old one.
    for (SubmasterStrip* strip : strips_)
        if (strip != nullptr) (void)strip->releaseForModeChange();
    // A bump whose strip is not attached, or whose notification went elsewhere, is
    // brought up here so its level is restored all the same.
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i)
        if ((down_ & bitOf(i)) != 0) bumpUp(i);
    if (mode_ == BumpMode::Latch || mode == BumpMode::Latch)
        for (SubmasterStrip* strip : strips_)
            if (strip != nullptr) strip->setMomentary(mode != BumpMode::Latch);
    mode_ = mode;
}

void BumpGroup::releaseKeys() {
    for (SubmasterStrip* strip : strips_)
        if (strip != nullptr) strip->pressByKey(false);
}

int BumpGroup::soloCount() const {
    return mode_ == BumpMode::Solo ? std::popcount(down_) : 0;
}

void BumpGroup::fader(int index, common::Level value) {
    if (soloCount() == 0) {
        levels_.setSubmasterLevel(index, value);
        return;
    }
    // Ignored while soloing: the fader goes back to the level, which no poll would
    // report since the level did not change.
    if (strips_[index] != nullptr) strips_[index]->setValue(levels_.submasterLevel(index));
}

void BumpGroup::bumpDown(int index) {
    if ((down_ & bitOf(index)) != 0) return;
    if (mode_ != BumpMode::Solo) {
        saved_[index] = levels_.submasterLevel(index);
        levels_.setSubmasterLevel(index, common::FULL_LEVEL);
    } else if (down_ == 0) {
        SubmasterLevels::Levels solo{};
        for (int i = 0; i < common::SUBMASTER_COUNT; ++i) saved_[i] = levels_.submasterLevel(i);
        solo[index] = common::FULL_LEVEL;
        levels_.setSubmasterLevels(solo, index);
    } else {
        levels_.setSubmasterLevel(index, common::FULL_LEVEL);
    }
    down_ |= bitOf(index);
}

void BumpGroup::bumpUp(int index) {
    if ((down_ & bitOf(index)) == 0) return;
    const bool lastSolo = soloCount() == 1;
    down_ &= ~bitOf(index);
    if (mode_ != BumpMode::Solo)
        levels_.setSubmasterLevel(index, saved_[index]);
    else if (lastSolo)
        levels_.setSubmasterLevels(saved_, SubmasterLevels::NO_BUMP);
    else
        levels_.setSubmasterLevel(index, 0);
}

}  // namespace j4::ui::live
