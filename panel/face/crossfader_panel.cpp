/*
 * Builds the crossfader panel on ButtonPanel. A table ties the four fader buttons to their skin
 * members, keys and FaderButton roles, and the Disabled and Lock External toggles follow as plain
 * ids. Presses and repeats lock the engine and drive crossfader index_ through the shared
 * fader-button routines. readEngine copies the position and on/off state, which putValues turns
 * into the meter and two percent labels. The picture set follows whether the active chaser is one
 * of this crossfader's pair.
 */
#include "panel/face/crossfader_panel.h"

#include "panel/face/fader_buttons.h"
#include "panel/face/label_text.h"
#include "panel/face/meter_rules.h"

namespace j4::panel::face {

namespace {
// The Id values are the control indexes. LEFT..OFF_BUTTON must match the FADER_CONTROLS order so
// that i < FADER_COUNT can index the table directly. COUNT sizes the ButtonPanel.
enum Id { LEFT, RIGHT, FULL_BUTTON, OFF_BUTTON, DISABLED, LOCK_EXTERNAL, COUNT };
struct Control {
    // The pointer to member picks the button from whichever set, Active or InActive, set() returns
    // now.
    skin::SkinButton skin::CrossfaderSet::*button;
    int key;
    FaderButton fader;
};
// The four fader buttons; the toggles follow.
constexpr Control FADER_CONTROLS[] = {
    {&skin::CrossfaderSet::left, Qt::Key_Left, FaderButton::Down},
    {&skin::CrossfaderSet::right, Qt::Key_Right, FaderButton::Up},
    {&skin::CrossfaderSet::full, Qt::Key_End, FaderButton::Full},
    {&skin::CrossfaderSet::off, Qt::Key_Home, FaderButton::Off},
};
constexpr int FADER_COUNT = static_cast<int>(std::size(FADER_CONTROLS));
}  // namespace

CrossfaderPanel::CrossfaderPanel(PanelContext& context, int index)
    : ButtonPanel(context, COUNT), index_(index < 0 ? 0 : index % CROSSFADER_COUNT) {}

const skin::CrossfaderSet& CrossfaderPanel::set() const {
    const skin::CrossfaderSkin& s = context().skin().crossfaders[static_cast<size_t>(index_)];
    return holds_ ? s.active : s.inactive;
}

const skin::SkinButton& CrossfaderPanel::button(int i) const {
    const skin::CrossfaderSet& s = set();
    if (i < FADER_COUNT) return s.*FADER_CONTROLS[i].button;
    // Disabled shows Selected while the crossfader is off (active_ false).
    if (i == DISABLED) return buttonOf(s.disabled, !active_);
    return buttonOf(s.lockExternal, false);
}

int CrossfaderPanel::controlForKey(int key, Modifiers) const {
    for (int i = 0; i < FADER_COUNT; ++i)
        if (FADER_CONTROLS[i].key == key) return i;
    return -1;
}

bool CrossfaderPanel::press(int i, Modifiers modifiers, bool) {
    // Lock External returns before the lock is taken, so it never touches the engine.
    if (i == LOCK_EXTERNAL) return false;
    auto access = context().engine().lock();
    Crossfader& fader = access.crossfader(index_);
    if (i == DISABLED) {
        fader.toggleActive();
        return false;
    }
    // Unlike the chaser's Level and Speed, this call passes no rate table.
    return pressFaderButton(fader, FADER_CONTROLS[i].fader, modifiers);
}

void CrossfaderPanel::repeat(int i, int n) {
    // Only the four fader buttons have repeat behaviour; the toggles are ignored.
    if (i >= FADER_COUNT) return;
    auto access = context().engine().lock();
    repeatFaderButton(access.crossfader(index_), FADER_CONTROLS[i].fader, n);
}

void CrossfaderPanel::readEngine() {
    auto access = context().engine().lock();
    const Crossfader& fader = access.crossfader(index_);
    position_ = fader.position();
    active_ = fader.active();
}

bool CrossfaderPanel::putValues(bool full) {
    const skin::CrossfaderSet& s = set();
    const double p = levelPercent(position_);
    // For example, position 30% while on shows 70 on the left and 30 on the right; while off, both
    // show 100.
    const QString left = QString::fromStdString(percentText(active_ ? 100.0 - p : 100.0));
    const QString right = QString::fromStdString(percentText(active_ ? p : 100.0));
    bool any = meter_.put(context(), s.level[meterIndex(p)], background(), full);
    any |= label1_.put(context(), s.levelLabel1, left, background(), full);
    any |= label2_.put(context(), s.levelLabel2, right, background(), full);
    return any;
}

void CrossfaderPanel::forgetValues() {
    meter_.forget();
    label1_.forget();
    label2_.forget();
}

void CrossfaderPanel::draw() {
    background_.draw(context(), set().background);
    ButtonPanel::draw();
}

void CrossfaderPanel::reloadSkin() {
    background_.forget();
    ButtonPanel::reloadSkin();
}

void CrossfaderPanel::activeChaserChanged(int chaser, bool redraw) {
    // Chasers 2q and 2q+1 belong to crossfader q, so chaser / 2 picks the owner, e.g. chaser 3
    // belongs to crossfader 1.
    switchPictureSet(chaser / 2 == index_, holds_, background_, redraw);
}

}  // namespace j4::panel::face
