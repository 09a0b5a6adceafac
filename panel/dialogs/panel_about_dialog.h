#pragma once
// "About Quelvo": the panel's icon, its name, "Version:  " and the suite's version, and
// "&Manual..." which opens the manual (the machine setting "Manual Filename", relative to
// the program's folder) and closes the box. Without a manual setting the button is
// disabled. OK or Escape close it.
//
// Thread: the window thread only.

#include <QDialog>
#include <QString>
#include <functional>

#include "platform/settings_store.h"

class QLabel;
class QPushButton;

namespace j4::panel::dialogs {

// Opens a file with the desktop's program for it.
using ManualOpener = std::function<void(const QString& path)>;

class PanelAboutDialog final : public QDialog {
  public:
    // `manualPath` empty: there is no manual.
    PanelAboutDialog(const QString& version, const QString& manualPath, ManualOpener open,
                     QWidget* parent);
    QLabel* versionLabel() const { return version_; }
    QPushButton* manualButton() const { return manual_; }

  private:
    QLabel* version_;
    QPushButton* manual_;
};

// The version of the suite this program belongs to.
[[nodiscard]] QString suiteVersion();
// The manual's full path from the machine settings; empty when none is set.
[[nodiscard]] QString manualPath(const platform::SettingsStore& machine);
// QDesktopServices::openUrl on the file.
void openWithDesktop(const QString& path);

void runAbout(QWidget* owner, const platform::SettingsStore& machine,
              const ManualOpener& open = openWithDesktop);

}  // namespace j4::panel::dialogs
