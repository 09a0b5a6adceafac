/*
 * Builds the Cue List window around a CueTable: the table reports typed cells, context-menu
 * requests, edit requests and selection moves through four callbacks, and the window turns them
 * into ShowSession calls and registry broadcasts. The Edit menu and the context menu share one set
 * of QActions, kept in actions_ by command number, and updateActions enables them from the table's
 * CueRows before either menu shows. Each command first commits the open editor or reloads the
 * table so it acts on current rows. It then calls the session once and broadcasts only when the
 * session reports success. A timer reloads the table when the session changed without a broadcast.
 */
#include "ui/cue_list/cue_list_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "common/settings_names.h"
#include "ui/artwork/command_icon_image.h"
#include "ui/cue_list/cue_list_commands.h"
#include "ui/dialogs/snapshot_number_dialog.h"
#include "ui/framework/string_text.h"
#include "ui/framework/widget_placement.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::cue_list {

namespace {
constexpr int DEFAULT_WIDTH = 780;
constexpr int DEFAULT_HEIGHT = 420;
// Period of the timer that calls reloadIfChanged.
constexpr int POLL_MS = 250;

}  // namespace

CueListWindow::CueListWindow(console::ConsoleApp& app, WindowRegistry& registry,
                             SharedCommands& shared, common::Prompt& prompt)
    : app_(app), registry_(registry), shared_(shared), prompt_(prompt) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(tableText(common::STR_CLASS_CUE_LIST_WINDOW));
    setWindowIcon(
        QIcon(QPixmap::fromImage(artwork::commandIconImage(artwork::Picture::IconCueList))));

    // The callbacks, in order: store a typed cell, show the context menu at a global point, edit
    // the selected Cue, and refresh the menu items after the table's state moved.
    table_ = new CueTable(app_.session(),
                          {[this](common::CueNumber number, Column column,
                                  const std::string& typed) { commit(number, column, typed); },
                           [this](const QPoint& global) { showContextMenu(global); },
                           [this] { editCue(); }, [this] { updateActions(); }},
                          this);
    setCentralWidget(table_);
    buildMenus();
    // buildMenus must run first: once actions_ has entries, updateActions indexes it and both
    // menus without checks.
    updateActions();

    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] { table_->reloadIfChanged(); });
    poll_->start(POLL_MS);

    // Registered so broadcasts reach onBroadcast; the destructor removes the window again.
    registry_.add(this);
    retitle();
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    (void)restorePlacement(*this, app_.userSettings(), common::SETTING_POS_CUE_LIST);
    table_->setFocus();
}

CueListWindow::~CueListWindow() {
    (void)storePlacement(*this, app_.userSettings(), common::SETTING_POS_CUE_LIST);
    registry_.remove(this);
}

// Maps the command number to its action; an empty keys string gives no shortcut, and a repeated
// command replaces the earlier map entry.
QAction* CueListWindow::addCommand(int command, const char* label, const char* keys) {
    auto* a = new QAction(tr(label), this);
    a->setData(command);
    if (*keys) a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    actions_[command] = a;
    return a;
}

void CueListWindow::buildMenus() {
    addFileMenu(*menuBar(), shared_, [this] { close(); });

    QAction* cut = addCommand(CMD_CUT, "Cu&t", "Ctrl+X");
    QAction* copy = addCommand(CMD_COPY, "&Copy", "Ctrl+C");
    QAction* paste = addCommand(CMD_PASTE, "&Paste", "Ctrl+V");
    QAction* remove = addCommand(CMD_DELETE, "Delete", "Del");
    QAction* insert = addCommand(CMD_INSERT_CUE, "&Insert Cue...", "Ctrl+I");
    QAction* edit = addCommand(CMD_EDIT_CUE, "&Edit Cue...", "Ctrl+E");
    QAction* duplicate = addCommand(CMD_DUPLICATE_CUE, "D&uplicate Cue...", "Ctrl+U");
    // Clipboard commands act directly on the table's line editor; updateActions enables them only
    // while that editor shows.
    connect(cut, &QAction::triggered, this, [this] { table_->editor()->cut(); });
    connect(copy, &QAction::triggered, this, [this] { table_->editor()->copy(); });
    connect(paste, &QAction::triggered, this, [this] { table_->editor()->paste(); });
    connect(remove, &QAction::triggered, this, [this] { deleteSelection(); });
    connect(insert, &QAction::triggered, this, [this] { insertCue(); });
    connect(edit, &QAction::triggered, this, [this] { editCue(); });
    connect(duplicate, &QAction::triggered, this, [this] { duplicateCue(); });

    // The Edit menu and the context menu carry the same items.
    editMenu_ = menuBar()->addMenu(tr("&Edit"));
    contextMenu_ = new QMenu(this);
    // Both menus get the same QAction objects, so one setEnabled or setDefaultAction call affects
    // both.
    for (QMenu* menu : {editMenu_, contextMenu_}) {
        menu->addActions({cut, copy, paste});
        menu->addSeparator();
        menu->addAction(remove);
        menu->addSeparator();
        menu->addActions({insert, edit, duplicate});
        connect(menu, &QMenu::aboutToShow, this, [this] { updateActions(); });
    }
    addToolsMenu(*menuBar(), shared_);
    addWindowMenu(*menuBar(), shared_, CMD_CUE_LIST);
}

QAction* CueListWindow::action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

void CueListWindow::updateActions() {
    // Until buildMenus has filled actions_, operator[] below would insert null entries and
    // dereference them.
    if (actions_.empty()) return;
    const CueRows& rows = table_->rows();
    // Needs both the model's editor state and the widget's editor actually visible.
    const bool clipboard = rows.canUseClipboard() && table_->editorVisible();
    for (const int command : {CMD_CUT, CMD_COPY, CMD_PASTE})
        actions_[command]->setEnabled(clipboard);
    actions_[CMD_DELETE]->setEnabled(rows.canDelete());
    actions_[CMD_EDIT_CUE]->setEnabled(rows.oneRowSelected());
    actions_[CMD_DUPLICATE_CUE]->setEnabled(rows.oneRowSelected());
    // Edit Cue is what a double click does: the menus show it as their default item.
    QAction* preferred = rows.oneRowSelected() ? actions_[CMD_EDIT_CUE] : nullptr;
    editMenu_->setDefaultAction(preferred);
    contextMenu_->setDefaultAction(preferred);
}

bool CueListWindow::cueExists(common::CueNumber number) const {
    return app_.session().read(
        [number](const console::ShowObjects& o) { return o.cues.exists(number); });
}

common::CueNumber CueListWindow::nextFreeNumber(common::CueNumber from) const {
    return app_.session().read(
        [from](const console::ShowObjects& o) { return o.cues.nextFreeNumber(from); });
}

void CueListWindow::insertCue() {
    // Typed text is stored before the modal dialog opens, so it is not lost behind it.
    table_->commitEditor();
    // The suggestion starts from NONE_CUE, and the predicate lets the dialog check an entered
    // number against the session's Cues.
    dialogs::SnapshotNumberDialog dialog(
        nextFreeNumber(common::NONE_CUE), [this](common::CueNumber n) { return cueExists(n); },
        prompt_, this);
    const auto entry = dialog.run();
    if (!entry) return;
    // This window also receives the broadcast and reloads its rows from it.
    if (app_.session().createCue(entry->number, entry->name, entry->description))
        registry_.broadcast(UM_CUES_CHANGED);
}

void CueListWindow::duplicateCue() {
    // Reloading first makes the selection match the session's current Cues before it is checked.
    table_->reloadIfChanged();
    if (!table_->rows().oneRowSelected()) return;
    const std::vector<common::CueNumber> selected = table_->selectedCues();
    if (selected.size() != 1) return;
    const common::CueNumber source = selected.front();
    dialogs::SnapshotNumberDialog dialog(
        nextFreeNumber(source), [this](common::CueNumber n) { return cueExists(n); }, prompt_,
        this);
    const auto entry = dialog.run();
    if (!entry) return;
    if (app_.session().duplicateCue(source, entry->number, entry->name, entry->description))
        registry_.broadcast(UM_CUES_CHANGED);
}

void CueListWindow::editCue() {
    table_->reloadIfChanged();
    // Needs exactly one selected Cue; the main window acts on UM_EDIT_CUE.
    const std::vector<common::CueNumber> selected = table_->selectedCues();
    if (selected.size() != 1) return;
    registry_.broadcast(UM_EDIT_CUE, selected.front());
}

void CueListWindow::deleteSelection() {
    // With the editor open, Delete acts on its text.
    if (table_->editorVisible()) {
        if (table_->editor()->hasSelectedText()) table_->editor()->del();
        return;
    }
    table_->reloadIfChanged();
    // Name or description cell selections delete nothing here, although canDelete enables the item
    // for them.
    if (table_->rows().selection().mode != SelectionMode::Rows) return;
    const std::vector<common::CueNumber> selected = table_->selectedCues();
    if (selected.empty()) return;
    // The selected rows are consecutive Cues, so their number range holds exactly them.
    if (!app_.session().deleteCues(selected.front(), selected.back())) return;
    // The table is updated before the broadcasts, which also make this window reload.
    table_->selectedRowsDeleted();
    registry_.broadcast(UM_CUE_DELETED, selected.front(), selected.back());
    registry_.broadcast(UM_CUES_CHANGED);
}

void CueListWindow::commit(common::CueNumber number, Column column, const std::string& typed) {
    // The stored text is read so unchanged input causes no session call; retyping the same name
    // sends no broadcast.
    const auto [name, description] = app_.session().read(
        [number](const console::ShowObjects& o) { return o.cues.nameAndDescription(number); });
    if (column == Column::Name) {
        // A refused rename returns without broadcasting.
        if (typed == name || !app_.session().renameCue(number, typed)) return;
        // Submaster strips and lists show Cue names.
        registry_.broadcast(UM_LIVE_REFRESH);
    } else {
        if (typed == description || !app_.session().describeCue(number, typed)) return;
    }
    registry_.broadcast(UM_CUES_CHANGED);
}

void CueListWindow::showContextMenu(const QPoint& global) {
    updateActions();
    contextMenu_->popup(global);
}

void CueListWindow::retitle() {
    setWindowTitle(QString::fromStdString(app_.document().title()) +
                   tableText(common::STR_TITLE_CUE_LIST));
}

// Neither parameter is used by this window.
void CueListWindow::onBroadcast(int message, intptr_t, intptr_t) {
    switch (message) {
        case UM_CUES_CHANGED:
        case UM_CUE_DELETED:
        case UM_LIVE_REFRESH:
            table_->reload();
            break;
        case UM_TITLE_CHANGED:
            retitle();
            break;
        case UM_SHOW_REPLACED:
            // Reset precedes retitle so the new show's rows and title appear together.
            table_->reset();
            retitle();
            break;
        default:
            break;
    }
}

void CueListWindow::closeEvent(QCloseEvent* event) {
    // What was typed into the editor is kept.
    table_->commitEditor();
    // Stops reloads against a window that WA_DeleteOnClose is about to delete.
    poll_->stop();
    event->accept();
}

}  // namespace j4::ui::cue_list
