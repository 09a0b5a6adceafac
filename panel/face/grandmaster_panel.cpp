/*
 * Binds the four grandmaster buttons and their keys to the shared fader rules: each row of
 * CONTROLS gives a control's skin button, key and FaderButton. press and repeat hold the engine
 * lock only while the fader rules act on the grandmaster. readEngine copies the level under the
 * lock, and putValues turns that copy into a meter picture and a percentage label without it.
 */
#include "panel/face/grandmaster_panel.h"

#include "panel/face/fader_buttons.h"
#include "panel/face/label_text.h"
#include "panel/face/meter_rules.h"

namespace j4::panel::face {

namespace {
struct Control {
    skin::SkinButton skin::GrandmasterSkin::*button;
    int key;
    FaderButton fader;
};
constexpr Control CONTROLS[] = {
    {&skin::GrandmasterSkin::up, Qt::Key_Period, FaderButton::Up},
    {&skin::GrandmasterSkin::down, Qt::Key_Comma, FaderButton::Down},
    {&skin::GrandmasterSkin::full, Qt::Key_Insert, FaderButton::Full},
    {&skin::GrandmasterSkin::off, Qt::Key_Delete, FaderButton::Off},
};
constexpr int COUNT = static_cast<int>(std::size(CONTROLS));
}  // namespace

GrandmasterPanel::GrandmasterPanel(PanelContext& context) : ButtonPanel(context, COUNT) {}

const skin::SkinButton& GrandmasterPanel::button(int i) const {
    return context().skin().grandmaster.*CONTROLS[i].button;
}

int GrandmasterPanel::controlForKey(int key, Modifiers) const {
    for (int i = 0; i < COUNT; ++i)
        if (CONTROLS[i].key == key) return i;
    return -1;
}

bool GrandmasterPanel::press(int i, Modifiers modifiers, bool) {
    auto access = context().engine().lock();
    return pressFaderButton(access.grandmaster(), CONTROLS[i].fader, modifiers);
}

void GrandmasterPanel::repeat(int i, int n) {
    auto access = context().engine().lock();
    repeatFaderButton(access.grandmaster(), CONTROLS[i].fader, n);
}

void GrandmasterPanel::readEngine() {
    level_ = context().engine().lock().grandmaster().level();
}

bool GrandmasterPanel::putValues(bool full) {
    const skin::GrandmasterSkin& s = context().skin().grandmaster;
    // One percentage feeds both elements, e.g. level 4096 gives 50.0, meter index 10 and the text
    // "50.0%".
    const double p = levelPercent(level_);
    const bool meter = meter_.put(context(), s.level[meterIndex(p)], background(), full);
    const bool label = label_.put(context(), s.levelLabel, QString::fromStdString(percentText(p)),
                                  background(), full);
    // Both puts run before the ||, so neither is skipped when the other redraws.
    return meter || label;
}

void GrandmasterPanel::forgetValues() {
    meter_.forget();
    label_.forget();
}

}  // namespace j4::panel::face
