/*
 * Each override appends its name to calls; editCues adds the chaser number, configMenu also keeps
 * the point it was given, and confirmClose answers with allowClose. Tests compare the whole list,
 * so order and count both matter.
 */
#pragma once
// PanelServices that only record what the window asked for, in order.

#include <QPoint>
#include <string>
#include <vector>

#include "panel/face/panel_services.h"

namespace j4::panel::face::testing {

class RecordingServices final : public PanelServices {
  public:
    void saveSequence(QWidget*) override { calls.push_back("saveSequence"); }
    void clearSequence(QWidget*) override { calls.push_back("clearSequence"); }
    void editCues(QWidget*, int chaser) override {
        calls.push_back("editCues " + std::to_string(chaser));
    }
    void assignCues(QWidget*) override { calls.push_back("assignCues"); }
    void about(QWidget*) override { calls.push_back("about"); }
    void configMenu(QWidget*, QPoint at) override {
        calls.push_back("configMenu");
        menuAt = at;
    }
    bool confirmClose(QWidget*) override {
        calls.push_back("confirmClose");
        // allowClose starts false, so by default the window is told not to close.
        return allowClose;
    }

    std::vector<std::string> calls;
    QPoint menuAt;
    bool allowClose = false;
};

}  // namespace j4::panel::face::testing
