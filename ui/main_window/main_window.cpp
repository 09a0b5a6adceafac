/*
 * Builds the console's main window: a scrollable, fixed-size content widget carrying the XY pad,
 * grand master, bump-mode selector and submaster strips, plus the toolbar, menus and context menu.
 * A 30 ms timer drives ChangePoll, which mirrors engine state into the controls' models, and on
 * every eighth tick it asks any pending Art-Net and VJ-link no-node questions. A socket notifier
 * on the app's wake-up runs serviceConsole. Keyboard input walks the focus ring, forwards keys to
 * the focused control's model, and lets flash keys and Space press submaster strips. Shared
 * commands go through runShared, which checks sharedEnabled first and opens child windows on
 * demand; those windows are held in members tested for null before reuse and deleted in
 * closeChildWindows.
 */
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "links/artnet/no_node_question.h"
#include "ui/artwork/picture.h"
#include "ui/cue_editor/cue_editor_window.h"
#include "ui/cue_list/cue_list_window.h"
#include "ui/device_manager/device_manager_window.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/assign_cue_dialog.h"
#include "ui/dialogs/cue_lookup.h"
#include "ui/dialogs/dmx_input_dialog.h"
#include "ui/dialogs/snapshot_number_dialog.h"
#include "ui/dialogs/xy_assign_cue_dialog.h"
#include "ui/event_list/event_list_window.h"
#include "ui/event_table/event_table_widget.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/console_menu_style.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/string_text.h"
#include "ui/framework/toolbar_builder.h"
#include "ui/framework/widget_placement.h"
#include "ui/framework/window_messages.h"
#include "ui/template_editor/template_editor_window.h"
#include "ui/widgets/bump_mode_selector_widget.h"
#include "ui/widgets/fader_strip_widget.h"
#include "ui/widgets/submaster_strip_widget.h"
#include "ui/widgets/xy_pad_widget.h"

namespace j4::ui {

namespace {
constexpr int CONTENT_WIDTH = 766;
constexpr int CONTENT_HEIGHT = 566;
constexpr int POLL_MS = 30;
constexpr int SCROLL_LINE = 10;
// Every this many polls the window looks whether an Art-Net sender waits for its no-node
// question (about four times a second, without a timer of its own).
constexpr int POLLS_PER_QUESTION_LOOK = 8;
constexpr const char* CONSOLE_VERSION = "0.1";

// The flash keys are keys of the main keyboard, not of the numeric pad.
std::optional<int> flashSubmaster(const QKeyEvent& event) {
    if (event.modifiers().testFlag(Qt::KeypadModifier) || event.key() <= 0 || event.key() > 0x7f)
        return std::nullopt;
    return flashKeySubmaster(static_cast<char>(event.key()));
}

}  // namespace

// The 766 x 566 content: the background picture with the live controls on it.
class LiveContent final : public QWidget {
  public:
    // NoFocus keeps the keyboard with MainWindow, which handles all live-control keys itself.
    LiveContent(const artwork::Artwork& art, QWidget* parent) : QWidget(parent), art_(art) {
        setFixedSize(CONTENT_WIDTH, CONTENT_HEIGHT);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The fill goes first so that any transparent part of the picture shows the background
        // colour.
        p.fillRect(rect(), QColor::fromRgba(artwork::BACKGROUND_COLOUR));
        p.drawImage(0, 0, art_.image(artwork::Picture::Background));
    }

  private:
    // Held by reference, so the Artwork must outlive this widget.
    const artwork::Artwork& art_;
};

// The callbacks given to the file handler do four things. They broadcast title changes and show
// replacement to every registered window. They let a file action go ahead only when no template
// editor is open or the open one agrees to close. They beep.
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
              [this] { return !templateEditor_ || templateEditor_->mayClose(); },
              [] { QApplication::beep(); }}) {
    setObjectName(tableText(common::STR_CLASS_MAIN_WINDOW));
    setFocusPolicy(Qt::StrongFocus);
    auto* menuStyle = new ConsoleMenuStyle;
    menuStyle->setCheckPicture(artwork_.image(artwork::Picture::MenuCheck));
    // Parented to the window so it is deleted with it, because setStyle does not take ownership.
    menuStyle->setParent(this);
    menuBar()->setStyle(menuStyle);

    // Made without a parent; the scroll area takes it over once setWidget is called below.
    content_ = new LiveContent(artwork_, nullptr);
    xyPad_ = new widgets::XYPadWidget(router_, artwork_, content_);
    xyPad_->move(3, 3);
    grandMaster_ = new widgets::FaderStripWidget(live::GRAND_MASTER_CONTROL,
                                                 tableText(common::STR_GRAND_MASTER), router_,
                                                 artwork_, content_);
    grandMaster_->move(3, 283);
    selector_ = new widgets::BumpModeSelectorWidget(router_, artwork_, content_);
    selector_->move(63, 355);
    LiveControls controls{grandMaster_->model(), xyPad_->model(), {}};
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
        submasters_[i] = new widgets::SubmasterStripWidget(i, router_, artwork_, content_);
        // Twelve strips per row, 50 apart, with rows 280 apart. Strip 13 lands at (213, 283),
        // inside the rectangles that focusAt uses to turn clicks back into submasters.
        submasters_[i]->move(163 + 50 * (i % 12), 3 + 280 * (i / 12));
        (void)bumps_.attach(i, *submasters_[i]->model());
        // The strip models go into the controls list that ChangePoll refreshes from the engine.
        controls.submasters[i] = submasters_[i]->model();
    }
    // Clicks anywhere on the content move the focus ring first.
    for (QWidget* w : content_->findChildren<QWidget*>()) w->installEventFilter(this);
    // findChildren runs after every control is made, so only widgets that exist at this point are
    // filtered. The content itself is watched too, so clicks between controls also move the focus.
    content_->installEventFilter(this);

    scroll_ = new QScrollArea(this);
    scroll_->setWidget(content_);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Line arrows move 10 pixels; a page is the visible extent (the area's own rule),
    // and an offset beyond what a larger window still hides comes back on its own.
    scroll_->horizontalScrollBar()->setSingleStep(SCROLL_LINE);
    scroll_->verticalScrollBar()->setSingleStep(SCROLL_LINE);
    // The corner between the bars holds the size grip, shown only with both bars (the
    // area shows its corner with either bar; the grip inside follows the bars).
    auto* corner = new QWidget(scroll_);
    // Hidden until eventFilter sees both scroll bars shown.
    sizeGrip_ = new QSizeGrip(corner);
    sizeGrip_->hide();
    scroll_->setCornerWidget(corner);
    // Show and Hide events of the bars reach eventFilter, which keeps the grip's visibility in
    // step with them.
    scroll_->horizontalScrollBar()->installEventFilter(this);
    scroll_->verticalScrollBar()->installEventFilter(this);
    setCentralWidget(scroll_);

    buildToolbar();
    buildMenus();
    // Made after the loop filled the controls list. applyStartState below needs it, and it also
    // needs the menus, because setFocusTarget enables Assign Cue.
    poll_ = std::make_unique<ChangePoll>(app_.engine(), app_.cues(), controls);

    pollTimer_ = new QTimer(this);
    connect(pollTimer_, &QTimer::timeout, this, [this] { pollChanges(); });
    pollTimer_->start(POLL_MS);
    // Fires when the console's wake-up descriptor becomes readable; serviceConsole then takes the
    // wake-up.
    wake_ = new QSocketNotifier(app_.mainWakeUp().fd(), QSocketNotifier::Read, this);
    connect(wake_, &QSocketNotifier::activated, this, [this] { serviceConsole(); });

    registry_.add(this);
    placeWindow();
    applyStartState();
}

MainWindow::~MainWindow() {
    // Child windows go first, while this window is still in the registry.
    closeChildWindows();
    registry_.remove(this);
}

// The event table stops following the clock while a show is opened, and takes it up
// again after (the list it showed may be gone).
MainWindow::TablePollPause::TablePollPause(QPointer<event_list::EventListWindow> window)
    : window_(std::move(window)) {
    if (window_) window_->table().setPolling(false);
}

MainWindow::TablePollPause::~TablePollPause() {
    // The pointer is checked again because the list window may have been closed while the show was
    // being opened.
    if (window_) window_->table().setPolling(true);
}

void MainWindow::placeWindow() {
    // A stored place, when a sound one exists; else the client area shows the whole
    // content. A window that was minimised comes back restored.
    if (restorePlacement(*this, app_.userSettings(), common::SETTING_POS_MAIN_WINDOW)) return;
    // Adds the menu bar's and toolbar's heights so the client area below them holds the 766 x 566
    // content without scroll bars.
    resize(CONTENT_WIDTH,
           CONTENT_HEIGHT + menuBar()->sizeHint().height() + toolbar_->sizeHint().height());
}

void MainWindow::applyStartState() {
    // Both the engine and the fader model are set, so the strip shows full level at once, before
    // any poll.
    app_.engine().live().setGrandMaster(common::FULL_LEVEL);
    grandMaster_->model()->setValue(common::FULL_LEVEL);
    // A default FocusTarget is the grand master.
    setFocusTarget({});
    poll_->refreshAll();
    retitle();
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QString());
    ui::buildToolbar(
        *toolbar_,
        {{852, CMD_NEW_SHOW},
         {851, CMD_OPEN_SHOW},
         {850, CMD_SAVE},
         {0, 0},
         {854, CMD_DEVICE_MANAGER},
         {853, CMD_CUE_LIST},
         {855, CMD_EVENT_LIST}},
        [this](int icon) {
            const auto picture = artwork::commandIcon(icon);
            return picture ? QIcon(QPixmap::fromImage(artwork_.image(*picture))) : QIcon();
        },
        [this](int command) { runShared(command); });
    // Enabled states are set once here, from sharedEnabled. Actions whose command is 0 are left
    // alone.
    for (QAction* a : toolbar_->actions())
        if (a->data().toInt() != 0) a->setEnabled(sharedEnabled(a->data().toInt()));
}

QAction* MainWindow::addCommand(QMenu& menu, const QString& label, const QKeySequence& keys,
                                std::function<void()> run) {
    QAction* a = menu.addAction(label);
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

void MainWindow::buildMenus() {
    addFileMenu(*menuBar(), *this, {});

    // The preset menus, Assign Cue and the Clear commands serve the Controls menu and
    // the context menu alike: one set of actions, shown in both.
    presetLoads_ = new QMenu(tr("Load Preset"), this);
    presetSaves_ = new QMenu(tr("Save Preset"), this);
    for (int n = 1; n <= common::PRESET_COUNT; ++n) {
        // Presets 1 to 12 use F1 to F12, and presets from 13 on use Shift with F1 onward. For
        // example, preset 14 loads with Shift+F2 and saves with Ctrl+Shift+F2.
        const QString f = QString("F%1").arg((n - 1) % 12 + 1);
        const QString shift = n > 12 ? "Shift+" : "";
        addCommand(*presetLoads_, tr("Load Preset %1").arg(n), QKeySequence(shift + f), [this, n] {
            app_.session().loadPreset(n);
        })->setData(loadPresetCommand(n));
        addCommand(*presetSaves_, tr("Save Preset %1").arg(n), QKeySequence("Ctrl+" + shift + f),
                   [this, n] { app_.session().savePreset(n); })
            ->setData(savePresetCommand(n));
    }
    QMenu scratch;  // the shared actions are made here and parented to the window
    assignCue_ =
        addCommand(scratch, tr("Assi&gn Cue..."), QKeySequence("Ctrl+G"), [this] { assignCue(); });
    const std::array<std::pair<QString, std::function<void()>>, 3> clears{{
        {tr("&Clear All Assignments"),
         [this] {
             app_.engine().live().clearAllAssignments();
             // Each Clear marks the show changed, unlike the XY Cue assignment in assignCue.
             app_.document().markChanged();
         }},
        {tr("&Clear Submaster Assignments"),
         [this] {
             app_.engine().live().clearSubmasterAssignments();
             app_.document().markChanged();
         }},
        {tr("&Clear XY-Fader Assignments"),
         [this] {
             app_.engine().live().clearXYAssignments();
             app_.document().markChanged();
         }},
    }};
    for (size_t i = 0; i < clears.size(); ++i)
        clears_[i] = addCommand(scratch, clears[i].first, QKeySequence(), clears[i].second);
    // QMenu::addAction parents each action to the menu, so without this they would be deleted when
    // scratch goes out of scope.
    for (QAction* a : scratch.actions()) a->setParent(this);

    QMenu* controls = menuBar()->addMenu(tr("&Controls"));
    controls->addMenu(presetLoads_);
    controls->addMenu(presetSaves_);
    controls->addSeparator();
    controls->addAction(assignCue_);
    addCommand(*controls, tr("Snapshot..."), QKeySequence("Alt+P"), [this] { snapshot(); });
    addCommand(*controls, tr("DMX &Input..."), QKeySequence(), [this] { dmxInputSettings(); });
    controls->addSeparator();
    for (QAction* a : clears_) controls->addAction(a);
    QMenu* modes = controls->addMenu(tr("&Bump Button Mode"));
    // A QActionGroup is exclusive by default, so checking one mode unchecks the others.
    auto* group = new QActionGroup(this);
    const std::array<std::pair<const char*, live::BumpMode>, 3> names{
        {{"&Flash", live::BumpMode::Flash},
         {"&Latch", live::BumpMode::Latch},
         {"&Solo", live::BumpMode::Solo}}};
    for (size_t i = 0; i < names.size(); ++i) {
        const live::BumpMode mode = names[i].second;
        // selectBumpMode and pollChanges index this array by the mode's value minus one, so the
        // order here must follow the BumpMode values.
        modeActions_[i] = addCommand(*modes, tr(names[i].first), QKeySequence(),
                                     [this, mode] { selectBumpMode(mode); });
        modeActions_[i]->setCheckable(true);
        group->addAction(modeActions_[i]);
    }
    // Flash is checked at start; pollChanges corrects it if the bump group reports another mode.
    modeActions_[0]->setChecked(true);

    addToolsMenu(*menuBar(), *this);
    addWindowMenu(*menuBar(), *this, CMD_MAIN);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    manual_ =
        addCommand(*help, tr("J4 Manual..."), QKeySequence(), [this] { runShared(CMD_MANUAL); });
    // Checked each time the menu opens, since the manual file may appear or vanish while the
    // program runs.
    connect(help, &QMenu::aboutToShow, this,
            [this] { manual_->setEnabled(sharedEnabled(CMD_MANUAL)); });
    addCommand(*help, tr("&About Corvanta J4"), QKeySequence(), [this] {
        dialogs::AboutDialog about(QString::fromUtf8(CONSOLE_VERSION), this);
        about.exec();
    });

    // The context menu: the preset menus, Assign Cue and the Clear commands.
    contextMenu_ = new QMenu(this);
    contextMenu_->addMenu(presetLoads_);
    contextMenu_->addMenu(presetSaves_);
    contextMenu_->addSeparator();
    contextMenu_->addAction(assignCue_);
    contextMenu_->addSeparator();
    for (QAction* a : clears_) contextMenu_->addAction(a);
}

// ---- Shared commands -----------------------------------------------------------------

QString MainWindow::manualPath() {
    // Looks for the manual next to the executable.
    return QCoreApplication::applicationDirPath() + "/J4-Manual.pdf";
}

bool MainWindow::sharedEnabled(int command) const {
    switch (command) {
        case CMD_NEW_SHOW:
        case CMD_OPEN_SHOW:
        case CMD_SAVE:
        case CMD_SAVE_AS:
        case CMD_EXIT:
        case CMD_SNAPSHOT:
        case CMD_MAIN:
        case CMD_VJ_LINK:
        case CMD_ARTNET_OUTPUT:
        case CMD_SACN_OUTPUT:
        case CMD_OLA_OUTPUT:
        case CMD_VISUALIZER_LINK:
        case CMD_PANEL:
            return true;
        case CMD_CUE_LIST:
        case CMD_EVENT_LIST:
        case CMD_DEVICE_MANAGER:
            return true;
        case CMD_CUE_EDITOR:
            // The editors are made only by openCueEditor and openTemplateEditor; this command only
            // raises one that is already open.
            return !cueEditor_.isNull();
        case CMD_TEMPLATE_EDITOR:
            return !templateEditor_.isNull();
        case CMD_MANUAL:
            return QFileInfo::exists(manualPath());
        default:
            // The windows not built yet.
            return false;
    }
}

bool MainWindow::sharedChecked(int command) const {
    // Only the network output commands have a checked state, read from whether that output is
    // running.
    if (const auto output = networkOutput(command)) return app_.networkOutputStarted(*output);
    return false;
}

std::optional<console::NetworkOutput> MainWindow::networkOutput(int command) {
    switch (command) {
        case CMD_VJ_LINK:
            return console::NetworkOutput::VjLink;
        case CMD_ARTNET_OUTPUT:
            return console::NetworkOutput::ArtNet;
        case CMD_VISUALIZER_LINK:
            return console::NetworkOutput::Visualizer;
        case CMD_SACN_OUTPUT:
            return console::NetworkOutput::Sacn;
        case CMD_OLA_OUTPUT:
            return console::NetworkOutput::Ola;
        default:
            return std::nullopt;
    }
}

void MainWindow::runShared(int command) {
    // Shortcuts reach here even for items a menu would show grayed.
    if (!sharedEnabled(command)) return;
    if (const auto output = networkOutput(command)) {
        // A toggle that fails beeps and does nothing else here.
        if (!app_.toggleNetworkOutput(*output)) QApplication::beep();
        return;
    }
    switch (command) {
        case CMD_NEW_SHOW:
            files_.newShow();
            break;
        case CMD_OPEN_SHOW: {
            // The pause lasts until the end of this case, so it covers the whole open.
            const TablePollPause pause(eventList_);
            files_.openShow();
            break;
        }
        case CMD_SAVE:
            files_.save();
            break;
        case CMD_SAVE_AS:
            files_.saveAs();
            break;
        case CMD_EXIT:
            close();
            break;
        case CMD_SNAPSHOT:
            snapshot();
            break;
        case CMD_PANEL:
            // The result is not checked: a panel that does not start says nothing.
            (void)app_.launchPanel();
            break;
        case CMD_MAIN:
            showNormal();
            raise();
            activateWindow();
            break;
        case CMD_CUE_LIST:
            // Made once and kept; later commands bring the existing window forward.
            if (!cueList_) {
                cueList_ = new cue_list::CueListWindow(app_, registry_, *this, prompt_);
                cueList_->show();
            }
            bringForward(*cueList_);
            break;
        case CMD_CUE_EDITOR:
            bringForward(*cueEditor_);
            break;
        case CMD_TEMPLATE_EDITOR:
            bringForward(*templateEditor_);
            break;
        case CMD_DEVICE_MANAGER:
            if (!devices_) {
                devices_ = new device_manager::DeviceManagerWindow(app_, registry_, *this, prompt_);
                devices_->show();
            }
            bringForward(*devices_);
            break;
        case CMD_EVENT_LIST:
            if (!eventList_)
                eventList_ = event_list::EventListWindow::open(
                    app_, registry_, *this, prompt_,
                    event_table::makeEventTable(app_, registry_, prompt_, nullptr));
            // open may return nothing, so the pointer is checked before use.
            if (eventList_) bringForward(*eventList_);
            break;
        case CMD_MANUAL:
            // Opens the manual with the desktop's handler for its file type; a failure beeps.
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manualPath()))) QApplication::beep();
            break;
        default:
            break;
    }
}

void MainWindow::openCueEditor(common::CueNumber cue) {
    if (cueEditor_) {
        // Refused (a beep) while one of the editor's own dialogs is open or without such
        // a Cue; it comes forward either way.
        (void)cueEditor_->showCue(cue);
    } else {
        // cueExistsIn gives a test, which is called here with the Cue number; no editor is made
        // for a missing Cue.
        if (!dialogs::cueExistsIn(app_.cues())(cue)) {
            QApplication::beep();
            return;
        }
        cueEditor_ = new cue_editor::CueEditorWindow(app_, registry_, *this, prompt_, cue);
        cueEditor_->show();
    }
    bringForward(*cueEditor_);
}

void MainWindow::openTemplateEditor(template_editor::TemplateChoice choice) {
    if (templateEditor_) {
        (void)templateEditor_->loadTemplate(choice);
    } else {
        auto* editor =
            new template_editor::TemplateEditorWindow(app_, registry_, *this, prompt_, choice);
        // An editor that failed to open is deleted at once and the user is told, and
        // templateEditor_ stays null.
        if (!editor->opened()) {
            delete editor;
            prompt_.ask(common::MSG_WINDOW_OPEN_FAILED);
            return;
        }
        templateEditor_ = editor;
        templateEditor_->show();
    }
    bringForward(*templateEditor_);
}

template_editor::TemplateEditorWindow* MainWindow::templateEditor() {
    return templateEditor_.data();
}

cue_editor::CueEditorWindow* MainWindow::cueEditor() {
    return cueEditor_.data();
}

cue_list::CueListWindow* MainWindow::cueList() {
    return cueList_.data();
}

device_manager::DeviceManagerWindow* MainWindow::deviceManager() {
    return devices_.data();
}

event_list::EventListWindow* MainWindow::eventList() {
    return eventList_.data();
}

void MainWindow::bringForward(QWidget& window) {
    // showNormal first restores a minimised window, then raise and activateWindow put it on top
    // with the keyboard.
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void MainWindow::closeChildWindows() {
    // Each stores its place and leaves the registry as it goes.
    delete templateEditor_.data();
    delete cueEditor_.data();
    delete eventList_.data();
    delete devices_.data();
    delete cueList_.data();
}

void MainWindow::askNoNodeQuestions() {
    // One question at a time, and none over another dialog: it comes when that closed.
    if (asking_ || QApplication::activeModalWidget()) return;
    // asking_ blocks re-entry from polls that arrive while a question is on screen.
    asking_ = true;
    for (console::NetworkOutput which :
         {console::NetworkOutput::ArtNet, console::NetworkOutput::VjLink}) {
        // Art-Net is asked about first, then the VJ link, and each sender only while it is
        // started.
        links::ArtNetSender& sender =
            which == console::NetworkOutput::ArtNet ? app_.artnet() : app_.vjLink();
        if (sender.isStarted()) (void)links::askNoNodeQuestion(sender, prompt_);
    }
    asking_ = false;
}

void MainWindow::changeEvent(QEvent* event) {
    // A maximised window has nothing to resize with the grip.
    if (event->type() == QEvent::WindowStateChange) sizeGrip_->setEnabled(!isMaximized());
    QMainWindow::changeEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key opens it at the top-left corner of the client area.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0))
                                                                     : event->globalPos();
    contextMenu_->popup(at);
    event->accept();
}

void MainWindow::selectBumpMode(live::BumpMode mode) {
    // As a click on the selector would: the selector tells the bump group.
    (void)selector_->model()->command(static_cast<int>(CMD_FLASH) + static_cast<int>(mode) - 1);
    modeActions_[static_cast<int>(mode) - 1]->setChecked(true);
}

void MainWindow::pollChanges() {
    // With a 30 ms poll the counter reaches 8 about every 240 ms. It keeps counting while the
    // window is minimised, so questions still come.
    if (++pollsSinceQuestionLook_ >= POLLS_PER_QUESTION_LOOK) {
        pollsSinceQuestionLook_ = 0;
        askNoNodeQuestions();
    }
    // A minimised window skips the state poll and the menu update.
    if (isMinimized()) return;
    poll_->poll();
    // The selector's mode reaches the group through its notification; keep the menu in step.
    const int mode = static_cast<int>(bumps_.mode());
    // The action is set only when the mode differs from the checked one, so an unchanged mode
    // makes no action call on each poll.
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
    // The old control loses focus before the new one gains it, so only one shows focus; for the
    // same target, focus is cleared and set again.
    withControl(focus_, [](auto& control) { control.setFocused(false); });
    focus_ = target;
    withControl(focus_, [](auto& control) { control.setFocused(true); });
    // Assign Cue serves a submaster or the XY pad, not the grand master.
    if (assignCue_) assignCue_->setEnabled(focus_.kind != FocusTarget::GrandMaster);
}

void MainWindow::forwardKey(live::Key key) {
    // The key's result is ignored; the focused model decides what PageUp, PageDown, Up and Down
    // do.
    withControl(focus_, [key](auto& control) { (void)control.key(key); });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool repeat = event->isAutoRepeat();
    const int key = event->key();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    // Ctrl and Alt combinations go straight to the base class, so they never move the focus or
    // flash a submaster.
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
            // The strip that Space pressed is remembered, so its release reaches that strip even
            // after Tab has moved the focus.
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
    // Auto-repeat sends release events too; ignoring them keeps a held key pressing its strip.
    if (event->isAutoRepeat()) return;
    const int key = event->key();
    if (key == Qt::Key_Space) {
        // Releases only if Space had pressed a strip; a Space held over the grand master or the XY
        // pad releases nothing.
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
    // The remembered Space strip is cleared too, so a later Space release does not touch it.
    spaceHeld_ = -1;
    QMainWindow::focusOutEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        (watched == scroll_->horizontalScrollBar() || watched == scroll_->verticalScrollBar())) {
        // The grip is shown only while both bars are, and it is resized to fill its corner widget.
        sizeGrip_->setVisible(scroll_->horizontalScrollBar()->isVisible() &&
                              scroll_->verticalScrollBar()->isVisible());
        sizeGrip_->resize(sizeGrip_->parentWidget()->size());
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w) {
            // The press point is mapped from the watched widget to content coordinates. A click at
            // (10, 10) on the strip at (213, 283) becomes (223, 293), which is submaster index 13.
            const QPoint at =
                w->mapTo(content_, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (const auto target = focusAt(at.x(), at.y())) setFocusTarget(*target);
            // The window takes the keyboard focus on any press, and returning the base result lets
            // the press still reach the control.
            setFocus();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::serviceConsole() {
    // A dialog is up (a question, a file chooser): the show is not swapped under it. The
    // wake-up stays set, so this runs again once the dialog has closed.
    if (QApplication::activeModalWidget()) {
        // Retried every 100 ms while a modal widget is active.
        QTimer::singleShot(100, this, [this] { serviceConsole(); });
        return;
    }
    (void)app_.mainWakeUp().wait(0);  // take the wake-up
    // serviceMainThread may hand over a show path to open, and the event table pauses its polling
    // for that open.
    app_.serviceMainThread([this](const std::string& path) {
        const TablePollPause pause(eventList_);
        files_.openPath(path);
    });
}

void MainWindow::assignCue() {
    const engine::Mixer& mixer = app_.engine().mixer();
    const dialogs::CueExists exists = dialogs::cueExistsIn(app_.cues());
    if (focus_.kind == FocusTarget::Submaster) {
        // The dialogs number submasters from 1. The current Cue comes from the submaster's mixer
        // layer, or is NONE_CUE when that layer has none.
        const int layer = common::submasterLayer(focus_.submaster);
        dialogs::AssignCueDialog dialog(focus_.submaster + 1,
                                        mixer.layerCueNumber(layer).value_or(common::NONE_CUE),
                                        exists, prompt_, this);
        if (const auto cue = dialog.run())
            app_.session().assignSubmasterCue(focus_.submaster + 1, *cue);
    } else if (focus_.kind == FocusTarget::XYPad) {
        // The XY pad's layers depend on the current event list, so its X and Y Cues are read from
        // that list's layers.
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
    // A failed duplicate adds nothing and says nothing.
    if (!cue) return;
    cue->setName(entry->name);
    cue->setDescription(entry->description);
    // Other windows hear of the new Cue only when addCue succeeds.
    if (app_.session().addCue(std::move(cue))) registry_.broadcast(UM_CUES_CHANGED);
}

void MainWindow::dmxInputSettings() {
    const show::DmxInputSettings current = app_.engine().mixer().dmxInputSettings();
    dialogs::DmxInputDialog dialog({current.base, current.flags}, prompt_, this);
    const auto chosen = dialog.run();
    // A cancelled dialog changes nothing.
    if (!chosen) return;
    // The interface reads the input from the new base; one it refuses changes nothing.
    if (chosen->base != current.base && app_.binding().setInputBase(chosen->base) != 0) {
        prompt_.ask(common::MSG_INPUT_ADDRESS_INVALID);
        return;
    }
    // The settings are stored only when the base or the flags differ, so confirming unchanged
    // values stores nothing.
    if (chosen->base != current.base || chosen->flags != current.flags)
        app_.session().setDmxInputSettings({chosen->base, chosen->flags});
}

void MainWindow::retitle() {
    // The title comes from the file handler, and the title-change broadcast leads back here
    // through onBroadcast.
    setWindowTitle(QString::fromStdString(files_.title()));
}

void MainWindow::onBroadcast(int message, intptr_t wparam, intptr_t lparam) {
    if (message == UM_TITLE_CHANGED) retitle();
    // Another window asks for a Cue in the editor: opened once the broadcast is over,
    // so no window is made in the middle of it.
    if (message == UM_EDIT_CUE) {
        const auto cue = static_cast<common::CueNumber>(wparam);
        QTimer::singleShot(0, this, [this, cue] { openCueEditor(cue); });
    }
    if (message == UM_EDIT_TEMPLATE) {
        const template_editor::TemplateChoice choice{static_cast<int>(wparam),
                                                     static_cast<int>(lparam)};
        QTimer::singleShot(0, this, [this, choice] { openTemplateEditor(choice); });
    }
    // A replaced show makes ChangePoll refresh every control.
    if (message == UM_SHOW_REPLACED) poll_->refreshAll();
    // Cue names and numbers may have changed: the strips show them again.
    if (message == UM_CUES_CHANGED || message == UM_CUE_DELETED || message == UM_LIVE_REFRESH)
        poll_->refreshCueNames();
}

void MainWindow::closeWithoutQuestions() {
    // A changed show that has a path is saved without asking, and the result is ignored; a show
    // never saved is dropped. closing_ then lets closeEvent skip the file handler's exit
    // questions.
    if (app_.document().changed() && !app_.document().path().empty())
        (void)app_.session().saveShow(app_.document().path());
    closing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once accepted, closing_ stays set so a later close passes straight through. The timer stops
    // first so no poll runs during shutdown, and the window's place is stored last.
    if (closing_ || files_.exit() == FileResult::Done) {
        closing_ = true;
        pollTimer_->stop();
        closeChildWindows();
        (void)storePlacement(*this, app_.userSettings(), common::SETTING_POS_MAIN_WINDOW);
        event->accept();
    } else {
        // Ignoring the event keeps the window open when the exit was declined.
        event->ignore();
    }
}

}  // namespace j4::ui
