/*
 * Builds the Device Manager: a splitter with the Template tree on the left and, on the right, a
 * tab bar over the channel map, whose tab index picks the map's universe. The map calls back
 * through the ChannelMapHost overrides here, which read or edit the patch only through
 * app_.session(). Each successful edit reads the patch snapshot again and then broadcasts its
 * message to the registry. A 250 ms timer reads the snapshot again whenever the session's revision
 * moved, and refreshes the tab icons from the binding's universe mask. Closing commits an open
 * rename and empties the visualizer's selection; destruction drops any rename, stores the
 * placement and unregisters.
 */
#include "ui/device_manager/device_manager_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "ui/artwork/command_icon_image.h"
#include "ui/device_manager/device_manager_commands.h"
#include "ui/device_manager/device_selection.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/string_text.h"
#include "ui/framework/widget_placement.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::device_manager {

namespace {
constexpr int DEFAULT_WIDTH = 1040;
constexpr int DEFAULT_HEIGHT = 790;
// Each tick compares the session revision and the universe mask, so a change nobody broadcast
// shows up within this many milliseconds.
constexpr int POLL_MS = 250;
constexpr int SPLITTER_WIDTH = 5;
constexpr int TREE_WIDTH = 200;
constexpr int TREE_MIN_WIDTH = 30;
constexpr int TREE_MAX_WIDTH = 400;

// Turns an artwork picture into an icon by way of a pixmap; every call builds a fresh icon.
QIcon pictureIcon(artwork::Picture picture) {
    return QIcon(QPixmap::fromImage(artwork::commandIconImage(picture)));
}

}  // namespace

DeviceManagerWindow::DeviceManagerWindow(console::ConsoleApp& app, WindowRegistry& registry,
                                         SharedCommands& shared, common::Prompt& prompt)
    : app_(app), registry_(registry), shared_(shared), prompt_(prompt) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(tableText(common::STR_CLASS_DEVICE_WINDOW));
    setWindowIcon(pictureIcon(artwork::Picture::IconDeviceManager));

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setHandleWidth(SPLITTER_WIDTH);
    splitter_->setChildrenCollapsible(false);

    // The tree asks this callback which Template an item stands for: a folder item, or any item
    // entryOf finds no Template for, yields none.
    tree_ = new TemplateTree(
        [this](const QTreeWidgetItem* item) -> std::optional<TemplateRef> {
            const Entry entry = entryOf(item);
            if (entry.tpl < 0) return std::nullopt;
            return TemplateRef{entry.folder, entry.tpl};
        },
        splitter_);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    // Only the edit key starts an in-place rename; a double click does not start one.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The splitter stays between 30 and 400 pixels from the left.
    tree_->setMinimumWidth(TREE_MIN_WIDTH);
    tree_->setMaximumWidth(TREE_MAX_WIDTH);
    tree_->setListener(this);
    // itemChanged also fires for texts the window sets itself, so itemRenamed receives those as
    // well as typed names.
    connect(tree_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { itemRenamed(item); });
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showTreeMenu(tree_->viewport()->mapToGlobal(at)); });

    auto* right = new QWidget(splitter_);
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    tabs_ = new QTabBar(right);
    map_ = new ChannelMap(*this, right);
    map_->setObjectName(tableText(common::STR_CLASS_DEVICE_VIEW));
    layout->addWidget(tabs_);
    layout->addWidget(map_, 1);
    splitter_->addWidget(tree_);
    splitter_->addWidget(right);
    // Only the right pane takes extra width when the window grows; the tree keeps its width within
    // its 30 to 400 pixel bounds.
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);

    // Order matters: updateActions dereferences the actions buildMenus creates and reads the map's
    // selection, and reloadPatch records the revision the first poll tick compares against.
    buildTabs();
    buildMenus();
    fillTree();
    reloadPatch();
    updateActions();

    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] {
        reloadIfChanged();
        // updateTabIcons returns early when the mask did not change, so most ticks touch no tab.
        updateTabIcons();
    });
    poll_->start(POLL_MS);

    // From here on onBroadcast receives the other windows' messages; the destructor removes the
    // window again.
    registry_.add(this);
    retitle();
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // With the default width the tree gets 200 pixels and the right pane 1040 - 200 - 5 = 835, the
    // 5 being the splitter handle.
    splitter_->setSizes({TREE_WIDTH, DEFAULT_WIDTH - TREE_WIDTH - SPLITTER_WIDTH});
    (void)restorePlacement(*this, app_.userSettings(), common::SETTING_POS_DEVICE_WINDOW);
    tree_->setFocus();
}

DeviceManagerWindow::~DeviceManagerWindow() {
    // A window deleted without closing drops an open rename: the field must not commit
    // into this window while its children are taken down.
    map_->endRename(false);
    (void)storePlacement(*this, app_.userSettings(), common::SETTING_POS_DEVICE_WINDOW);
    // Unregistered before the children go, so no broadcast reaches a window being taken down.
    registry_.remove(this);
    // The tree is a child, deleted by the base class only after this body; clearing the listener
    // keeps it from calling back into the already destroyed window.
    tree_->setListener(nullptr);
}

void DeviceManagerWindow::buildTabs() {
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    // Tab index u - 1 stands for universe u and is what setUniverse receives, so labels are
    // 1-based while the map's universe index is 0-based.
    for (int u = 1; u <= UNIVERSE_COUNT; ++u) {
        char label[16];
        std::snprintf(label, sizeof label, common::stringText(common::STR_UNIVERSE_TAB), u);
        tabs_->addTab(QString::fromUtf8(label));
    }
    updateTabIcons();
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // A tab bar with no current tab reports -1, which is ignored.
        if (index >= 0) map_->setUniverse(index);
    });
}

void DeviceManagerWindow::updateTabIcons() {
    // A negative mask counts as no universe served. universeMask_ starts at -1, which the clamp
    // never yields, so the first call sets every icon.
    const int32_t mask = std::max<int32_t>(app_.binding().universeMask(), 0);
    if (mask == universeMask_) return;
    universeMask_ = mask;
    const QIcon served = pictureIcon(artwork::Picture::UniverseServed);
    const QIcon notServed = pictureIcon(artwork::Picture::UniverseNotServed);
    for (int u = 0; u < UNIVERSE_COUNT; ++u)
        tabs_->setTabIcon(u, (mask >> u) & 1 ? served : notServed);
}

// Keys the action by its command number in actions_ and stores the number as its data; a second
// action with the same number would replace the first in the map.
QAction* DeviceManagerWindow::addCommand(QMenu* menu, int command, const char* label) {
    auto* a = new QAction(tr(label), this);
    a->setData(command);
    actions_[command] = a;
    menu->addAction(a);
    return a;
}

void DeviceManagerWindow::buildMenus() {
    addFileMenu(*menuBar(), shared_, [this] { close(); });
    addToolsMenu(*menuBar(), shared_);
    addWindowMenu(*menuBar(), shared_, CMD_DEVICE_MANAGER);

    treeMenu_ = new QMenu(this);
    connect(addCommand(treeMenu_, CMD_NEW_FOLDER, "New &Folder"), &QAction::triggered, this,
            [this] { newFolder(); });
    connect(addCommand(treeMenu_, CMD_NEW_TEMPLATE, "New &Template"), &QAction::triggered, this,
            [this] { newTemplate(); });
    connect(addCommand(treeMenu_, CMD_EDIT_TEMPLATE, "&Edit Template..."), &QAction::triggered,
            this, [this] { editTemplate(); });
    treeMenu_->addSeparator();
    connect(addCommand(treeMenu_, CMD_RENAME_ENTRY, "&Rename"), &QAction::triggered, this,
            [this] { renameEntry(); });
    connect(addCommand(treeMenu_, CMD_DELETE_ENTRY, "&Delete"), &QAction::triggered, this,
            [this] { deleteEntry(); });
    actions_[CMD_NEW_FOLDER]->setIcon(pictureIcon(artwork::Picture::IconNewFolder));
    actions_[CMD_NEW_TEMPLATE]->setIcon(pictureIcon(artwork::Picture::IconNewTemplate));

    mapMenu_ = new QMenu(this);
    connect(addCommand(mapMenu_, CMD_RENAME_DEVICE, "&Rename"), &QAction::triggered, this,
            [this] { renameDevice(); });
    connect(addCommand(mapMenu_, CMD_DELETE_DEVICES, "&Delete"), &QAction::triggered, this,
            [this] { deleteDevices(); });

    // Delete on the tree acts on the selected library entry (the map has its own).
    auto* deleteKey = new QAction(this);
    deleteKey->setShortcut(QKeySequence::Delete);
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    tree_->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, [this] { deleteEntry(); });
}

QAction* DeviceManagerWindow::action(int command) const {
    const auto found = actions_.find(command);
    // find rather than operator[], so an unknown command gives null and adds no entry.
    return found == actions_.end() ? nullptr : found->second;
}

void DeviceManagerWindow::updateActions() {
    // folder >= 0 means a library item is selected, tpl >= 0 that it is a Template. With a folder,
    // New Template, Rename and Delete are on and Edit Template off; with a Template, New Template
    // turns off and Edit Template on. New Folder is never disabled here.
    const Entry entry = entryOf(selectedItem());
    const bool item = entry.folder >= 0;
    const bool tpl = item && entry.tpl >= 0;
    actions_[CMD_NEW_TEMPLATE]->setEnabled(item && !tpl);
    actions_[CMD_EDIT_TEMPLATE]->setEnabled(tpl);
    actions_[CMD_RENAME_ENTRY]->setEnabled(item);
    actions_[CMD_DELETE_ENTRY]->setEnabled(item);
    // Edit Template is what a double click does.
    treeMenu_->setDefaultAction(tpl ? actions_[CMD_EDIT_TEMPLATE] : nullptr);
    // Renaming a Device needs exactly one selected; deleting takes one or more.
    const size_t selected = map_->selection().size();
    actions_[CMD_RENAME_DEVICE]->setEnabled(selected == 1);
    actions_[CMD_DELETE_DEVICES]->setEnabled(selected >= 1);
}

void DeviceManagerWindow::retitle() {
    setWindowTitle(QString::fromStdString(app_.document().title()) +
                   tableText(common::STR_TITLE_DEVICE_MANAGER));
}

// Shows a numbered message; the answer is dropped.
void DeviceManagerWindow::say(int message) {
    (void)prompt_.ask(message);
}

// --- the patch ---

void DeviceManagerWindow::reloadPatch() {
    // The revision is taken before the read: a change during the read is read again.
    revisionRead_ = app_.session().revision();
    revisionValid_ = true;
    // The map gets the snapshot built inside the session's read and draws from it until the next
    // reload.
    map_->setPatch(
        app_.session().read([](const console::ShowObjects& o) { return takeSnapshot(o.devices); }));
}

void DeviceManagerWindow::reloadIfChanged() {
    // Reads on the first call, when nothing was read yet, and whenever the revision moved;
    // otherwise the map keeps its snapshot.
    if (!revisionValid_ || app_.session().revision() != revisionRead_) reloadPatch();
}

// refused tells the map why no series came back: false when no Template is chosen, true after a
// Template that failed to load or has no channels, whose message was already shown.
std::optional<SeriesStart> DeviceManagerWindow::startSeries(bool& refused) {
    refused = false;
    show::Template* tpl = insertionTemplate();
    if (!tpl) return std::nullopt;
    // Set before the two checks so each of their early returns reports a refusal; reset once both
    // pass.
    refused = true;
    if (!tpl->loadControls()) {
        say(common::MSG_TEMPLATE_DATA_LOAD_FAILED);
        return std::nullopt;
    }
    const int32_t channels = tpl->channelCount();
    if (channels < 1) {
        say(common::MSG_TEMPLATE_WITHOUT_CHANNELS);
        return std::nullopt;
    }
    refused = false;
    // The first series number comes from the Devices already named after this Template, read under
    // the session.
    const int first = app_.session().read(
        [&](const console::ShowObjects& o) { return o.devices.nextSeriesNumber(tpl->name()); });
    return SeriesStart{channels, tpl->name(), first};
}

show::MessageId DeviceManagerWindow::checkSeries(int32_t start, int count) {
    const show::Template* tpl = insertionTemplate();
    // With no Template chosen the check reports the load-failure message.
    if (!tpl) return show::MessageId::TemplateDataLoadFailed;
    return app_.session().read(
        [&](const console::ShowObjects& o) { return o.devices.checkSeries(*tpl, count, start); });
}

void DeviceManagerWindow::insertSeries(int32_t start, int count, int firstNumber) {
    const show::Template* tpl = insertionTemplate();
    if (!tpl) return;
    // On a refusal the message is shown and nothing is reloaded or broadcast.
    const show::MessageId result = app_.session().insertDevices(*tpl, count, start, firstNumber);
    if (result != show::MessageId::None) {
        say(static_cast<int>(result));
        return;
    }
    // The own reload comes first and records the new revision, so if the broadcast also reaches
    // this window, its reloadIfChanged finds nothing new.
    reloadPatch();
    registry_.broadcast(UM_DEVICES_ADDED);
}

bool DeviceManagerWindow::placeFree(int index, int32_t address) {
    return app_.session().read([&](const console::ShowObjects& o) {
        const show::Device* d = o.devices.at(index);
        // The Device must exist and fit at the address, and its channels address through address +
        // span - 1 are checked for overlap: a span of 4 at 10 checks 10 to 13.
        return d && d->fitsAt(address) && !o.devices.overlaps(address, address + d->span() - 1, d);
    });
}

void DeviceManagerWindow::moveDevice(int index, int32_t address) {
    // The map keeps a move inside the universe; a refusal here (the patch changed
    // meanwhile) changes nothing and shows nothing, as a refused drag does.
    if (app_.session().moveDevice(index, address) != show::MessageId::None) return;
    reloadPatch();
    registry_.broadcast(UM_DEVICE_MOVED);
}

void DeviceManagerWindow::renameDevice(int index, const std::string& name) {
    // A rename the session declines changes nothing: no reload, no broadcast.
    if (!app_.session().renameDevice(index, name)) return;
    reloadPatch();
    registry_.broadcast(UM_DEVICE_RENAMED);
}

void DeviceManagerWindow::renameDevice() {
    // Starts the in-place field on the map; its result comes back through the overload taking an
    // index and a name.
    map_->startRename();
}

void DeviceManagerWindow::deleteSelection() {
    deleteDevices();
}

void DeviceManagerWindow::deleteDevices() {
    // An open rename is dropped, not committed, and the snapshot refreshed in case the show
    // changed since the last tick, before the selection is taken.
    map_->endRename(false);
    reloadIfChanged();
    const std::vector<int> selected = map_->selection();
    if (selected.empty()) return;
    const bool used = app_.session().read(
        [&](const console::ShowObjects& o) { return o.devices.anyUsedInCues(selected, o.cues); });
    // The question comes only when a selected Device is used in a cue; any answer but Yes leaves
    // everything as it was.
    if (used && prompt_.ask(common::MSG_DEVICES_USED_IN_CUES, common::STR_APP_CAPTION,
                            common::PromptButtons::YesNo,
                            common::PromptIcon::Question) != common::PromptAnswer::Yes)
        return;
    if (!app_.session().deleteDevices(selected)) return;
    // The indexes named Devices that are now gone, so the selection is emptied before the patch is
    // read again.
    map_->setSelection({});
    reloadPatch();
    registry_.broadcast(UM_DEVICES_DELETED);
}

void DeviceManagerWindow::tellVisualizer(const std::vector<int>& addresses) {
    if (app_.visualizer().isConnected()) app_.visualizer().setSelection(addresses);
}

void DeviceManagerWindow::selectionChanged() {
    // Tells the visualizer the base addresses of the selection, then updates the items that depend
    // on it.
    tellVisualizer(selectedAddresses(map_->patch(), map_->selection()));
    updateActions();
}

void DeviceManagerWindow::showMapMenu(const QPoint& global) {
    // The items' enabled states follow the selection at the moment the menu opens.
    updateActions();
    mapMenu_->popup(global);
}

QString DeviceManagerWindow::hoverText(const PatchedDevice& device) {
    QString tpl = QStringLiteral("?");
    const show::TemplateStore& store = app_.templates();
    // Searches every folder; when several Templates carry the Device's identity the last one found
    // names it, and with none the text stays "?".
    for (int f = 0; f < store.folderCount(); ++f)
        for (const auto& t : store.folder(f)->templates())
            if (t->identity() == device.identity) tpl = QString::fromStdString(t->name());
    // The address counts channels across universes: an address of UNIVERSE_CHANNELS + 5 reads as
    // universe 2, channel 6.
    const int32_t universe = device.address / UNIVERSE_CHANNELS + 1;
    const int32_t channel = device.address % UNIVERSE_CHANNELS + 1;
    return QString::fromStdString(device.name) + QStringLiteral("\n") + tpl +
           QStringLiteral("  %1.%2").arg(universe).arg(channel);
}

void DeviceManagerWindow::dropTemplate(const QByteArray& payload, int32_t channel) {
    const std::optional<TemplateRef> ref = decodeTemplate(payload);
    QTreeWidgetItem* item = ref ? itemOf(ref->folder, ref->tpl) : nullptr;
    // A payload that does not decode, or names an entry no longer in the tree, is ignored.
    if (!item) return;
    // The dropped Template becomes the chosen one, as if it had been clicked.
    item->parent()->setExpanded(true);
    tree_->rowsChanged();
    tree_->selectOnly({item});
    bool refused = false;
    // A drop inserts one Device at the drop channel without calling checkSeries; a refusal shows
    // through insertSeries, and startSeries shows its own messages, so refused is not read.
    if (const std::optional<SeriesStart> series = startSeries(refused))
        insertSeries(channel, 1, series->firstNumber);
}

// --- messages ---

void DeviceManagerWindow::onBroadcast(int message, intptr_t wparam, intptr_t lparam) {
    switch (message) {
        case UM_DEVICES_ADDED:
        case UM_DEVICES_DELETED:
        case UM_DEVICE_MOVED:
        case UM_DEVICE_RENAMED:
            // A Device change reloads only when the revision moved, so a change this window
            // already read is not read twice.
            reloadIfChanged();
            break;
        case UM_TEMPLATE_ADDED: {
            // wparam is the folder index, lparam the Template's index in it; an item is added only
            // when both exist and the tree holds none yet, so a repeated message adds no
            // duplicate.
            const show::TemplateFolder* folder = app_.templates().folder(static_cast<int>(wparam));
            QTreeWidgetItem* folderItem = itemOf(static_cast<int>(wparam));
            const show::Template* tpl = folder ? folder->at(static_cast<int>(lparam)) : nullptr;
            if (tpl && folderItem && !itemOf(static_cast<int>(wparam), static_cast<int>(lparam)))
                addTemplateItem(folderItem, *tpl);
            break;
        }
        case UM_TITLE_CHANGED:
            retitle();
            break;
        case UM_SHOW_REPLACED:
            // reset drops the rename and selection of the old show before its patch is read.
            map_->reset();
            reloadPatch();
            retitle();
            break;
        default:
            break;
    }
}

void DeviceManagerWindow::closeEvent(QCloseEvent* event) {
    // Unlike the destructor, closing commits an open rename; the poll stops so no reload runs
    // during teardown, and the visualizer is told the selection is empty.
    map_->endRename(true);
    poll_->stop();
    tellVisualizer({});
    event->accept();
}

}  // namespace j4::ui::device_manager
