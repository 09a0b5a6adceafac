#include "ui/main_window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolBar>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "ui/artwork/picture.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/assign_cue_dialog.h"
#include "ui/dialogs/cue_lookup.h"
#include "ui/dialogs/dmx_input_dialog.h"
#include "ui/dialogs/snapshot_number_dialog.h"
#include "ui/dialogs/xy_assign_cue_dialog.h"
#include "ui/framework/console_menu_style.h"
#include "ui/framework/toolbar_builder.h"
#include "ui/framework/window_messages.h"
#include "ui/framework/window_placement.h"
#include "ui/widgets/bump_mode_selector_widget.h"
#include "ui/widgets/fader_strip_widget.h"
#include "ui/widgets/submaster_strip_widget.h"
#include "ui/widgets/xy_pad_widget.h"

namespace j4::ui {

namespace {
constexpr int CONTENT_WIDTH = 766;
constexpr int CONTENT_HEIGHT = 566;
constexpr int POLL_MS = 30;
constexpr const char* CONSOLE_VERSION = "0.1";

// Command numbers of the main menu.
enum Command : int {
    NEW_SHOW = 40020,
    OPEN_SHOW = 40021,
    SAVE = 40023,
    SAVE_AS = 40024,
    EXIT = 40026,
    EVENT_LIST = 40044,
    DEVICE_MANAGER = 40045,
    CUE_LIST = 40046,
    FLASH = 40118,
    LATCH = 40119,
    SOLO = 40120,
    MAIN = 40128,
    CLEAR_ALL = 40133,
    CLEAR_SUBMASTERS = 40134,
    CLEAR_XY = 40135,
};

// The flash keys are keys of the main keyboard, not of the numeric pad.
std::optional<int> flashSubmaster(const QKeyEvent& event) {
    if (event.modifiers().testFlag(Qt::KeypadModifier) || event.key() <= 0 || event.key() > 0x7f)
        return std::nullopt;
    return flashKeySubmaster(static_cast<char>(event.key()));
}

QString text(int id) {
    const char* t = common::stringText(id);
    return QString::fromUtf8(t ? t : "");
}
}  // namespace

// The 766 x 566 content: the background picture with the live controls on it.
class LiveContent final : public QWidget {
  public:
    LiveContent(const artwork::Artwork& art, QWidget* parent) : QWidget(parent), art_(art) {
        setFixedSize(CONTENT_WIDTH, CONTENT_HEIGHT);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(artwork::BACKGROUND_COLOUR));
        p.drawImage(0, 0, art_.image(artwork::Picture::Background));
    }

  private:
    const artwork::Artwork& art_;
};

MainWindow::MainWindow(console::ConsoleApp& app, WindowRegistry& registry, common::Prompt& prompt,
                       FileChooser& chooser)
    : app_(app),
      registry_(registry),
      prompt_(prompt),
      levels_(app.engine()),
      bumps_(levels_),
      router_(app.engine(), bumps_),
      files_(app.session(), app.document(), prompt, chooser,
             {[this] { registry_.broadcast(UM_TITLE_CHANGED); },
              [this] { registry_.broadcast(UM_SHOW_REPLACED); },
              {},
              [] { QApplication::beep(); }}) {
    setObjectName(text(common::STR_CLASS_MAIN_WINDOW));
    setFocusPolicy(Qt::StrongFocus);
    auto* menuStyle = new ConsoleMenuStyle;
    menuStyle->setCheckPicture(artwork_.image(artwork::Picture::MenuCheck));
    menuStyle->setParent(this);
    menuBar()->setStyle(menuStyle);

    content_ = new LiveContent(artwork_, nullptr);
    xyPad_ = new widgets::XYPadWidget(router_, artwork_, content_);
    xyPad_->move(3, 3);
    grandMaster_ = new widgets::FaderStripWidget(
        live::GRAND_MASTER_CONTROL, text(common::STR_GRAND_MASTER), router_, artwork_, content_);
    grandMaster_->move(3, 283);
    selector_ = new widgets::BumpModeSelectorWidget(router_, artwork_, content_);
    selector_->move(63, 355);
    LiveControls controls{grandMaster_->model(), xyPad_->model(), {}};
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
        submasters_[i] = new widgets::SubmasterStripWidget(i, router_, artwork_, content_);
        submasters_[i]->move(163 + 50 * (i % 12), 3 + 280 * (i / 12));
        (void)bumps_.attach(i, *submasters_[i]->model());
        controls.submasters[i] = submasters_[i]->model();
    }
    // Clicks anywhere on the content move the focus ring first.
    for (QWidget* w : content_->findChildren<QWidget*>()) w->installEventFilter(this);
    content_->installEventFilter(this);

    scroll_ = new QScrollArea(this);
    scroll_->setWidget(content_);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(scroll_);

    buildToolbar();
    buildMenus();
    poll_ = std::make_unique<ChangePoll>(app_.engine(), app_.cues(), controls);

    pollTimer_ = new QTimer(this);
    connect(pollTimer_, &QTimer::timeout, this, [this] { pollChanges(); });
    pollTimer_->start(POLL_MS);
    wake_ = new QSocketNotifier(app_.mainWakeUp().fd(), QSocketNotifier::Read, this);
    connect(wake_, &QSocketNotifier::activated, this, [this] { serviceConsole(); });

    registry_.add(this);
    placeWindow();
    applyStartState();
}

MainWindow::~MainWindow() {
    registry_.remove(this);
}

void MainWindow::placeWindow() {
    // A stored place, when a sound one exists; else the client area shows the whole
    // content. A window that was minimised comes back restored.
    if (const auto stored = loadPlacement(app_.userSettings(), common::SETTING_POS_MAIN_WINDOW)) {
        setGeometry(stored->left, stored->top, stored->width(), stored->height());
        if (stored->state == ShowState::Maximised) setWindowState(Qt::WindowMaximized);
        return;
    }
    resize(CONTENT_WIDTH,
           CONTENT_HEIGHT + menuBar()->sizeHint().height() + toolbar_->sizeHint().height());
}

void MainWindow::storePlacement() {
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    WindowPlacement p;
    p.state = isMaximized() ? ShowState::Maximised : ShowState::Normal;
    p.left = normal.left();
    p.top = normal.top();
    p.right = normal.left() + normal.width();
    p.bottom = normal.top() + normal.height();
    (void)savePlacement(app_.userSettings(), common::SETTING_POS_MAIN_WINDOW, p);
}

void MainWindow::applyStartState() {
    app_.engine().live().setGrandMaster(common::FULL_LEVEL);
    grandMaster_->model()->setValue(common::FULL_LEVEL);
    setFocusTarget({});
    poll_->refreshAll();
    retitle();
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QString());
    ui::buildToolbar(
        *toolbar_,
        {{852, NEW_SHOW},
         {851, OPEN_SHOW},
         {850, SAVE},
         {0, 0},
         {854, DEVICE_MANAGER},
         {853, CUE_LIST},
         {855, EVENT_LIST}},
        [this](int icon) {
            const auto picture = artwork::commandIcon(icon);
            return picture ? QIcon(QPixmap::fromImage(artwork_.image(*picture))) : QIcon();
        },
        [this](int command) {
            if (command == NEW_SHOW) files_.newShow();
            if (command == OPEN_SHOW) files_.openShow();
            if (command == SAVE) files_.save();
        });
    for (QAction* a : toolbar_->actions())
        if (a->data().toInt() == DEVICE_MANAGER || a->data().toInt() == CUE_LIST ||
            a->data().toInt() == EVENT_LIST)
            a->setEnabled(false);  // those windows are not built yet
}

void MainWindow::buildMenus() {
    auto add = [this](QMenu* menu, const QString& label, const QKeySequence& keys, auto&& run) {
        QAction* a = menu->addAction(label);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, std::forward<decltype(run)>(run));
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    add(file, tr("&New Show"), QKeySequence("Ctrl+N"), [this] { files_.newShow(); });
    add(file, tr("&Open Show..."), QKeySequence("Ctrl+O"), [this] { files_.openShow(); });
    add(file, tr("&Save"), QKeySequence("Ctrl+S"), [this] { files_.save(); });
    add(file, tr("Save &As..."), QKeySequence(), [this] { files_.saveAs(); });
    file->addSeparator();
    add(file, tr("E&xit"), QKeySequence("Alt+F4"), [this] { close(); });

    QMenu* controls = menuBar()->addMenu(tr("&Controls"));
    QMenu* load = controls->addMenu(tr("Load Preset"));
    QMenu* save = controls->addMenu(tr("Save Preset"));
    for (int n = 1; n <= common::PRESET_COUNT; ++n) {
        const QString f = QString("F%1").arg((n - 1) % 12 + 1);
        const QString shift = n > 12 ? "Shift+" : "";
        add(load, tr("Load Preset %1").arg(n), QKeySequence(shift + f),
            [this, n] { app_.session().loadPreset(n); });
        add(save, tr("Save Preset %1").arg(n), QKeySequence("Ctrl+" + shift + f),
            [this, n] { app_.session().savePreset(n); });
    }
    controls->addSeparator();
    assignCue_ =
        add(controls, tr("Assi&gn Cue..."), QKeySequence("Ctrl+G"), [this] { assignCue(); });
    add(controls, tr("Snapshot..."), QKeySequence("Alt+P"), [this] { snapshot(); });
    add(controls, tr("DMX &Input..."), QKeySequence(), [this] { dmxInputSettings(); });
    controls->addSeparator();
    add(controls, tr("&Clear All Assignments"), QKeySequence(), [this] {
        app_.engine().live().clearAllAssignments();
        app_.document().markChanged();
    });
    add(controls, tr("&Clear Submaster Assignments"), QKeySequence(), [this] {
        app_.engine().live().clearSubmasterAssignments();
        app_.document().markChanged();
    });
    add(controls, tr("&Clear XY-Fader Assignments"), QKeySequence(), [this] {
        app_.engine().live().clearXYAssignments();
        app_.document().markChanged();
    });
    QMenu* modes = controls->addMenu(tr("&Bump Button Mode"));
    auto* group = new QActionGroup(this);
    const std::array<std::pair<const char*, live::BumpMode>, 3> names{
        {{"&Flash", live::BumpMode::Flash},
         {"&Latch", live::BumpMode::Latch},
         {"&Solo", live::BumpMode::Solo}}};
    for (size_t i = 0; i < names.size(); ++i) {
        const live::BumpMode mode = names[i].second;
        modeActions_[i] =
            add(modes, tr(names[i].first), QKeySequence(), [this, mode] { selectBumpMode(mode); });
        modeActions_[i]->setCheckable(true);
        group->addAction(modeActions_[i]);
    }
    modeActions_[0]->setChecked(true);

    QMenu* window = menuBar()->addMenu(tr("&Window"));
    add(window, tr("&Main"), QKeySequence("Ctrl+1"), [this] {
        showNormal();
        raise();
    })->setEnabled(false);
    for (const auto& [label, keys] :
         {std::pair{"&Device Manager...", "Ctrl+2"}, std::pair{"&Cue List...", "Ctrl+3"},
          std::pair{"&Event List...", "Ctrl+4"}, std::pair{"C&ue Editor", "Ctrl+5"},
          std::pair{"&Template Editor", "Ctrl+6"}})
        add(window, tr(label), QKeySequence(keys), [] {})->setEnabled(false);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    add(help, tr("&About Corvanta J4"), QKeySequence(), [this] {
        dialogs::AboutDialog about(QString::fromUtf8(CONSOLE_VERSION), this);
        about.exec();
    });
}

void MainWindow::selectBumpMode(live::BumpMode mode) {
    // As a click on the selector would: the selector tells the bump group.
    (void)selector_->model()->command(static_cast<int>(FLASH) + static_cast<int>(mode) - 1);
    modeActions_[static_cast<int>(mode) - 1]->setChecked(true);
}

void MainWindow::pollChanges() {
    if (isMinimized()) return;
    poll_->poll();
    // The selector's mode reaches the group through its notification; keep the menu in step.
    const int mode = static_cast<int>(bumps_.mode());
    if (!modeActions_[mode - 1]->isChecked()) modeActions_[mode - 1]->setChecked(true);
}

template <typename Visit>
void MainWindow::withControl(FocusTarget target, Visit&& visit) {
    switch (target.kind) {
        case FocusTarget::GrandMaster:
            visit(*grandMaster_->model());
            break;
        case FocusTarget::XYPad:
            visit(*xyPad_->model());
            break;
        case FocusTarget::Submaster:
            visit(*submasters_[target.submaster]->model());
            break;
    }
}

void MainWindow::setFocusTarget(FocusTarget target) {
    withControl(focus_, [](auto& control) { control.setFocused(false); });
    focus_ = target;
    withControl(focus_, [](auto& control) { control.setFocused(true); });
    // Assign Cue serves a submaster or the XY pad, not the grand master.
    if (assignCue_) assignCue_->setEnabled(focus_.kind != FocusTarget::GrandMaster);
}

void MainWindow::forwardKey(live::Key key) {
    withControl(focus_, [key](auto& control) { (void)control.key(key); });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool repeat = event->isAutoRepeat();
    const int key = event->key();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift) || key == Qt::Key_Left) {
        setFocusTarget(moveFocus(focus_, FocusMove::Backward));
    } else if (key == Qt::Key_Tab || key == Qt::Key_Right) {
        setFocusTarget(moveFocus(focus_, FocusMove::Forward));
    } else if (key == Qt::Key_Home) {
        setFocusTarget(moveFocus(focus_, FocusMove::First));
    } else if (key == Qt::Key_End) {
        setFocusTarget(moveFocus(focus_, FocusMove::Last));
    } else if (key == Qt::Key_Space) {
        if (focus_.kind == FocusTarget::Submaster && !repeat) {
            spaceHeld_ = focus_.submaster;
            submasters_[spaceHeld_]->model()->pressByKey(true);
        }
    } else if (key == Qt::Key_PageUp) {
        forwardKey(live::Key::PageUp);
    } else if (key == Qt::Key_PageDown) {
        forwardKey(live::Key::PageDown);
    } else if (key == Qt::Key_Up) {
        forwardKey(live::Key::Up);
    } else if (key == Qt::Key_Down) {
        forwardKey(live::Key::Down);
    } else if (const auto sub = flashSubmaster(*event)) {
        // Auto-repeat presses again, which the strip ignores (the key already holds it).
        submasters_[*sub]->model()->pressByKey(true);
    } else {
        QMainWindow::keyPressEvent(event);
    }
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    const int key = event->key();
    if (key == Qt::Key_Space) {
        if (spaceHeld_ >= 0) submasters_[spaceHeld_]->model()->pressByKey(false);
        spaceHeld_ = -1;
    } else if (const auto sub = flashSubmaster(*event)) {
        submasters_[*sub]->model()->pressByKey(false);
    } else {
        QMainWindow::keyReleaseEvent(event);
    }
}

void MainWindow::focusOutEvent(QFocusEvent* event) {
    // Keys held while the window loses the keyboard never come up here: let them go.
    bumps_.releaseKeys();
    spaceHeld_ = -1;
    QMainWindow::focusOutEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w) {
            const QPoint at =
                w->mapTo(content_, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (const auto target = focusAt(at.x(), at.y())) setFocusTarget(*target);
            setFocus();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::serviceConsole() {
    // A dialog is up (a question, a file chooser): the show is not swapped under it. The
    // wake-up stays set, so this runs again once the dialog has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, [this] { serviceConsole(); });
        return;
    }
    (void)app_.mainWakeUp().wait(0);  // take the wake-up
    app_.serviceMainThread([this](const std::string& path) { files_.openPath(path); });
}

void MainWindow::assignCue() {
    const engine::Mixer& mixer = app_.engine().mixer();
    const dialogs::CueExists exists = dialogs::cueExistsIn(app_.cues());
    if (focus_.kind == FocusTarget::Submaster) {
        const int layer = common::submasterLayer(focus_.submaster);
        dialogs::AssignCueDialog dialog(focus_.submaster + 1,
                                        mixer.layerCueNumber(layer).value_or(common::NONE_CUE),
                                        exists, prompt_, this);
        if (const auto cue = dialog.run())
            app_.session().assignSubmasterCue(focus_.submaster + 1, *cue);
    } else if (focus_.kind == FocusTarget::XYPad) {
        const int list = app_.engine().eventLists().currentList();
        dialogs::XyAssignCueDialog dialog(
            {mixer.layerCueNumber(common::xLayer(list)).value_or(common::NONE_CUE),
             mixer.layerCueNumber(common::yLayer(list)).value_or(common::NONE_CUE)},
            exists, prompt_, this);
        if (const auto cues = dialog.run()) {
            // The crossfaders' Cues are not kept with the show: not a change of it.
            app_.engine().live().assignXCue(cues->x);
            app_.engine().live().assignYCue(cues->y);
        }
    }
}

void MainWindow::snapshot() {
    // The output as it is when the command is given, numbered once the user chose.
    std::unique_ptr<show::Cue> taken = app_.session().snapshot();
    dialogs::SnapshotNumberDialog dialog(app_.cues().nextFreeNumber(),
                                         dialogs::cueExistsIn(app_.cues()), prompt_, this);
    const auto entry = dialog.run();
    if (!entry) return;
    std::unique_ptr<show::Cue> cue = taken->duplicate(entry->number);
    if (!cue) return;
    cue->setName(entry->name);
    cue->setDescription(entry->description);
    if (app_.session().addCue(std::move(cue))) registry_.broadcast(UM_CUES_CHANGED);
}

void MainWindow::dmxInputSettings() {
    const show::DmxInputSettings current = app_.engine().mixer().dmxInputSettings();
    dialogs::DmxInputDialog dialog({current.base, current.flags}, prompt_, this);
    const auto chosen = dialog.run();
    if (!chosen) return;
    // The interface reads the input from the new base; one it refuses changes nothing.
    if (chosen->base != current.base && app_.binding().setInputBase(chosen->base) != 0) {
        prompt_.ask(common::MSG_INPUT_ADDRESS_INVALID);
        return;
    }
    if (chosen->base != current.base || chosen->flags != current.flags)
        app_.session().setDmxInputSettings({chosen->base, chosen->flags});
}

void MainWindow::retitle() {
    setWindowTitle(QString::fromStdString(files_.title()));
}

void MainWindow::onBroadcast(int message, intptr_t, intptr_t) {
    if (message == UM_TITLE_CHANGED) retitle();
    if (message == UM_SHOW_REPLACED) poll_->refreshAll();
}

void MainWindow::closeWithoutQuestions() {
    if (app_.document().changed() && !app_.document().path().empty())
        (void)app_.session().saveShow(app_.document().path());
    closing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_ || files_.exit() == FileResult::Done) {
        closing_ = true;
        pollTimer_->stop();
        storePlacement();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace j4::ui
