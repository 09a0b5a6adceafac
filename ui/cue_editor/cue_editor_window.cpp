/*
 * Runs the Cue Editor window: a splitter with a tree of the current Cue's Devices and a control
 * view bound to values_, plus menus, a 250 ms poll and the preview. Tree selection flows through
 * showSelection(), which plans the control area inside session.read() and tells the visualizer the
 * selected base addresses. Every move to another Cue goes through load(), which keeps the
 * selection where the new Cue allows. finish() runs once, from closeEvent() or the destructor, and
 * undoes the registration, the preview and any open Add/Remove dialog. dialogsOpen_ is raised
 * while a modal dialog runs, so showCue() refuses to retarget the editor then.
 */
#include "ui/cue_editor/cue_editor_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <algorithm>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "show/device.h"
#include "show/template_store.h"
#include "ui/artwork/command_icon_image.h"
#include "ui/cue_editor/add_remove_devices_dialog.h"
#include "ui/cue_editor/cue_editor_commands.h"
#include "ui/cue_editor/cue_steps.h"
#include "ui/cue_editor/goto_cue_dialog.h"
#include "ui/cue_widgets/control_plan.h"
#include "ui/dialogs/snapshot_number_dialog.h"
#include "ui/framework/widget_placement.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::cue_editor {

namespace {
constexpr int DEFAULT_WIDTH = 900;
constexpr int DEFAULT_HEIGHT = 560;
// The splitter starts at TREE_WIDTH and DEFAULT_WIDTH minus it, so 220 and 680 pixels.
constexpr int SPLITTER_WIDTH = 5;

// Counts an open modal dialog of the editor for as long as it lives.
class DialogOpen {
  public:
    // The count stays raised for the object's whole scope, so every return path out of a command
    // lowers it again.
    explicit DialogOpen(int& count) : count_(count) { ++count_; }
    ~DialogOpen() { --count_; }
    DialogOpen(const DialogOpen&) = delete;
    DialogOpen& operator=(const DialogOpen&) = delete;

  private:
    int& count_;
};

QIcon iconOf(const artwork::Artwork& art, artwork::Picture picture) {
    return QIcon(QPixmap::fromImage(art.image(picture)));
}
}  // namespace

// art_ is declared before icons_ in the class, so it exists when the two tree icons are drawn from
// it.
CueEditorWindow::CueEditorWindow(console::ConsoleApp& app, WindowRegistry& registry,
                                 SharedCommands& shared, common::Prompt& prompt,
                                 common::CueNumber cue)
    : app_(app),
      registry_(registry),
      shared_(shared),
      prompt_(prompt),
      icons_{iconOf(art_, artwork::Picture::CueTreeGroup),
             iconOf(art_, artwork::Picture::CueTreeDevice)},
      values_(app.session()) {
    // Closing deletes the window; the destructor then calls finish() again, which does nothing the
    // second time.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromUtf8(common::stringText(common::STR_CLASS_CUE_WINDOW)));
    setWindowIcon(
        QIcon(QPixmap::fromImage(artwork::commandIconImage(artwork::Picture::IconCueEditor))));

    // cue() reads values_, so the Cue must be set before retitle(), fillTree() and setPreview()
    // use it.
    values_.setCue(cue);
    // The revision is taken now so that the first poll only reloads when something changed after
    // the window was built.
    revision_ = app_.session().revision();
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setHandleWidth(SPLITTER_WIDTH);
    splitter_->setChildrenCollapsible(false);
    tree_ = new MultiSelectTree(splitter_);
    tree_->setObjectName(QString::fromUtf8(common::stringText(common::STR_CLASS_TREE_CONTROL_EX)));
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(MIN_TREE_WIDTH);
    tree_->setMaximumWidth(MAX_TREE_WIDTH);
    tree_->setListener(this);
    // The filter lets eventFilter() take Tab and Backtab from the tree and track which side had
    // focus.
    tree_->installEventFilter(this);
    // The control view calls this when Tab leaves its first or last item, sending focus back to
    // the tree.
    controls_ = new cue_widgets::CueControlView(values_, art_, [this] {
        treeHadFocus_ = true;
        tree_->setFocus(Qt::TabFocusReason);
    });
    controls_->installEventFilter(this);
    splitter_->addWidget(controls_);
    // Index 1 is the control view, so extra width goes to the control area and the tree keeps its
    // size.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({TREE_WIDTH, DEFAULT_WIDTH - TREE_WIDTH});
    setCentralWidget(splitter_);
    buildMenus();

    retitle();
    fillTree({});
    registry_.add(this);
    // Only this first call reports a refused preview; load() and addRemoveDevices() pass false.
    setPreview(true);
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    (void)restorePlacement(*this, app_.userSettings(), common::SETTING_POS_CUE_EDITOR);

    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] { poll(); });
    poll_->start(POLL_MS);

    // A Device is selected only when the first group has at least one child.
    if (tree_->topLevelItemCount() > 0 && tree_->topLevelItem(0)->childCount() > 0) {
        selectFirstDevice();
    } else {
        // A Cue without Devices: Add/Remove opens at once.
        QTimer::singleShot(0, this, [this] { addRemoveDevices(); });
    }
    updateActions();
    tree_->setFocus();
}

CueEditorWindow::~CueEditorWindow() {
    finish();
    tree_->setListener(nullptr);
}

// Deregistering first stops further broadcasts; rejecting the Add/Remove dialog ends its exec(),
// after which addRemoveDevices() sees finished_ and returns without touching the Cue.
void CueEditorWindow::finish() {
    if (finished_) return;
    finished_ = true;
    registry_.remove(this);
    tellVisualizer({});  // nothing stays selected there once the editor is gone
    (void)storePlacement(*this, app_.userSettings(), common::SETTING_POS_CUE_EDITOR);
    if (addRemove_) addRemove_->reject();
    if (poll_) poll_->stop();
    controls_->clear();
    app_.session().endPreview();
}

void CueEditorWindow::closeEvent(QCloseEvent* event) {
    finish();
    event->accept();
}

// The action carries its command number as data and is stored under it, so a second call with the
// same number replaces the stored pointer.
QAction* CueEditorWindow::addCommand(int command, const char* label, const char* keys) {
    auto* a = new QAction(tr(label), this);
    a->setData(command);
    a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    a->setShortcutContext(Qt::WindowShortcut);
    actions_[command] = a;
    return a;
}

// Each row pairs a command with its label, keys and the member function it runs, so the Cue menu
// is built in one loop.
void CueEditorWindow::buildMenus() {
    addFileMenu(*menuBar(), shared_, [this] { close(); });
    QMenu* cue = menuBar()->addMenu(tr("&Cue"));
    const struct {
        int command;
        const char* label;
        const char* keys;
        void (CueEditorWindow::*run)();
    } items[] = {
        {CMD_ADD_REMOVE_DEVICES, "&Add/Remove...", "Ctrl+Shift+A",
         &CueEditorWindow::addRemoveDevices},
        {CMD_NEXT_CUE, "&Next", "Ctrl+Right", &CueEditorWindow::nextCue},
        {CMD_PREVIOUS_CUE, "&Previous", "Ctrl+Left", &CueEditorWindow::previousCue},
        {CMD_GOTO_CUE, "&Goto...", "Ctrl+Shift+G", &CueEditorWindow::gotoCue},
        {CMD_INSERT_CUE, "&Insert...", "Ctrl+I", &CueEditorWindow::insertCue},
        {CMD_DUPLICATE_CUE, "D&uplicate...", "Ctrl+U", &CueEditorWindow::duplicateCue},
    };
    for (const auto& item : items) {
        QAction* a = addCommand(item.command, item.label, item.keys);
        // The member pointer is captured by value, so each action calls its own row's function.
        connect(a, &QAction::triggered, this, [this, run = item.run] { (this->*run)(); });
        cue->addAction(a);
        addAction(a);  // the keys work wherever the focus is in the window
        if (item.command == CMD_ADD_REMOVE_DEVICES || item.command == CMD_GOTO_CUE)
            cue->addSeparator();
    }
    // Next and Previous are checked again each time the menu opens, since Cues can change while it
    // is closed.
    connect(cue, &QMenu::aboutToShow, this, [this] { updateActions(); });
    addToolsMenu(*menuBar(), shared_);
    addWindowMenu(*menuBar(), shared_, CMD_CUE_EDITOR);
}

AddRemoveDevicesDialog* CueEditorWindow::addRemoveDialog() const {
    return addRemove_;
}

// Unknown commands give null here.
QAction* CueEditorWindow::action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// Next and Previous are enabled only when the helpers find a neighbour of the current Cue among
// the show's Cue numbers.
void CueEditorWindow::updateActions() {
    const auto numbers = cueNumbers();
    actions_[CMD_NEXT_CUE]->setEnabled(cue_editor::nextCue(numbers, cue()).has_value());
    actions_[CMD_PREVIOUS_CUE]->setEnabled(cue_editor::previousCue(numbers, cue()).has_value());
}

std::vector<common::CueNumber> CueEditorWindow::cueNumbers() const {
    return app_.session().read([](const console::ShowObjects& o) { return o.cues.numbers(); });
}

bool CueEditorWindow::cueExists(common::CueNumber number) const {
    return app_.session().read(
        [number](const console::ShowObjects& o) { return o.cues.exists(number); });
}

// Searches every folder of the store for a Template with this identity; with no match the name is
// "Unknown Template".
std::string CueEditorWindow::templateName(const common::Identity& identity) const {
    const show::TemplateStore& store = app_.templates();
    for (int f = 0; f < store.folderCount(); ++f)
        for (const auto& t : store.folder(f)->templates())
            if (t->identity() == identity) return t->name();
    return "Unknown Template";
}

namespace {
DeviceEntry entryOf(const show::Device& d) {
    return {&d, d.name(), d.identity()};
}
}  // namespace

// Devices come in the Cue's order; the current Cue must exist, as find's result is dereferenced.
std::vector<DeviceEntry> CueEditorWindow::cueDevices() const {
    const common::CueNumber number = cue();
    return app_.session().read([number](const console::ShowObjects& o) {
        std::vector<DeviceEntry> out;
        for (const show::Device* d : o.cues.find(number)->devices()) out.push_back(entryOf(*d));
        return out;
    });
}

// Devices come in the show's order, by index.
std::vector<DeviceEntry> CueEditorWindow::showDevices() const {
    return app_.session().read([](const console::ShowObjects& o) {
        std::vector<DeviceEntry> out;
        for (int i = 0; i < o.devices.count(); ++i) out.push_back(entryOf(*o.devices.at(i)));
        return out;
    });
}

void CueEditorWindow::retitle() {
    const common::CueNumber number = cue();
    const std::string name = app_.session().read(
        [number](const console::ShowObjects& o) { return o.cues.find(number)->name(); });
    setWindowTitle(QString::fromStdString(editorTitle(app_.document().title(), number, name)));
}

void CueEditorWindow::setPreview(bool report) {
    // Returns when the preview started or when reporting is off; only a refused preview with
    // report set shows message 543.
    if (app_.session().previewCue(cue()) || !report) return;
    prompt_.ask(common::MSG_SHOW_RUNNING_NO_PREVIEW, common::STR_APP_CAPTION,
                common::PromptButtons::Ok, common::PromptIcon::Information);
}

// The tree's Qt signals are blocked while it is rebuilt and reselected; callers call
// showSelection() themselves afterwards.
void CueEditorWindow::fillTree(const std::vector<const show::Device*>& keepSelected) {
    const QSignalBlocker quiet(tree_);
    fillDeviceTree(
        *tree_,
        groupDevices(cueDevices(), [this](const common::Identity& id) { return templateName(id); }),
        icons_);
    // Only the kept Devices this tree still holds come back as items; their groups are expanded so
    // they are visible before rowsChanged() and selectOnly().
    const QList<QTreeWidgetItem*> items = itemsOf(*tree_, keepSelected);
    for (QTreeWidgetItem* item : items) item->parent()->setExpanded(true);
    tree_->rowsChanged();
    tree_->selectOnly(items);
}

void CueEditorWindow::selectFirstDevice() {
    // An empty tree still goes through showSelection(), which then shows an empty plan.
    if (tree_->topLevelItemCount() == 0) {
        showSelection();
        return;
    }
    QTreeWidgetItem* group = tree_->topLevelItem(0);
    group->setExpanded(true);
    tree_->rowsChanged();
    if (group->childCount() > 0) tree_->selectOnly({group->child(0)});
    showSelection();
}

std::vector<const show::Device*> CueEditorWindow::selectedDevices() const {
    return cue_editor::selectedDevices(*tree_, false);
}

void CueEditorWindow::selectDevices(const std::vector<const show::Device*>& devices) {
    const QList<QTreeWidgetItem*> items = itemsOf(*tree_, devices);
    for (QTreeWidgetItem* item : items) item->parent()->setExpanded(true);
    tree_->rowsChanged();
    tree_->selectOnly(items);
    showSelection();
}

void CueEditorWindow::treeSelectionChanged(MultiSelectTree&) {
    showSelection();
}

// If any selected Device is gone from the show, the plan is empty and addresses stays empty, since
// the return comes before any address is pushed; the visualizer then gets an empty selection.
void CueEditorWindow::showSelection() {
    const std::vector<const show::Device*> devices = selectedDevices();
    values_.reload();
    std::vector<int> addresses;
    controls_->showPlan(app_.session().read([&](const console::ShowObjects& o) {
        // Only Devices the show still holds are followed into.
        for (const show::Device* d : devices)
            if (!o.devices.contains(d)) return cue_widgets::AreaPlan{};
        for (const show::Device* d : devices) addresses.push_back(d->baseAddress());
        return cue_widgets::planControls(devices);
    }));
    values_.reload();  // binding may have put values right
    tellVisualizer(addresses);
}

void CueEditorWindow::tellVisualizer(const std::vector<int>& addresses) {
    // The visualizer selects the fixtures being edited, while it is connected.
    if (app_.visualizer().isConnected()) app_.visualizer().setSelection(addresses);
}

// The selection is read before setCue(), so Devices the new Cue also holds stay selected; with
// none kept the first Device is chosen. The tree is hidden from the rebuild until it has scrolled
// to the first selected item.
void CueEditorWindow::load(common::CueNumber number) {
    tree_->hide();
    const std::vector<const show::Device*> kept = selectedDevices();
    values_.setCue(number);
    retitle();
    fillTree(kept);
    if (selectedDevices().empty()) {
        selectFirstDevice();
    } else {
        showSelection();
    }
    const QList<QTreeWidgetItem*> selected = tree_->selectedInTreeOrder();
    if (!selected.isEmpty()) tree_->scrollToItem(selected.front());
    tree_->show();
    setPreview(false);
    updateActions();
}

bool CueEditorWindow::showCue(common::CueNumber number) {
    // Unknown Cues and open dialogs are refused alike, with a beep and false.
    if (dialogsOpen_ > 0 || !cueExists(number)) {
        QApplication::beep();
        return false;
    }
    load(number);
    return true;
}

// At the last Cue the helper finds nothing and the editor stays put.
void CueEditorWindow::nextCue() {
    const auto numbers = cueNumbers();
    if (const auto next = cue_editor::nextCue(numbers, cue())) load(*next);
}

void CueEditorWindow::previousCue() {
    const auto numbers = cueNumbers();
    if (const auto previous = cue_editor::previousCue(numbers, cue())) load(*previous);
}

void CueEditorWindow::gotoCue() {
    const DialogOpen open(dialogsOpen_);
    GotoCueDialog dialog(
        cue(), [this](common::CueNumber n) { return cueExists(n); }, prompt_, this);
    if (const auto number = dialog.run()) load(*number);
}

// The dialog proposes the first free number for NONE_CUE; the inner scope ends the dialog count
// before the broadcast and load(), and the new Cue's Add/Remove dialog is deferred to the event
// loop.
void CueEditorWindow::insertCue() {
    common::CueNumber created = common::NONE_CUE;
    {
        const DialogOpen open(dialogsOpen_);
        const common::CueNumber proposed = app_.session().read(
            [](const console::ShowObjects& o) { return o.cues.nextFreeNumber(common::NONE_CUE); });
        dialogs::SnapshotNumberDialog dialog(
            proposed, [this](common::CueNumber n) { return cueExists(n); }, prompt_, this);
        const auto entry = dialog.run();
        if (!entry || !app_.session().createCue(entry->number, entry->name, entry->description))
            return;
        created = entry->number;
    }
    registry_.broadcast(UM_CUES_CHANGED);
    load(created);
    QTimer::singleShot(0, this, [this] { addRemoveDevices(); });
}

// The proposal is the next free number for the current Cue; the copy is made from that source Cue.
void CueEditorWindow::duplicateCue() {
    common::CueNumber created = common::NONE_CUE;
    {
        const DialogOpen open(dialogsOpen_);
        const common::CueNumber source = cue();
        const common::CueNumber proposed = app_.session().read(
            [source](const console::ShowObjects& o) { return o.cues.nextFreeNumber(source); });
        dialogs::SnapshotNumberDialog dialog(
            proposed, [this](common::CueNumber n) { return cueExists(n); }, prompt_, this);
        const auto entry = dialog.run();
        if (!entry ||
            !app_.session().duplicateCue(source, entry->number, entry->name, entry->description))
            return;
        created = entry->number;
    }
    registry_.broadcast(UM_CUES_CHANGED);
    load(created);
}

// A second call while one is open, or after finish(), does nothing. addRemove_ is set for the
// dialog's lifetime so broadcasts reach it and finish() can reject it.
void CueEditorWindow::addRemoveDevices() {
    if (addRemove_ || finished_) return;
    std::optional<std::vector<DeviceEntry>> chosen;
    {
        const DialogOpen open(dialogsOpen_);
        AddRemoveDevicesDialog dialog(
            showDevices(), cueDevices(),
            [this](const common::Identity& id) { return templateName(id); }, icons_, this);
        addRemove_ = &dialog;
        chosen = dialog.run();
        addRemove_ = nullptr;
    }
    // The window may have closed while the dialog ran; finish() then rejected it and nothing is
    // written.
    if (finished_) return;
    if (chosen) {
        std::vector<const show::Device*> devices;
        for (const DeviceEntry& d : *chosen) devices.push_back(d.device);
        (void)app_.session().setCueDevices(cue(), devices);
        fillTree(selectedDevices());
        if (selectedDevices().empty()) {
            selectFirstDevice();
        } else {
            showSelection();
        }
        setPreview(false);
    }
    activateWindow();
}

// Values are reloaded only when the session revision moved; the preview is told to follow the
// current list on every tick.
void CueEditorWindow::poll() {
    const uint64_t revision = app_.session().revision();
    if (revision != revision_) {
        revision_ = revision;
        values_.reload();
        controls_->redraw();
        retitle();
        updateActions();
    }
    (void)app_.session().followPreview();
}

// Only channels inside one of the Cue's Devices are written. Example: base address 10 and span 4
// accept channels 10 to 13.
void CueEditorWindow::captureValue(intptr_t channel, intptr_t value) {
    if (channel < 0 || channel >= common::FRAME_CHANNELS || value < 0 || value > 255) return;
    const common::CueNumber number = cue();
    const bool inside = app_.session().read([&](const console::ShowObjects& o) {
        for (const show::Device* d : o.cues.find(number)->devices())
            if (d->baseAddress() <= channel && channel < d->baseAddress() + d->span()) return true;
        return false;
    });
    if (!inside) return;
    (void)app_.session().setCueValues(
        number, {{static_cast<int32_t>(channel), static_cast<uint8_t>(value)}});
    values_.reload();
    controls_->redraw();
}

void CueEditorWindow::onBroadcast(int message, intptr_t wparam, intptr_t lparam) {
    switch (message) {
        case UM_CUE_DELETED:
            if (!cueExists(cue())) close();
            break;
        case UM_SHOW_REPLACED:
            close();
            break;
        case UM_CUES_CHANGED:
        case UM_LIVE_REFRESH:
        case UM_TITLE_CHANGED:
            retitle();
            updateActions();
            break;
        case UM_RENDER_RESET:
            controls_->redraw();
            break;
        case UM_DEVICES_ADDED:
        case UM_DEVICES_DELETED:
        case UM_DEVICE_MOVED:
        case UM_DEVICE_RENAMED:
            // The open dialog is updated first, then the tree is rebuilt keeping the selection the
            // Cue still holds.
            if (addRemove_) addRemove_->showDevicesChanged(showDevices());
            fillTree(selectedDevices());
            showSelection();
            break;
        case UM_VISUALIZER_VALUE:
            captureValue(wparam, lparam);
            break;
        default:
            break;
    }
}

// Tab sends focus to the first control, Shift+Tab or Backtab to the last; returning true consumes
// the key so the tree does not move focus itself.
bool CueEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            treeHadFocus_ = false;
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier))
                controls_->focusFirst();
            else
                controls_->focusLast();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == tree_) treeHadFocus_ = true;
        if (watched == controls_) treeHadFocus_ = false;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CueEditorWindow::event(QEvent* event) {
    // Coming back to the editor puts the focus where it was last: the tree or the area.
    if (event->type() == QEvent::WindowActivate) {
        if (treeHadFocus_)
            tree_->setFocus(Qt::ActiveWindowFocusReason);
        else
            controls_->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QMainWindow::event(event);
}

}  // namespace j4::ui::cue_editor
