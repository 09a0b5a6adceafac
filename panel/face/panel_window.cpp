/*
 * Hosts the panels in one frameless window. It builds them on its drawing context, routes mouse,
 * key, activation and timer events to them, and after each event ends the context's draw pass and
 * schedules a repaint that copies the surface to the screen. Panels answer with booleans whether
 * they handled an event or redrew. The window stops a dispatch at the first handler, and on timer
 * ticks repaints only when something changed. It also acts as the panels' host for repeat timers,
 * posted chaser keys, deferred work and closing. The active chaser is kept both in the engine and
 * in the context, and selectChaser updates both and tells every panel.
 */
#include "panel/face/panel_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "panel/face/panel_keys.h"

namespace j4::panel::face {

namespace {
// Packs the toolkit's flags into the panel's Shift, Ctrl and Alt booleans. Any other modifier,
// such as Meta, is dropped.
Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
            m.testFlag(Qt::AltModifier)};
}

// Alt held with any key, or F10 without it, routes the key to sysKeyDown/sysKeyUp instead of
// keyDown/keyUp.
bool isSystemKey(int key, Qt::KeyboardModifiers m) {
    return key == Qt::Key_F10 || m.testFlag(Qt::AltModifier);
}
}  // namespace

PanelWindow::PanelWindow(PanelEngine& engine, PanelServices& services, const skin::Skin& skin,
                         PanelWindowOptions options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      engine_(engine),
      services_(services),
      options_(options),
      context_(engine, services, *this) {
    setWindowTitle(QStringLiteral("Quelvo"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    refreshTimer_.setInterval(REFRESH_MS);
    mouseRepeatTimer_.setInterval(REPEAT_MS);
    keyRepeatTimer_.setInterval(REPEAT_MS);
    connect(&refreshTimer_, &QTimer::timeout, this, &PanelWindow::refreshTick);
    connect(&mouseRepeatTimer_, &QTimer::timeout, this, &PanelWindow::mouseRepeatTick);
    connect(&keyRepeatTimer_, &QTimer::timeout, this, &PanelWindow::keyRepeatTick);

    // The skin goes in before makePanels: panels are made only after the context has a skin.
    context_.setSkin(skin);
    panels_ = makePanels(context_);
    // The access object lives only for this statement, so the engine lock is not held while the
    // panels are told and drawn.
    const int chaser = engine_.lock().activeChaserIndex();
    context_.setActiveChaser(chaser);
    // The flag is false for this startup notice; selectChaser passes true for a selection made
    // while running.
    for (auto& p : panels_) p->activeChaserChanged(chaser, false);
    applySkinGeometry();
    for (auto& p : panels_) p->reloadSkin();
    drawEverything();
}

// Stopping the timers first keeps a tick from reaching panels during teardown. The open draw pass
// is then ended.
PanelWindow::~PanelWindow() {
    refreshTimer_.stop();
    mouseRepeatTimer_.stop();
    keyRepeatTimer_.stop();
    context_.endPass();
}

void PanelWindow::setSkin(const skin::Skin& skin) {
    context_.setSkin(skin);
    // The pointer named a picture of the replaced skin. drawEverything sets it again from the new
    // one.
    focusShown_ = nullptr;
    applySkinGeometry();
    for (auto& p : panels_) p->reloadSkin();
    drawEverything();
}

void PanelWindow::applySkinGeometry() {
    // The window size follows the surface. An empty background shape leaves the window
    // rectangular; otherwise input and painting are cut to the shape.
    setFixedSize(context_.surface().size());
    const QRegion& shape = context_.skin().general.background.shape;
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
}

const skin::SkinImage& PanelWindow::focusPicture() const {
    const skin::GeneralSkin& g = context_.skin().general;
    return active_ ? g.focus : g.nonFocus;
}

// Draws the background, then each panel in list order, then the focus picture on top. It records
// which focus picture is shown so changeEvent can swap only that picture.
void PanelWindow::drawEverything() {
    context_.draw(context_.skin().general.background);
    for (auto& p : panels_) p->draw();
    const skin::SkinImage& focus = focusPicture();
    context_.draw(focus);
    focusShown_ = &focus;
    showSurface();
}

// Every path to the screen goes through here: the pass ends first, and update() then schedules one
// repaint, however many calls come before it.
void PanelWindow::showSurface() {
    context_.endPass();
    update();
}

void PanelWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole surface is copied from the origin, which WA_OpaquePaintEvent relies on: nothing
    // under the widget is painted first.
    p.drawImage(0, 0, context_.surface());
}

// --- mouse ---

void PanelWindow::mousePressEvent(QMouseEvent* event) {
    // Only the left button presses. The context learns the modifiers and the button-down state
    // before any panel looks at them.
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    context_.setEventState(modifiersOf(event->modifiers()), true);
    std::optional<int> chaser;
    bool handled = false;
    // The first panel returning true stops the search. A press on no control starts a window drag
    // from this window-local point.
    for (auto& p : panels_)
        if ((handled = p->mouseDown(point, chaser))) break;
    if (!handled) {
        dragging_ = true;
        dragFrom_ = point;
    }
    // A chaser named by a panel is applied after the loop, so every panel sees the change.
    if (chaser) selectChaser(*chaser);
    showSurface();
}

void PanelWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (dragging_) {
        // Both points are window-local. Moving the window by their difference puts dragFrom_ back
        // under the pointer: a press at (10,10) followed by a move reported at (15,12) moves the
        // window by (5,2).
        move(pos() + (point - dragFrom_));
        return;
    }
    context_.setEventState(modifiersOf(event->modifiers()), event->buttons() != Qt::NoButton);
    bool changed = false;
    // Every panel is called (|= does not short-circuit), since hover can end on one panel and
    // begin on another in the same move.
    for (auto& p : panels_) changed |= p->mouseMove(event->buttons(), point);
    if (changed) showSurface();
}

void PanelWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Repeat and drag end on any left release, whichever panel handles it.
    mouseRepeatTimer_.stop();
    mouseRepeating_ = false;
    dragging_ = false;
    context_.setEventState(modifiersOf(event->modifiers()), event->buttons() != Qt::NoButton);
    const QPoint point = event->position().toPoint();
    for (auto& p : panels_)
        if (p->mouseUp(point)) break;
    // Moves while the button was held were not shown: the pointer's place counts again.
    if (!event->buttons())
        for (auto& p : panels_) p->mouseMove(Qt::NoButton, point);
    showSurface();
}

void PanelWindow::leaveEvent(QEvent*) {
    // The pointer left: nothing shows Hover any more.
    if (dragging_) return;
    bool changed = false;
    for (auto& p : panels_) changed |= p->mouseMove(Qt::NoButton, QPoint(-1, -1));
    if (changed) showSurface();
}

// --- keyboard ---

void PanelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    // Presses and releases are both normalised this way, so a release made after Shift went up
    // still matches its press.
    const int key = baseKey(event->key());
    const Modifiers modifiers = modifiersOf(event->modifiers());
    const bool system = isSystemKey(key, event->modifiers());
    // A key event keeps the mouse-button state already recorded.
    context_.setEventState(modifiers, context_.anyMouseButtonDown());
    // Digits select only without Alt or F10: Key_3 - Key_1 gives chaser 2. Shift+'3' arrives as
    // '#', and baseKey makes it Key_3, so it selects chaser 2 as well.
    if (!system && key >= Qt::Key_1 && key <= Qt::Key_4)
        selectChaser(key - Qt::Key_1);
    else
        offerKeyDown(key, modifiers, system);
    showSurface();
}

// Only seven panels are offered a key-down. Chasers 0 and 1 use crossfader panel 0, and chasers 2
// and 3 use panel 1 (active / 2). The inactive chaser panels get no key-downs.
void PanelWindow::offerKeyDown(int key, Modifiers modifiers, bool system) {
    const int active = context_.activeChaser();
    const int order[] = {GENERAL_PANEL,      GRANDMASTER_PANEL, RANDOM_PANEL,
                         SEQUENCES_PANEL,    PAGES_PANEL,       crossfaderPanel(active / 2),
                         chaserPanel(active)};
    for (int i : order) {
        Panel& p = *panels_[static_cast<size_t>(i)];
        if (system ? p.sysKeyDown(key, modifiers) : p.keyDown(key, modifiers)) return;
    }
}

void PanelWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    const int key = baseKey(event->key());
    const bool system = isSystemKey(key, event->modifiers());
    // Releases go to all panels in list order, so the panel that took a press still gets its
    // release after the active chaser has changed.
    for (auto& p : panels_)
        if (system ? p->sysKeyUp(key) : p->keyUp(key)) break;
    showSurface();
}

void PanelWindow::selectChaser(int chaser) {
    // An index outside 0..CHASER_COUNT-1 changes nothing.
    if (chaser < 0 || chaser >= CHASER_COUNT) return;
    engine_.lock().setActiveChaser(chaser);
    context_.setActiveChaser(chaser);
    for (auto& p : panels_) p->activeChaserChanged(chaser, true);
}

// --- timers ---

void PanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The refresh timer starts on the first show. The isActive check keeps a later show from
    // restarting it, and with startTimers false the ticks are left to the caller.
    if (options_.startTimers && !refreshTimer_.isActive()) refreshTimer_.start();
}

void PanelWindow::refreshTick() {
    // A recall on the engine thread (the random recall) may have changed the chaser.
    std::optional<int> recalled;
    {
        auto access = engine_.lock();
        // The flag is read and cleared under one lock, so each engine-side change is seen once.
        if (access.takeActiveChaserChanged()) recalled = access.activeChaserIndex();
    }
    // A recall that chose the chaser already active does not select it again.
    const bool chaserChanged = recalled && *recalled != context_.activeChaser();
    if (chaserChanged) selectChaser(*recalled);
    // A chaser change forces the copy to the screen even when no panel redraws, since selectChaser
    // may have drawn.
    tickAll(&Panel::refresh, chaserChanged);
}

void PanelWindow::mouseRepeatTick() {
    tickAll(&Panel::repeat1);
}

void PanelWindow::keyRepeatTick() {
    tickAll(&Panel::repeat2);
}

void PanelWindow::tickAll(bool (Panel::*operation)(), bool changed) {
    // Every panel runs its operation, as the compound assignment evaluates the call before the OR.
    for (auto& p : panels_) changed |= (*p.*operation)();
    // Nothing redrawn: nothing to copy to the screen.
    if (changed)
        showSurface();
    else
        context_.endPass();
}

void PanelWindow::startMouseRepeat() {
    mouseRepeating_ = true;
    // QTimer::start on a running timer restarts it, so the next repeat tick comes a full interval
    // after this call.
    if (options_.startTimers) mouseRepeatTimer_.start();  // restarts a running one
}

void PanelWindow::addKeyRepeatUser() {
    // The timer starts only for the first user and stops only when the last one leaves. A surplus
    // removal returns false and leaves it running.
    if (keyRepeatUsers_.add() && options_.startTimers) keyRepeatTimer_.start();
}

void PanelWindow::removeKeyRepeatUser() {
    if (keyRepeatUsers_.remove()) keyRepeatTimer_.stop();
}

// --- the rest ---

void PanelWindow::postChaserKey(int chaser) {
    // Out-of-range chasers post nothing. Otherwise a press and a release of the digit key are
    // posted; the application takes ownership of the events and delivers them after the current
    // one, through keyPressEvent and so selectChaser.
    if (chaser < 0 || chaser >= CHASER_COUNT) return;
    const int key = Qt::Key_1 + chaser;
    const QString text(QChar('1' + chaser));
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void PanelWindow::requestClose() {
    // Posted, as the close button's press is still being dispatched.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void PanelWindow::runLater(std::function<void()> work) {
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            // The work may draw, so the surface is shown after it.
            work();
            showSurface();
        },
        Qt::QueuedConnection);
}

void PanelWindow::minimize() {
    showMinimized();
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the service declines.
    if (services_.confirmClose(this))
        event->accept();
    else
        event->ignore();
}

void PanelWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only activation changes while not minimised count, and only a real change of active_
    // redraws.
    if (event->type() != QEvent::ActivationChange || isMinimized()) return;
    const bool active = isActiveWindow();
    if (active == active_) return;
    active_ = active;
    const skin::SkinImage& focus = focusPicture();
    // Only the overlay is replaced: the old focus picture's area is restored from the background
    // and the new one is drawn over it.
    context_.redraw(focusShown_, context_.skin().general.background, focus);
    focusShown_ = &focus;
    showSurface();
}

}  // namespace j4::panel::face
