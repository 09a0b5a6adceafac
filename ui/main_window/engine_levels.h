#pragma once
// The main window's live controls joined to the engine. EngineLevels gives the bump
// group the submaster levels through the engine's live controls; LiveControlRouter takes
// every notification of the live controls and acts on it: submaster strips and the
// bump-mode selector go to the bump group, the grand master strip sets the grand
// master, the XY pad sets the X and Y layers of the current Event List.
//
// Thread: the user-interface thread. The live controls take the mixer lock themselves;
// nothing here takes the engine lock.

#include "engine/engine.h"
#include "ui/live/bump_group.h"
#include "ui/live/notification.h"

namespace j4::ui {

class EngineLevels final : public live::SubmasterLevels {
  public:
    explicit EngineLevels(engine::Engine& engine) : engine_(engine) {}
    common::Level submasterLevel(int index) const override;
    void setSubmasterLevel(int index, common::Level level) override;
    void setSubmasterLevels(const Levels& levels, int bumped) override;

  private:
    engine::Engine& engine_;
};

class LiveControlRouter final : public live::ControlListener {
  public:
    LiveControlRouter(engine::Engine& engine, live::BumpGroup& bumps)
        : engine_(engine), bumps_(bumps) {}
    void notify(const live::Notification& n) override;

  private:
    engine::Engine& engine_;
    live::BumpGroup& bumps_;
};

}  // namespace j4::ui
