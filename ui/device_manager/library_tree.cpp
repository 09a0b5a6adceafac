// The Device Manager's library tree: one item per Template folder with one child per
// Template, and the library operations its menu, its keys and label editing start
// (new folder, new Template, edit, rename, delete). Items carry the folder and Template
// objects they stand for (the library owns them and keeps their addresses), so an item
// finds its entry even after other entries came or went.

#include <QMenu>
#include <QTreeWidgetItem>
#include <filesystem>
#include <system_error>

#include "common/string_table.h"
#include "show/template_store.h"
#include "ui/artwork/command_icon_image.h"
#include "ui/device_manager/device_manager_commands.h"
#include "ui/device_manager/device_manager_window.h"
#include "ui/device_manager/library_names.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::device_manager {

namespace {

// Folder items store the folder's address under FOLDER_ROLE. Template items store their folder's
// address there too, and their own address under TEMPLATE_ROLE, so an item with no TEMPLATE_ROLE
// value is a folder item.
constexpr int FOLDER_ROLE = Qt::UserRole;
constexpr int TEMPLATE_ROLE = Qt::UserRole + 1;

template <typename T>
T* pointerIn(const QTreeWidgetItem* item, int role) {
    // A null item, or a role never set, gives null: an empty QVariant converts to 0.
    return item ? reinterpret_cast<T*>(item->data(0, role).value<quintptr>()) : nullptr;
}

// The file names in a folder of the library, so that a new Template never takes the
// name of a file the scan could not read.
std::vector<std::string> filesIn(const std::string& root, const std::string& folder) {
    std::vector<std::string> names;
    // The non-throwing overloads are used, so a missing or unreadable folder ends the loop with
    // the names read so far (maybe none) instead of throwing.
    std::error_code error;
    for (std::filesystem::directory_iterator it(std::filesystem::path(root) / folder, error), end;
         !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

}  // namespace

void DeviceManagerWindow::fillTree() {
    // itemRenamed returns at once while this flag is set, so changes made while building items are
    // not taken as typed renames.
    fillingTree_ = true;
    tree_->clear();
    const show::TemplateStore& store = app_.templates();
    for (int f = 0; f < store.folderCount(); ++f) {
        QTreeWidgetItem* folderItem = addFolderItem(*store.folder(f));
        for (const auto& tpl : store.folder(f)->templates()) addTemplateItem(folderItem, *tpl);
    }
    fillingTree_ = false;
}

QTreeWidgetItem* DeviceManagerWindow::addFolderItem(const show::TemplateFolder& folder) {
    // The old value is restored rather than cleared, so a call from fillTree leaves the flag set
    // for the rest of the fill.
    const bool filling = fillingTree_;
    fillingTree_ = true;
    auto* item = new QTreeWidgetItem(tree_, {QString::fromStdString(folder.name())});
    item->setIcon(
        0,
        QIcon(QPixmap::fromImage(artwork::commandIconImage(artwork::Picture::DeviceTreeFolder))));
    item->setData(0, FOLDER_ROLE, QVariant::fromValue(reinterpret_cast<quintptr>(&folder)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    fillingTree_ = filling;
    return item;
}

QTreeWidgetItem* DeviceManagerWindow::addTemplateItem(QTreeWidgetItem* folderItem,
                                                      const show::Template& tpl) {
    const bool filling = fillingTree_;
    fillingTree_ = true;
    auto* item = new QTreeWidgetItem(folderItem, {QString::fromStdString(tpl.name())});
    item->setIcon(
        0,
        QIcon(QPixmap::fromImage(artwork::commandIconImage(artwork::Picture::DeviceTreeTemplate))));
    // This copies the parent's folder address, so entryOf can find the folder from a Template item
    // alone.
    item->setData(0, FOLDER_ROLE, folderItem->data(0, FOLDER_ROLE));
    item->setData(0, TEMPLATE_ROLE, QVariant::fromValue(reinterpret_cast<quintptr>(&tpl)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    fillingTree_ = filling;
    return item;
}

// Maps an item to the current indexes of the objects it carries by searching the library for their
// addresses. For example, after folder 2 is deleted, the item of what was folder 3 yields folder
// 2. Every failure returns the empty Entry, which callers detect through folder < 0.
DeviceManagerWindow::Entry DeviceManagerWindow::entryOf(const QTreeWidgetItem* item) const {
    const auto* folder = pointerIn<const show::TemplateFolder>(item, FOLDER_ROLE);
    const auto* tpl = pointerIn<const show::Template>(item, TEMPLATE_ROLE);
    if (!folder) return {};
    const show::TemplateStore& store = app_.templates();
    for (int f = 0; f < store.folderCount(); ++f) {
        if (store.folder(f) != folder) continue;
        if (!tpl) return {f, -1};
        const int t = folder->indexOf(tpl);
        // A Template no longer in its folder gives the empty Entry, not a stale index.
        return t >= 0 ? Entry{f, t} : Entry{};
    }
    // A folder address the library no longer holds also ends here.
    return {};
}

// Matches items through entryOf rather than by row position, so the result follows the library's
// current order. A tpl below 0 asks for the folder item. Each entryOf call scans the folders, so
// the cost grows with the square of the folder count.
QTreeWidgetItem* DeviceManagerWindow::itemOf(int folder, int tpl) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folderItem = tree_->topLevelItem(i);
        const Entry entry = entryOf(folderItem);
        if (entry.folder != folder) continue;
        if (tpl < 0) return folderItem;
        for (int c = 0; c < folderItem->childCount(); ++c)
            if (entryOf(folderItem->child(c)).tpl == tpl) return folderItem->child(c);
        return nullptr;
    }
    return nullptr;
}

QTreeWidgetItem* DeviceManagerWindow::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedInTreeOrder();
    // With several items selected, the first in tree order is the one commands act on.
    return selected.isEmpty() ? nullptr : selected.front();
}

show::Template* DeviceManagerWindow::insertionTemplate() const {
    const Entry entry = entryOf(selectedItem());
    if (entry.tpl < 0) return nullptr;
    return app_.templates().folder(entry.folder)->at(entry.tpl);
}

void DeviceManagerWindow::treeSelectionChanged(MultiSelectTree&) {
    updateActions();
}

void DeviceManagerWindow::treeItemDoubleClicked(MultiSelectTree&, QTreeWidgetItem* item) {
    // editTemplate acts on the selection's first item, not on `item`, so this only checks that the
    // clicked item is a Template.
    if (entryOf(item).tpl >= 0) editTemplate();
}

void DeviceManagerWindow::showTreeMenu(const QPoint& global) {
    // The enabled states depend on the selection, so they are refreshed before the menu shows.
    updateActions();
    treeMenu_->popup(global);
}

// --- the commands ---

void DeviceManagerWindow::newFolder() {
    show::TemplateStore& store = app_.templates();
    std::vector<std::string> names;
    for (int f = 0; f < store.folderCount(); ++f) names.push_back(store.folder(f)->name());
    // The existing names go to newFolderName so the new name avoids them. The store gives the new
    // index, or a negative value on failure.
    const int folder = store.newFolder(newFolderName(names));
    if (folder < 0) return say(common::MSG_FOLDER_CREATE_FAILED);
    QTreeWidgetItem* item = addFolderItem(*store.folder(folder));
    tree_->selectOnly({item});
    // Editing starts at once, so the name the user types arrives through itemRenamed.
    tree_->editItem(item);
    registry_.broadcast(UM_FOLDER_ADDED, folder);
}

void DeviceManagerWindow::newTemplate() {
    const Entry entry = entryOf(selectedItem());
    // This runs only when a folder item is selected; a Template item or an empty selection does
    // nothing.
    if (entry.folder < 0 || entry.tpl >= 0) return;
    show::TemplateStore& store = app_.templates();
    const show::TemplateFolder& folder = *store.folder(entry.folder);
    std::vector<std::string> names;
    for (const auto& tpl : folder.templates()) names.push_back(tpl->name());
    const std::string name = newTemplateName(names, filesIn(store.root(), folder.name()));
    const int tpl = store.newTemplate(entry.folder, name, nullptr, app_.authoring());
    if (tpl < 0) return say(common::MSG_TEMPLATE_CREATE_FAILED);
    // The broadcast adds the item here as in every other window.
    registry_.broadcast(UM_TEMPLATE_ADDED, entry.folder, tpl);
    // The item is looked up by indexes because a broadcast handler created it. If none did,
    // nothing is selected or edited.
    if (QTreeWidgetItem* item = itemOf(entry.folder, tpl)) {
        item->parent()->setExpanded(true);
        tree_->rowsChanged();
        tree_->selectOnly({item});
        tree_->editItem(item);
    }
}

void DeviceManagerWindow::editTemplate() {
    const Entry entry = entryOf(selectedItem());
    if (entry.tpl < 0) return;
    show::Template* tpl = app_.templates().folder(entry.folder)->at(entry.tpl);
    // Controls are loaded before the broadcast, so the editor receives a Template with its data.
    // On failure, a message is shown and nothing is broadcast.
    if (!tpl->loadControls()) return say(common::MSG_TEMPLATE_DATA_LOAD_FAILED);
    registry_.broadcast(UM_EDIT_TEMPLATE, entry.folder, entry.tpl);
}

void DeviceManagerWindow::renameEntry() {
    if (QTreeWidgetItem* item = selectedItem()) tree_->editItem(item);
}

void DeviceManagerWindow::itemRenamed(QTreeWidgetItem* item) {
    // This skips text that the window itself writes, during fills and through showName below.
    if (fillingTree_) return;
    const Entry entry = entryOf(item);
    if (entry.folder < 0) return;
    show::TemplateStore& store = app_.templates();
    show::TemplateFolder& folder = *store.folder(entry.folder);
    const std::string typed = item->text(0).toStdString();
    // Shows the entry's name as the library has it (refused: the old one).
    const auto showName = [&](const std::string& name) {
        // The flag guards this setText so the write does not come back in as a rename.
        fillingTree_ = true;
        item->setText(0, QString::fromStdString(name));
        fillingTree_ = false;
    };
    if (entry.tpl >= 0) {
        show::Template& tpl = *folder.at(entry.tpl);
        // An empty or unchanged text puts the library's name back, so the item never stays blank.
        if (typed.empty() || typed == tpl.name()) return showName(tpl.name());
        // A protected Template is refused before the store is asked.
        if (tpl.protectedFrom(app_.authoring())) {
            showName(tpl.name());
            return say(common::MSG_TEMPLATE_CERTIFIED_RENAME);
        }
        if (!store.renameTemplate(entry.folder, entry.tpl, typed, app_.authoring())) {
            showName(tpl.name());
            return say(common::MSG_TEMPLATE_RENAME_FAILED);
        }
        // The name the library keeps can differ from the typed text, so the item shows the
        // library's version.
        showName(tpl.name());
        registry_.broadcast(UM_TEMPLATE_RENAMED, entry.folder, entry.tpl);
        return;
    }
    if (typed.empty() || typed == folder.name()) return showName(folder.name());
    if (!store.renameFolder(entry.folder, typed)) {
        showName(folder.name());
        return say(common::MSG_FOLDER_RENAME_FAILED);
    }
    showName(folder.name());  // trimmed by the library
    registry_.broadcast(UM_FOLDER_RENAMED, entry.folder);
}

void DeviceManagerWindow::deleteEntry() {
    QTreeWidgetItem* item = selectedItem();
    const Entry entry = entryOf(item);
    if (entry.folder < 0) return;
    show::TemplateStore& store = app_.templates();
    // The authoring mode is read once and used by every protection check below.
    const show::Authoring authoring = app_.authoring();
    const auto yes = [this](int question) {
        return prompt_.ask(question, common::STR_APP_CAPTION, common::PromptButtons::YesNo,
                           common::PromptIcon::Question) == common::PromptAnswer::Yes;
    };
    if (entry.tpl >= 0) {
        // The question comes before the protection check, so a protected Template is refused only
        // after the user answers Yes.
        if (!yes(common::MSG_DELETE_TEMPLATE)) return;
        if (store.folder(entry.folder)->at(entry.tpl)->protectedFrom(authoring))
            return say(common::MSG_TEMPLATE_CERTIFIED_DELETE);
        if (!store.deleteTemplate(entry.folder, entry.tpl))
            return say(common::MSG_TEMPLATE_DELETE_FAILED);
        // The item is removed only after the store has deleted the entry. The broadcast carries
        // the indexes the entry had.
        delete item;
        registry_.broadcast(UM_TEMPLATE_DELETED, entry.folder, entry.tpl);
    } else {
        if (!yes(common::MSG_DELETE_FOLDER)) return;
        // A single protected Template blocks the whole folder before anything is deleted.
        for (const auto& tpl : store.folder(entry.folder)->templates())
            if (tpl->protectedFrom(authoring)) return say(common::MSG_FOLDER_HAS_CERTIFIED);
        if (!store.deleteFolder(entry.folder)) {
            // The library deletes the folder's files one by one: show what is left.
            fillTree();
            return say(common::MSG_FOLDER_DELETE_FAILED);
        }
        delete item;
        registry_.broadcast(UM_FOLDER_DELETED, entry.folder);
    }
    // Deleting the item changed the selection, so the commands' states are refreshed.
    updateActions();
}

}  // namespace j4::ui::device_manager
