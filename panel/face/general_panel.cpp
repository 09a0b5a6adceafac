/*
 * Maps the General panel's control indices to skin buttons and keys, and turns presses into engine
 * changes or deferred dialogs. The first nine indices follow the BUTTONS table in Id order; the
 * rest are the submaster toggles counted from SUBMASTER1. readEngine copies each submaster's cue
 * and level under the engine lock into plain arrays. button() and putValues draw from those copies
 * without the lock, so they show the state as of the last readEngine. Dialogs and the menu go
 * through openLater, which lets the control go only after they return.
 */
#include "panel/face/general_panel.h"

#include "panel/face/label_text.h"

namespace j4::panel::face {

namespace {
// Control indices; COUNT is passed to ButtonPanel as the number of controls, so the order here
// must match BUTTONS.
enum Id {
    SAVE,
    CLEAR,
    TAP,
    CONFIG,
    HELP,
    MINIMIZE,
    CLOSE,
    ASSIGN,
    ADD_LINK,
    SUBMASTER1,
    COUNT = SUBMASTER1 + SUBMASTER_COUNT
};

struct Button {
    skin::SkinButton skin::GeneralSkin::*button;
    int key;
};
// Indexed by Id below SUBMASTER1; a key of 0 means no shortcut, and controlForKey skips it so an
// incoming key of 0 matches nothing.
constexpr Button BUTTONS[SUBMASTER1] = {
    {&skin::GeneralSkin::saveSequence, Qt::Key_V},
    {&skin::GeneralSkin::clearSequence, Qt::Key_Z},
    {&skin::GeneralSkin::tap, Qt::Key_Space},
    {&skin::GeneralSkin::config, 0},
    {&skin::GeneralSkin::help, Qt::Key_Slash},
    {&skin::GeneralSkin::minimize, 0},
    {&skin::GeneralSkin::close, 0},
    {&skin::GeneralSkin::assign, 0},
    {&skin::GeneralSkin::addLink, 0},
};
constexpr int SUBMASTER_KEYS[SUBMASTER_COUNT] = {Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};

// A control index to a submaster number, e.g. SUBMASTER1 + 2 gives submaster 2.
constexpr int submasterOf(int i) {
    return i - SUBMASTER1;
}
}  // namespace

GeneralPanel::GeneralPanel(PanelContext& context) : ButtonPanel(context, COUNT) {}

const skin::SkinButton& GeneralPanel::button(int i) const {
    const skin::GeneralSkin& s = context().skin().general;
    if (i < SUBMASTER1) return s.*BUTTONS[i].button;
    const auto sub = static_cast<size_t>(submasterOf(i));
    // The second argument is true only while the level read last equals FULL exactly.
    return buttonOf(s.submaster[sub], levels_[sub] == static_cast<int32_t>(FULL));
}

int GeneralPanel::controlForKey(int key, Modifiers) const {
    for (int i = 0; i < SUBMASTER1; ++i)
        if (BUTTONS[i].key != 0 && BUTTONS[i].key == key) return i;
    for (int s = 0; s < SUBMASTER_COUNT; ++s)
        if (SUBMASTER_KEYS[s] == key) return SUBMASTER1 + s;
    return -1;
}

bool GeneralPanel::mouseDown(QPoint point, std::optional<int>& chaser) {
    // Kept so a Config press by mouse opens its menu at the press point.
    pressedAt_ = point;
    return ButtonPanel::mouseDown(point, chaser);
}

void GeneralPanel::openLater(int i, void (*open)(PanelServices&, QWidget*, QPoint), QPoint at) {
    PanelHost& host = context().host();
    PanelServices& services = context().services();
    // release(i) runs only after open returns, since the dialog's own event loop took the button's
    // release.
    host.runLater([this, i, open, at, &host, &services] {
        open(services, host.owner(), at);
        release(i);
    });
}

bool GeneralPanel::press(int i, Modifiers, bool byKey) {
    PanelHost& host = context().host();
    switch (i) {
        case SAVE:
            openLater(i, [](PanelServices& s, QWidget* o, QPoint) { s.saveSequence(o); });
            break;
        case CLEAR:
            openLater(i, [](PanelServices& s, QWidget* o, QPoint) { s.clearSequence(o); });
            break;
        case TAP: {
            // The lock is held only for the tap; nothing is drawn while it is held.
            auto access = context().engine().lock();
            access.tap(access.activeChaserIndex());
            break;
        }
        case CONFIG:
            // Config has no key, but keep the menu on the window if one ever calls it.
            openLater(
                i, [](PanelServices& s, QWidget* o, QPoint at) { s.configMenu(o, at); },
                host.toGlobal(byKey ? QPoint() : pressedAt_));
            break;
        case HELP:
            openLater(i, [](PanelServices& s, QWidget* o, QPoint) { s.about(o); });
            break;
        case MINIMIZE:
            host.minimize();
            break;
        case CLOSE:
            host.requestClose();
            break;
        case ASSIGN:
            openLater(i, [](PanelServices& s, QWidget* o, QPoint) { s.assignCues(o); });
            break;
        case ADD_LINK:
            break;
        default:
            context().engine().lock().submasters().toggle(submasterOf(i));
            break;
    }
    // No General control asks to repeat while held.
    return false;
}

void GeneralPanel::readEngine() {
    auto access = context().engine().lock();
    const SubmasterBank& bank = access.submasters();
    for (int s = 0; s < SUBMASTER_COUNT; ++s) {
        // Copied under the lock so button() and putValues can read them after it is let go.
        cues_[static_cast<size_t>(s)] = bank.cue(s);
        levels_[static_cast<size_t>(s)] = bank.level(s);
    }
}

bool GeneralPanel::putValues(bool full) {
    const skin::GeneralSkin& s = context().skin().general;
    bool any = false;
    for (size_t i = 0; i < labels_.size(); ++i)
        any |= labels_[i].put(context(), s.submasterDisplay[i],
                              QString::fromStdString(numberText(cues_[i])), background(), full);
    return any;
}

void GeneralPanel::forgetValues() {
    for (ShownText& t : labels_) t.forget();
}

}  // namespace j4::panel::face
