/*
 * Builds the chaser panel on ButtonPanel. It maps control indexes to buttons of the current
 * picture set, keys to controls, and presses and repeats to chaser operations, each under a brief
 * engine lock. readEngine copies the chaser's display state and, when it changed, the cue list.
 * putValues then draws the meters, labels, step indicator and cue strip from those copies with no
 * lock held. Mouse, key and repeat entry points run inside an ActionScope, so the refresh they
 * trigger does not move the step indicator; only plain refreshes do.
 */
#include "panel/face/chaser_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "panel/engine/panel_engine.h"
#include "panel/skin/skin_font.h"
#include "panel/face/label_text.h"
#include "panel/face/meter_rules.h"
#include "panel/face/panel_context.h"

namespace j4::panel::face {

namespace {

// Marks the extra refresh that follows an action, for as long as the action runs.
class ActionScope {
  public:
    // The previous value is saved and restored rather than cleared, so a nested scope leaves the
    // flag as the outer scope set it.
    explicit ActionScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~ActionScope() { flag_ = was_; }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

  private:
    bool& flag_;
    bool was_;
};

struct KeyControl {
    int key;
    ChaserControl control;
};

// controlForKey scans this table in order and ignores modifiers, so each key works one control
// whatever is held. BpmLock and SongLink have no key.
constexpr KeyControl KEYS[] = {
    {Qt::Key_Up, ChaserControl::LevelUp},
    {Qt::Key_Down, ChaserControl::LevelDown},
    {Qt::Key_PageUp, ChaserControl::LevelFull},
    {Qt::Key_PageDown, ChaserControl::LevelOff},
    {Qt::Key_Equal, ChaserControl::SpeedUp},
    {Qt::Key_Minus, ChaserControl::SpeedDown},
    {Qt::Key_BracketRight, ChaserControl::SpeedFull},
    {Qt::Key_BracketLeft, ChaserControl::SpeedOff},
    {Qt::Key_S, ChaserControl::Stop},
    {Qt::Key_F, ChaserControl::Forward},
    {Qt::Key_R, ChaserControl::Reverse},
    {Qt::Key_B, ChaserControl::Bally},
    {Qt::Key_A, ChaserControl::Fade},
    {Qt::Key_E, ChaserControl::Once},
    {Qt::Key_C, ChaserControl::Cues},
    {Qt::Key_T, ChaserControl::Step},
};

QString qText(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// The index is clamped, so set() and engine.chaser() never see an out-of-range index. active_
// starts from the context's active chaser and later follows activeChaserChanged.
ChaserPanel::ChaserPanel(PanelContext& context, int index)
    : ButtonPanel(context, CHASER_CONTROL_COUNT),
      index_(std::clamp(index, 0, CHASER_COUNT - 1)),
      active_(context.activeChaser() == index_) {}

const skin::ChaserSet& ChaserPanel::set() const {
    const skin::ChaserSkin& chaser = context().skin().chasers[static_cast<size_t>(index_)];
    return active_ ? chaser.active : chaser.inactive;
}

const skin::SkinImage& ChaserPanel::background() const {
    return set().background;
}

// Toggles pick Selected or Unselected from the state last read by readEngine. Fade shows
// pendingFade, the setting the next step takes. Step is returned after the switch, so every path
// yields a button.
const skin::SkinButton& ChaserPanel::button(int i) const {
    const skin::ChaserSet& s = set();
    const ChaserMode mode = state_.mode;
    switch (static_cast<ChaserControl>(i)) {
        case ChaserControl::LevelUp:
            return s.level.up;
        case ChaserControl::LevelDown:
            return s.level.down;
        case ChaserControl::LevelFull:
            return s.level.full;
        case ChaserControl::LevelOff:
            return s.level.off;
        case ChaserControl::SpeedUp:
            return s.speed.up;
        case ChaserControl::SpeedDown:
            return s.speed.down;
        case ChaserControl::SpeedFull:
            return s.speed.full;
        case ChaserControl::SpeedOff:
            return s.speed.off;
        case ChaserControl::Stop:
            return buttonOf(s.stop, mode == ChaserMode::Stop);
        case ChaserControl::Forward:
            return buttonOf(s.forward, mode == ChaserMode::Forward);
        case ChaserControl::Reverse:
            return buttonOf(s.reverse, mode == ChaserMode::Reverse);
        case ChaserControl::Bally:
            return buttonOf(s.bally, mode == ChaserMode::Bally);
        case ChaserControl::Fade:
            return buttonOf(s.fade, state_.pendingFade);
        case ChaserControl::Once:
            return buttonOf(s.once, state_.once);
        case ChaserControl::BpmLock:
            return buttonOf(s.bpmLock, state_.bpmLock);
        case ChaserControl::SongLink:
            return buttonOf(s.songLink, false);
        case ChaserControl::Cues:
            return s.cues;
        case ChaserControl::Step:
            break;
    }
    return s.step;
}

int ChaserPanel::controlForKey(int key, Modifiers) const {
    // An inactive panel refuses every key, even if the window were to offer one.
    if (!active_) return -1;
    for (const KeyControl& k : KEYS)
        if (k.key == key) return static_cast<int>(k.control);
    return -1;
}

bool ChaserPanel::press(int i, Modifiers modifiers, bool) {
    const auto control = static_cast<ChaserControl>(i);
    if (control == ChaserControl::Cues) {
        // The dialog opens once the press is shown, and takes the release with it.
        context().host().runLater([this, i] {
            context().services().editCues(context().host().owner(), index_);
            release(i);
        });
        // Cues changes nothing in the engine, so no lock is taken and the control does not repeat.
        return false;
    }
    // The lock guard lives until return, so pressChaserControl runs with the panel lock held, as
    // it requires.
    auto engine = context().engine().lock();
    return pressChaserControl(engine.chaser(index_), control, modifiers);
}

void ChaserPanel::repeat(int i, int n) {
    auto engine = context().engine().lock();
    repeatChaserControl(engine.chaser(index_), static_cast<ChaserControl>(i), n);
}

bool ChaserPanel::mouseDown(QPoint point, std::optional<int>& chaser) {
    ActionScope action(inAction_);
    // Controls win over the background: only a press that hits no control can select the chaser.
    if (ButtonPanel::mouseDown(point, chaser)) return true;
    // The background of a panel that is not the active one selects its chaser; the
    // active panel's background is bare skin, where the window is dragged.
    if (active_ || !set().background.contains(point)) return false;
    // Setting the out parameter asks the caller to make this chaser active. active_ itself changes
    // only when activeChaserChanged is called.
    chaser = index_;
    return true;
}

bool ChaserPanel::keyDown(int key, Modifiers modifiers) {
    ActionScope action(inAction_);
    return ButtonPanel::keyDown(key, modifiers);
}

bool ChaserPanel::repeat1() {
    ActionScope action(inAction_);
    return ButtonPanel::repeat1();
}

bool ChaserPanel::repeat2() {
    ActionScope action(inAction_);
    return ButtonPanel::repeat2();
}

void ChaserPanel::activeChaserChanged(int chaser, bool redraw) {
    switchPictureSet(chaser == index_, active_, backgroundShown_, redraw);
}

void ChaserPanel::draw() {
    backgroundShown_.draw(context(), set().background);
    ButtonPanel::draw();
}

void ChaserPanel::reloadSkin() {
    backgroundShown_.forget();
    ButtonPanel::reloadSkin();
}

// takeDisplayState reads and clears the chaser's display state, so this must stay its only reader.
void ChaserPanel::readEngine() {
    auto engine = context().engine().lock();
    Chaser& chaser = engine.chaser(index_);
    state_ = chaser.takeDisplayState();
    // The list is copied only when it changed, not on every refresh.
    if (state_.cuesChanged || !haveCues_) {
        strip_.cues = chaser.cues();
        haveCues_ = true;
    }
    // A step is ORed in rather than assigned. A step seen during an action refresh, when the
    // indicator does not move, still resets it at the next plain refresh.
    stepPending_ = stepPending_ || state_.stepped;
    strip_.step = state_.step;
    strip_.fade = state_.fade;
    strip_.fadePosition = state_.fadePosition;
    strip_.fadeDirection = state_.fadeDirection;
    strip_.forward = state_.forward;
}

bool ChaserPanel::putValues(bool full) {
    const skin::ChaserSet& s = set();
    const skin::SkinImage& under = s.background;
    PanelContext& c = context();
    const double level = levelPercent(state_.level);
    const double speed = speedPercent(state_.speed);
    bool any = levelMeter_.put(c, s.level.meter[meterIndex(level)], under, full);
    any |= levelText_.put(c, s.levelLabel, qText(percentText(level)), under, full);
    any |= speedMeter_.put(c, s.speed.meter[meterIndex(speed)], under, full);
    any |= secondsText_.put(c, s.speedInSec, qText(speedSecondsText(state_.speed)), under, full);
    any |= bpmText_.put(c, s.speedInBpm, qText(speedBpmText(state_.speed)), under, full);
    // Only plain 50 ms refreshes advance the indicator: one frame per refresh, or back to frame 1
    // after a step. Full redraws leave it alone, so redrawing never skips a frame.
    if (!inAction_ && !full) {
        indicator_.refresh(stepPending_);
        stepPending_ = false;
    }
    // frame() runs 1..10, so frame - 1 indexes the skin's indicator pictures 0..9.
    any |= indicatorShown_.put(c, s.indicator[indicator_.frame() - 1], under, full);
    // The strip is redrawn on a full redraw, when the label differs (another picture set, or null
    // after forgetValues), or when cueStripMoved sees a visible change. Only a non-full redraw
    // clears the old rectangle first.
    if (full || stripLabel_ != &s.cuesDisplay || cueStripMoved(stripShown_, strip_)) {
        drawStrip(!full);
        any = true;
    }
    return any;
}

void ChaserPanel::forgetValues() {
    for (ShownPicture* p : {&levelMeter_, &speedMeter_, &indicatorShown_}) p->forget();
    for (ShownText* t : {&levelText_, &secondsText_, &bpmText_}) t->forget();
    // A null label forces the next putValues to draw the strip again.
    stripLabel_ = nullptr;
}

void ChaserPanel::drawStrip(bool inPlace) {
    const skin::SkinLabel& label = set().cuesDisplay;
    // An empty text only clears the rectangle to what lies under it.
    if (inPlace) context().redrawText(label, QString(), set().background);
    // The shown state is recorded before the early returns. An empty box or an empty layout then
    // still counts as drawn and is not retried every refresh.
    stripShown_ = strip_;
    stripLabel_ = &label;
    const QRect& box = label.textRect;
    if (box.isEmpty()) return;

    const QFont font = skin::toQFont(label.font);
    // Measured for the surface it is drawn on, so that widths and drawing agree.
    const QFontMetricsF metrics(font, &context().surface());
    const auto texts =
        layoutCueStrip(strip_, box.left(), box.width(), [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        });
    // The layout is empty only when the chaser has no cues.
    if (texts.empty()) return;
    QPainter& p = context().painter();
    p.save();
    // The per-text rectangles use TextDontClip and the strip can be shifted while fading, so the
    // box clip is what keeps text inside the label.
    p.setClipRect(box);
    p.setFont(font);
    p.setPen(QColor::fromRgba(label.font.colour));
    for (const StripText& t : texts)
        p.drawText(QRect(t.left, box.top(), t.width, box.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(t.text));
    p.restore();
}

}  // namespace j4::panel::face
