/*
 * Builds the About box and supplies its inputs: the suite version from the J4_SUITE_VERSION macro
 * and the manual's path from the machine settings. The Manual button is enabled only when that
 * path is non-empty. Clicking it hands the path to the given opener, which defaults to the
 * desktop's file handler, and then closes the box as accepted. runAbout puts these together and
 * shows the box modally.
 */
#include "panel/dialogs/panel_about_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/panel_link_names.h"
#include "common/string_table.h"
#include "panel/dialogs/panel_icon.h"
#include "platform/file_util.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/dialog_kit.h"

namespace j4::panel::dialogs {

namespace {
constexpr int ICON_SIZE = 48;
}

QString suiteVersion() {
    return QStringLiteral(J4_SUITE_VERSION);
}

QString manualPath(const platform::SettingsStore& machine) {
    // A missing setting and an empty one are treated alike: both give an empty path.
    const std::string file =
        machine.readString(common::PANEL_SETTINGS_KEY, common::SETTING_MANUAL_FILE).value_or("");
    if (file.empty()) return {};
    // The setting is joined to the program folder with '/', so a stored "manual.pdf" becomes the
    // folder's path followed by "/manual.pdf".
    return QString::fromStdString(platform::programFolder() + "/" + file);
}

void openWithDesktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

PanelAboutDialog::PanelAboutDialog(const QString& version, const QString& manualPath,
                                   ManualOpener open, QWidget* parent)
    : QDialog(parent),
      version_(new QLabel(ui::dialogs::versionText(version), this)),
      manual_(new QPushButton(QStringLiteral("&Manual..."), this)) {
    auto* icon = new QLabel(this);
    icon->setPixmap(panelIcon(ICON_SIZE));
    auto* name = new QLabel(QString::fromUtf8(common::PANEL_CAPTION), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    version_->setObjectName("versionLabel");

    manual_->setEnabled(!manualPath.isEmpty());
    // Not auto-default, so Enter keeps going to OK instead of opening the manual.
    manual_->setAutoDefault(false);
    // The path is captured by value and the opener moved in, so the button works after the
    // constructor's arguments are gone; an empty opener only closes the box.
    connect(manual_, &QPushButton::clicked, this, [this, manualPath, open = std::move(open)] {
        if (open) open(manualPath);
        accept();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->addButton(manual_, QDialogButtonBox::ActionRole);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    ui::dialogs::finishDialog(this, QStringLiteral("About ") + common::PANEL_CAPTION);
}

void runAbout(QWidget* owner, const platform::SettingsStore& machine, const ManualOpener& open) {
    PanelAboutDialog about(suiteVersion(), manualPath(machine), open, owner);
    about.exec();
}

}  // namespace j4::panel::dialogs
