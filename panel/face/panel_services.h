#pragma once
// What the panel's window needs from the program around it: the dialogs, the
// configuration menu and the close question. The program implements it; tests use a
// recording fake.
//
// Threads: called on the window thread only, with no engine lock held (a dialog may
// take the panel lock itself). `owner` is the panel's window, the dialogs' parent.

#include <QPoint>

class QWidget;

namespace j4::panel::face {

class PanelServices {
  public:
    virtual ~PanelServices() = default;
    virtual void saveSequence(QWidget* owner) = 0;                  // "Save Sequence", V
    virtual void clearSequence(QWidget* owner) = 0;                 // "Clear Sequence", Z
    virtual void editCues(QWidget* owner, int chaser) = 0;          // a chaser's "Cues", C
    virtual void assignCues(QWidget* owner) = 0;                    // "Assign"
    virtual void about(QWidget* owner) = 0;                         // "Help", /
    virtual void configMenu(QWidget* owner, QPoint globalPos) = 0;  // "Config"
    virtual bool confirmClose(QWidget* owner) = 0;                  // the close question
};

}  // namespace j4::panel::face
