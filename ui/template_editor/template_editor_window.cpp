/*
 * Builds the menus and the vertical tool strip once, keeping every command's QAction in actions_
 * under its command number, then opens the chosen Template into the TemplateControlView's layout,
 * which edits copies of its controls. save and saveAs ask the layout for a fresh control list,
 * hand it to the saving helpers and only then clear the modified flag. folder_ and tpl_ point into
 * the application's Template store and are looked up in it again when a deletion is broadcast.
 * inDialog_ is raised around the window's modal dialogs so loadTemplate can refuse meanwhile, and
 * closeConfirmed_ lets a close skip the unsaved-changes question once it has been settled.
 */
#include "ui/template_editor/template_editor_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "show/template_file.h"
#include "ui/artwork/command_icon_image.h"
#include "ui/artwork/template_editor_pictures.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/widget_placement.h"
#include "ui/framework/window_messages.h"
#include "ui/template_editor/dialogs/properties_dialog.h"
#include "ui/template_editor/dialogs/save_as_dialog.h"
#include "ui/template_editor/template_saving.h"

namespace j4::ui::template_editor {

namespace {

// The first size only; restorePlacement in the constructor replaces it when a stored placement
// exists.
constexpr int DEFAULT_WIDTH = 900;
constexpr int DEFAULT_HEIGHT = 640;
constexpr int TOOL_ICON = 32;

// The strip's buttons in their order, with the tool each chooses.
constexpr std::pair<int, Tool> TOOL_BUTTONS[] = {{CMD_TOOL_POINTER, Tool::Pointer},
                                                 {CMD_TOOL_FADER, Tool::Fader},
                                                 {CMD_TOOL_POSITION, Tool::Position},
                                                 {CMD_TOOL_SELECT, Tool::Select},
                                                 {CMD_TOOL_MODE, Tool::Mode}};

// Marks the window's own dialogs so a request to load another Template meanwhile is
// refused with a beep.
class DialogScope {
  public:
    // Raises the flag for the lifetime of the scope and lowers it in the destructor, so it also
    // comes down when the dialog call leaves by an exception.
    explicit DialogScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~DialogScope() { flag_ = false; }

  private:
    bool& flag_;
};

}  // namespace

// Menus and tool strip are built before open, because open ends with updateActions, which does
// nothing while actions_ is still empty.
TemplateEditorWindow::TemplateEditorWindow(console::ConsoleApp& app, WindowRegistry& registry,
                                           SharedCommands& shared, common::Prompt& prompt,
                                           TemplateChoice choice)
    : app_(app), registry_(registry), shared_(shared), prompt_(prompt) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(common::stringText(common::STR_CLASS_TEMPLATE_WINDOW)));
    setWindowIcon(
        QIcon(QPixmap::fromImage(artwork::commandIconImage(artwork::Picture::IconTemplateEditor))));

    // The context-menu callback reads contextMenu_ when it runs, so it can be passed here although
    // buildMenus creates that menu only afterwards.
    view_ = new TemplateControlView(
        artwork_,
        {[this] { changed(); }, [this](const QPoint& at) { contextMenu_->popup(at); },
         [this] {
             (void)prompt_.ask(common::MSG_CONTROL_NO_SPACE, common::STR_APP_CAPTION,
                               common::PromptButtons::Ok, common::PromptIcon::Warning);
         }},
        this);
    view_->setObjectName(
        QString::fromLatin1(common::stringText(common::STR_CLASS_TEMPLATE_CONTROL_VIEW)));
    setCentralWidget(view_);
    buildMenus();
    buildToolStrip();

    // The window is registered even when opening fails, so the destructor's registry_.remove
    // always has an add to match; opened_ tells the caller.
    opened_ = open(choice);
    registry_.add(this);
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    (void)restorePlacement(*this, app_.userSettings(), common::SETTING_POS_TEMPLATE_WINDOW);
    updateActions();
    view_->setFocus();
}

TemplateEditorWindow::~TemplateEditorWindow() {
    (void)storePlacement(*this, app_.userSettings(), common::SETTING_POS_TEMPLATE_WINDOW);
    registry_.remove(this);
}

// folder_ and tpl_ are replaced only after the layout has loaded, so a failed open leaves the
// Template that was shown before; index -1 loads an empty control list as a new Template.
bool TemplateEditorWindow::open(TemplateChoice choice) {
    show::TemplateStore& store = app_.templates();
    show::TemplateFolder* folder = store.folder(choice.folder);
    if (!folder) return false;
    show::Template* tpl = choice.index < 0 ? nullptr : folder->at(choice.index);
    if (choice.index >= 0 && (!tpl || !tpl->loadControls())) return false;
    const show::ControlList none;
    if (!view_->layout().load(tpl ? tpl->controls() : none)) return false;
    folder_ = folder;
    tpl_ = tpl;
    reloadLogo();
    view_->refresh(true);
    retitle();
    updateActions();
    return true;
}

// Matches by pointer, so a folder removed from the store gives -1 even if another folder now sits
// at its old index.
int TemplateEditorWindow::folderIndex() const {
    const show::TemplateStore& store = app_.templates();
    for (int i = 0; i < store.folderCount(); ++i)
        if (store.folder(i) == folder_) return i;
    return -1;
}

bool TemplateEditorWindow::folderGone() const {
    return folderIndex() < 0;
}

// A new Template (tpl_ null) counts as gone only when its folder is.
bool TemplateEditorWindow::templateGone() const {
    if (folderGone()) return true;
    return tpl_ && folder_->indexOf(tpl_) < 0;
}

// The command number goes into the action's data; a second call with the same number replaces the
// map entry but not the first action.
QAction* TemplateEditorWindow::addCommand(int command, const QString& text, const QString& keys) {
    auto* a = new QAction(text, this);
    a->setData(command);
    if (!keys.isEmpty()) a->setShortcut(QKeySequence(keys));
    actions_[command] = a;
    return a;
}

// Uses find so an unknown command gives nullptr instead of inserting a null entry, as
// actions_[command] would.
QAction* TemplateEditorWindow::action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// Edit menu and context menu share the same three QActions, so one setEnabled covers both, and
// each menu refreshes them just before it shows.
void TemplateEditorWindow::buildMenus() {
    QAction* save = addCommand(CMD_SAVE, tr("&Save Template"), QStringLiteral("Ctrl+S"));
    QAction* saveAs = addCommand(CMD_SAVE_AS, tr("Save &As..."), {});
    QAction* close = addCommand(CMD_CLOSE_WINDOW, tr("&Close"), {});
    // The locals save, saveAs and close hide the member functions of the same names, hence the
    // explicit this->.
    connect(save, &QAction::triggered, this, [this] { (void)this->save(); });
    connect(saveAs, &QAction::triggered, this, [this] { (void)this->saveAs(); });
    connect(close, &QAction::triggered, this, [this] { this->close(); });
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({save, saveAs});
    file->addSeparator();
    file->addAction(close);

    QAction* remove = addCommand(CMD_DELETE, tr("&Delete"), QStringLiteral("Del"));
    QAction* all = addCommand(CMD_SELECT_ALL, tr("Select &All"), {});
    QAction* properties = addCommand(CMD_PROPERTIES, tr("&Properties..."), {});
    connect(remove, &QAction::triggered, this, [this] { deleteSelection(); });
    connect(all, &QAction::triggered, this, [this] { selectAll(); });
    connect(properties, &QAction::triggered, this, [this] { showProperties(); });
    editMenu_ = menuBar()->addMenu(tr("&Edit"));
    contextMenu_ = new QMenu(this);
    for (QMenu* menu : {editMenu_, contextMenu_}) {
        menu->addActions({remove, all, properties});
        connect(menu, &QMenu::aboutToShow, this, [this] { updateActions(); });
    }
    addWindowMenu(*menuBar(), shared_, CMD_TEMPLATE_EDITOR);
}

void TemplateEditorWindow::buildToolStrip() {
    tools_ = new QToolBar(tr("Tools"), this);
    tools_->setOrientation(Qt::Vertical);
    tools_->setMovable(false);
    tools_->setFloatable(false);
    tools_->setIconSize(QSize(TOOL_ICON, TOOL_ICON));
    tools_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolGroup_ = new QActionGroup(this);
    toolGroup_->setExclusive(true);
    // The group keeps exactly one tool checked; the pointer starts checked, matching the layout's
    // tool before any choice.
    for (const auto& [command, tool] : TOOL_BUTTONS) {
        const auto picture = artwork::templateToolIcon(static_cast<int>(tool));
        QAction* a = addCommand(command, QString(), {});
        // templateToolIcon may give no picture; the button then stays without an icon.
        if (picture) a->setIcon(QIcon(QPixmap::fromImage(artwork_.image(*picture))));
        a->setCheckable(true);
        a->setChecked(tool == Tool::Pointer);
        toolGroup_->addAction(a);
        tools_->addAction(a);
        // A copy of the structured binding, since C++17 lambdas cannot capture structured
        // bindings.
        const Tool chosen = tool;
        connect(a, &QAction::triggered, this, [this, chosen] { chooseTool(chosen); });
    }
    addToolBar(Qt::LeftToolBarArea, tools_);
}

// Also checks the matching button, so a tool chosen from code rather than by a click keeps the
// strip in step; every TOOL_BUTTONS command was added by buildToolStrip.
void TemplateEditorWindow::chooseTool(Tool tool) {
    view_->setTool(tool);
    for (const auto& [command, t] : TOOL_BUTTONS)
        if (t == tool) actions_[command]->setChecked(true);
}

void TemplateEditorWindow::retitle() {
    const std::string name = tpl_ ? tpl_->name() : std::string("New Template");
    setWindowTitle(QString::fromStdString(name) +
                   QString::fromLatin1(common::stringText(common::STR_TITLE_TEMPLATE_EDITOR)));
}

// The logo stays a null image when there is no Template, reading fails or yields no bytes, or
// QImage::fromData cannot decode them; the view then draws none.
void TemplateEditorWindow::reloadLogo() {
    std::vector<uint8_t> bytes;
    QImage logo;
    if (tpl_ && show::readTemplateLogo(tpl_->path(), bytes) && !bytes.empty())
        logo = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    view_->setLogo(logo);
}

void TemplateEditorWindow::updateActions() {
    if (actions_.empty()) return;
    const TemplateLayout& layout = view_->layout();
    actions_[CMD_DELETE]->setEnabled(layout.canDelete());
    actions_[CMD_SELECT_ALL]->setEnabled(layout.canSelectAll());
    actions_[CMD_PROPERTIES]->setEnabled(layout.canShowProperties());
}

void TemplateEditorWindow::changed() {
    updateActions();
}

void TemplateEditorWindow::deleteSelection() {
    view_->layout().deleteSelection();
    view_->refresh();
    updateActions();
}

void TemplateEditorWindow::selectAll() {
    view_->layout().selectAll();
    view_->refresh();
    updateActions();
}

// There is no target unless the layout finds exactly one control or sub-control selected.
// propertiesApplied runs even when nothing changed, so page and sub-control indices are brought
// back into range after the dialog.
void TemplateEditorWindow::showProperties() {
    TemplateLayout& layout = view_->layout();
    show::Control* target = layout.propertiesTarget();
    if (!target) return;
    bool changed = false;
    {
        DialogScope scope(inDialog_);
        changed = editProperties(*target, prompt_, this);
    }
    layout.propertiesApplied(changed);
    view_->refresh();
    updateActions();
}

// A new Template has no file yet, so Save becomes Save As. A failed build or save returns false
// and keeps the edits and the modified flag.
bool TemplateEditorWindow::save() {
    if (!tpl_) return saveAs();
    show::ControlList controls;
    if (!view_->layout().build(controls)) {
        (void)prompt_.ask(common::MSG_TEMPLATE_SAVE_FAILED);
        return false;
    }
    if (!saveTemplate(*tpl_, controls, app_.authoring(), prompt_)) return false;
    view_->layout().clearModified();
    reloadLogo();
    view_->refresh();
    return true;
}

// The controls are built and checked before the dialog, so a failing build or a refusal by
// confirmSharedChannels never shows it.
bool TemplateEditorWindow::saveAs() {
    show::ControlList controls;
    if (!view_->layout().build(controls)) {
        (void)prompt_.ask(common::MSG_TEMPLATE_SAVE_FAILED);
        return false;
    }
    if (!confirmSharedChannels(controls, prompt_)) return false;
    std::optional<SaveAsChoice> choice;
    {
        DialogScope scope(inDialog_);
        SaveAsDialog dialog(app_.templates(), folderIndex(), prompt_, this);
        choice = dialog.run();
    }
    if (!choice) return false;
    const auto saved =
        saveTemplateAs(app_.templates(), *choice, controls, app_.authoring(), prompt_);
    if (!saved) return false;
    // Afterwards the window edits the saved Template; the broadcast index is looked up in its
    // folder only after this retargeting.
    folder_ = app_.templates().folder(saved->folder);
    tpl_ = saved->tpl;
    view_->layout().clearModified();
    reloadLogo();
    view_->refresh();
    retitle();
    if (saved->added) registry_.broadcast(UM_TEMPLATE_ADDED, saved->folder, folder_->indexOf(tpl_));
    return true;
}

// Yes returns what save returns, so a failed save counts like Cancel; any answer other than Yes or
// No keeps the changes and returns false.
bool TemplateEditorWindow::settleChanges() {
    if (!modified()) return true;
    switch (prompt_.ask(common::MSG_SAVE_TEMPLATE_CHANGES, common::STR_APP_CAPTION,
                        common::PromptButtons::YesNoCancel, common::PromptIcon::Question)) {
        case common::PromptAnswer::Yes:
            return save();
        case common::PromptAnswer::No:
            return true;
        default:
            return false;
    }
}

bool TemplateEditorWindow::mayClose() {
    if (!settleChanges()) return false;
    closeConfirmed_ = true;
    return true;
}

// settleChanges runs first, so an open that then fails has already saved or given up the old
// changes.
bool TemplateEditorWindow::loadTemplate(TemplateChoice choice) {
    if (inDialog_) {
        QApplication::beep();
        return false;
    }
    // A Template that cannot be opened leaves what was shown; the caller reports it.
    return settleChanges() && open(choice);
}

// Unsaved changes are dropped without a question.
void TemplateEditorWindow::closeQuietly() {
    closeConfirmed_ = true;
    close();
}

void TemplateEditorWindow::closeEvent(QCloseEvent* event) {
    if (closeConfirmed_ || mayClose()) {
        event->accept();
        return;
    }
    event->ignore();
}

// The message parameters are not read: the window checks its own folder_ and tpl_ against the
// store, so a deletion elsewhere closes it only if its own Template or folder is no longer there.
void TemplateEditorWindow::onBroadcast(int message, intptr_t, intptr_t) {
    switch (message) {
        case UM_TEMPLATE_DELETED:
            if (templateGone()) closeQuietly();
            break;
        case UM_FOLDER_DELETED:
            if (folderGone()) closeQuietly();
            break;
        case UM_TEMPLATE_RENAMED:
            retitle();
            break;
        case UM_RENDER_RESET:
            view_->viewport()->update();
            break;
        default:
            break;
    }
}

}  // namespace j4::ui::template_editor
