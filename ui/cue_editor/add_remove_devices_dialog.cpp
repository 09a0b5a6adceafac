/*
 * Runs the two-tree dialog that moves Devices between the show's remaining Devices (others_) and
 * the Cue's (inCue_). Every change edits those two vectors first and then calls refill(), which
 * rebuilds both trees from them, expands them and sets the buttons; the trees never hold state of
 * their own that outlives a refill. The buttons, a double click and showDevicesChanged() all take
 * that path, and run() answers inCue_ as it stands when OK closes the dialog.
 */
#include "ui/cue_editor/add_remove_devices_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::cue_editor {

namespace {
constexpr int TREE_WIDTH = 240;
constexpr int TREE_HEIGHT = 320;

// Both trees get the same setup, so "All Devices" and "Devices in Cue" open at the same minimum
// size of 240 by 320.
MultiSelectTree* makeTree(QWidget* parent) {
    auto* tree = new MultiSelectTree(parent);
    tree->setHeaderHidden(true);
    tree->setMinimumSize(TREE_WIDTH, TREE_HEIGHT);
    return tree;
}
}  // namespace

AddRemoveDevicesDialog::AddRemoveDevicesDialog(const std::vector<DeviceEntry>& showDevices,
                                               const std::vector<DeviceEntry>& inCue,
                                               TemplateName templateName, const TreeIcons& icons,
                                               QWidget* parent)
    : QDialog(parent),
      inCue_(inCue),
      templateName_(std::move(templateName)),
      icons_(icons),
      left_(makeTree(this)),
      right_(makeTree(this)),
      add_(new QPushButton(QStringLiteral("&Add"), this)),
      remove_(new QPushButton(QStringLiteral("&Remove"), this)) {
    setWindowTitle(QStringLiteral("Add/Remove Devices"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    left_->setObjectName("allDevices");
    right_->setObjectName("devicesInCue");
    // Both trees report selection changes and double clicks to this dialog through the
    // TreeListener interface.
    left_->setListener(this);
    right_->setListener(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("All Devices"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Devices in Cue"), this), 0, 2);
    grid->addWidget(left_, 1, 0);
    grid->addWidget(right_, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(dialogs::makeOkCancel(this));
    connect(add_, &QPushButton::clicked, this, [this] { addSelected(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
    // The constructor's own inCue_ copy is filtered against the show here, so others_ is first
    // filled and both trees first built by this call.
    showDevicesChanged(showDevices);
}

// The trees are children of the dialog and are deleted by QObject after this body runs, so the
// listener is cleared first to keep their callbacks from reaching a dialog already being torn
// down.
AddRemoveDevicesDialog::~AddRemoveDevicesDialog() {
    left_->setListener(nullptr);
    right_->setListener(nullptr);
}

// exec() blocks until OK or Cancel; the answer is inCue_ as moved by the user and as filtered by
// any showDevicesChanged() calls made while it was open.
std::optional<std::vector<DeviceEntry>> AddRemoveDevicesDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return inCue_;
}

void AddRemoveDevicesDialog::refill() {
    fillDeviceTree(*left_, groupDevices(others_, templateName_), icons_);
    fillDeviceTree(*right_, groupDevices(inCue_, templateName_), icons_);
    left_->expandAll();
    right_->expandAll();
    updateButtons();
}

void AddRemoveDevicesDialog::addSelected() {
    // A selection that moves nothing leaves the trees untouched; only a move of at least one
    // Device rebuilds them.
    if (moveDevices(others_, inCue_, selectedDevices(*left_, true)) > 0) refill();
}

void AddRemoveDevicesDialog::removeSelected() {
    if (moveDevices(inCue_, others_, selectedDevices(*right_, true)) > 0) refill();
}

void AddRemoveDevicesDialog::showDevicesChanged(const std::vector<DeviceEntry>& showDevices) {
    // The Cue's side keeps its order and only loses Devices gone from the show; every
    // other Device of the show is on the left, in the show's order.
    std::vector<DeviceEntry> kept;
    // Example: inCue {B, X} and show {A, B, C}: X is gone from the show and dropped, kept is {B},
    // and others_ becomes {A, C} in the show's order.
    for (const DeviceEntry& d : inCue_) {
        const auto found = std::find_if(showDevices.begin(), showDevices.end(),
                                        [&](const DeviceEntry& s) { return s.device == d.device; });
        if (found != showDevices.end()) kept.push_back(*found);  // the current name
    }
    inCue_ = std::move(kept);
    others_.clear();
    for (const DeviceEntry& s : showDevices)
        if (std::none_of(inCue_.begin(), inCue_.end(),
                         [&](const DeviceEntry& d) { return d.device == s.device; }))
            others_.push_back(s);
    refill();
}

void AddRemoveDevicesDialog::updateButtons() {
    // Add is tied to the left tree and Remove to the right one.
    for (auto [button, tree] : {std::pair{add_, left_}, std::pair{remove_, right_}}) {
        const bool enable = !tree->selectedInTreeOrder().isEmpty();
        // A button losing its enabled state while focused hands the focus on.
        if (!enable && button->hasFocus()) focusNextChild();
        button->setEnabled(enable);
    }
}

void AddRemoveDevicesDialog::treeSelectionChanged(MultiSelectTree&) {
    updateButtons();
}

// A Device item moves alone; any other item is taken as a group and every one of its children's
// Devices moves with it.
void AddRemoveDevicesDialog::treeItemDoubleClicked(MultiSelectTree& tree, QTreeWidgetItem* item) {
    std::vector<const show::Device*> chosen;
    if (const show::Device* d = deviceOf(item)) {
        chosen.push_back(d);
    } else {
        for (int i = 0; i < item->childCount(); ++i) chosen.push_back(deviceOf(item->child(i)));
    }
    // The direction is chosen by comparing the tree's address with left_: from the left, others_
    // to inCue_; otherwise the reverse.
    const bool fromLeft = &tree == left_;
    if (moveDevices(fromLeft ? others_ : inCue_, fromLeft ? inCue_ : others_, chosen) > 0) refill();
}

}  // namespace j4::ui::cue_editor
