#pragma once
// "About": the console's name, "Version:  " followed by the program's version, and the
// animation (about_animation.h). OK, Escape or the window's close button close it; the
// animation stops with it.
//
// Thread: the user-interface thread only.

#include <QDialog>
#include <QString>

class QLabel;

namespace j4::ui::dialogs {

class AboutAnimation;

// "Version:  " + version (two spaces, as the console has always shown it).
[[nodiscard]] QString versionText(const QString& version);

class AboutDialog final : public QDialog {
  public:
    explicit AboutDialog(const QString& version, QWidget* parent = nullptr);

    AboutAnimation* animation() const { return animation_; }
    QLabel* versionLabel() const { return version_; }

  private:
    AboutAnimation* animation_;
    QLabel* version_;
};

}  // namespace j4::ui::dialogs
