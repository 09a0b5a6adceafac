#pragma once
// The bump logic of the 24 submaster strips under the bump mode, between the strips and
// the submaster levels: it hears the strips' notifications (fader moved, bump down, bump
// up) and the mode selector's, and turns them into level changes.
//
//   Flash, Latch: a bump that goes down remembers its submaster's level and sets it to
//     full; when it comes up the remembered level returns (a fader move in between is
//     overwritten).
//   Solo: the first bump down remembers all 24 levels and sets them, in one step that
//     Record logs as that submaster's bump, to 0 except its own at full; each further
//     bump sets its own to full. A bump coming up while others stay down sets its own to
//     0; the last one restores all 24 in one step. Fader moves are ignored while a bump
//     is down in Solo (the strip's fader springs back to its submaster's level).
//
// A change of mode first brings every bump that is down or latched up, each with its
// "came up" handled under the mode in force when it went down, so every level is
// restored and the solo count is 0 before the new mode applies. The button or key still
// held then does nothing when let go. The solo count is the number of bumps down in
// Solo, counted from the bumps themselves, so it can neither go below 0 nor stay above 0
// with no bump down.
//
// Wiring: construct the group with the levels, each strip with the group as its listener
// (and the selector too, or forward its notification), then attach each strip. A
// notification of an unknown control or kind, or out of order (a bump coming up that
// never went down), changes nothing.
//
// Threads: the user-interface thread only. No locks of its own; the levels object takes
// whatever the engine needs.

#include <array>
#include <cstdint>

#include "common/layers.h"
#include "common/level.h"
#include "ui/live/notification.h"
#include "ui/live/submaster_strip.h"

namespace j4::ui::live {

// The submaster levels as the bump group sees them: indexes 0..23 are submasters 1..24.
class SubmasterLevels {
  public:
    using Levels = std::array<common::Level, common::SUBMASTER_COUNT>;
    static constexpr int NO_BUMP = -1;

    virtual ~SubmasterLevels() = default;
    virtual common::Level submasterLevel(int index) const = 0;
    virtual void setSubmasterLevel(int index, common::Level level) = 0;
    // All 24 levels in one step; `bumped` is the submaster whose bump caused it (Record
    // logs it), or NO_BUMP.
    virtual void setSubmasterLevels(const Levels& levels, int bumped) = 0;
};

class BumpGroup final : public ControlListener {
  public:
    explicit BumpGroup(SubmasterLevels& levels);
    BumpGroup(const BumpGroup&) = delete;
    BumpGroup& operator=(const BumpGroup&) = delete;

    // The strip of submaster index 0..23; false (nothing changed) for another index or a
    // strip whose index differs.
    [[nodiscard]] bool attach(int index, SubmasterStrip& strip);

    // Notifications of the submaster strips and of the bump-mode selector.
    void notify(const Notification& n) override;

    // Changes the bump mode (nothing when it is the current one).
    void setMode(BumpMode mode);
    // The parent lost the keyboard: every bump a key holds is let go.
    void releaseKeys();

    BumpMode mode() const { return mode_; }
    int soloCount() const;
    // Bit i: submaster i's bump is down (pressed or latched).
    uint32_t bumpsDown() const { return down_; }
    // The levels remembered when the bumps went down.
    const SubmasterLevels::Levels& savedLevels() const { return saved_; }

  private:
    void fader(int index, common::Level value);
    void bumpDown(int index);
    void bumpUp(int index);

    SubmasterLevels& levels_;
    std::array<SubmasterStrip*, common::SUBMASTER_COUNT> strips_{};
    BumpMode mode_ = BumpMode::Flash;
    uint32_t down_ = 0;
    SubmasterLevels::Levels saved_{};
};

}  // namespace j4::ui::live
