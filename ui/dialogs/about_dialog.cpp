/*
 * Builds the About dialog from top to bottom: the animation in a sunken box, the product caption
 * in a bold, larger font, a version line that can be selected, and a single OK button. It then
 * passes finishDialog a title made of "About " and the caption. The animation and version label
 * are kept as members so callers can reach them through the accessors.
 */
#include "ui/dialogs/about_dialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/string_table.h"
#include "ui/dialogs/about_animation.h"
#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::dialogs {

QString versionText(const QString& version) {
    return QStringLiteral("Version:  ") + version;
}

AboutDialog::AboutDialog(const QString& version, QWidget* parent)
    : QDialog(parent),
      animation_(new AboutAnimation(this)),
      version_(new QLabel(versionText(version), this)) {
    const QString product = QString::fromUtf8(common::stringText(common::STR_APP_CAPTION));
    auto* name = new QLabel(product, this);
    QFont bold = name->font();
    bold.setBold(true);
    // Scales the inherited point size by 1.3; for example, 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    version_->setObjectName("versionLabel");
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* framed = new QVBoxLayout(frame);
    // The one-pixel margin keeps the animation inside the box's border instead of over it.
    framed->setContentsMargins(1, 1, 1, 1);
    framed->addWidget(animation_);

    // OK alone; Escape and the close button reject, which closes it just the same.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // AlignHCenter keeps the frame at the animation's fixed width instead of stretching it across
    // the dialog.
    layout->addWidget(frame, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(name);
    layout->addWidget(version_);
    layout->addWidget(buttons);
    finishDialog(this, QStringLiteral("About ") + product);
}

}  // namespace j4::ui::dialogs
