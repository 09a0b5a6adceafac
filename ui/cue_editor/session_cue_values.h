#pragma once
// The value widgets' view of the edited Cue over the console's edit path. Reads come
// from a copy of the Cue's values taken under the engine lock (reload() after a change
// made elsewhere; the editor polls the session's revision); each write gesture is one
// ShowSession edit, which marks the show changed when a value really changed, and is
// entered into the copy at once. Effect entries are read from the show each time.
//
// Thread: the user-interface thread; the session takes the engine lock.

#include "common/dmx_frame.h"
#include "console/show_session.h"
#include "ui/cue_widgets/cue_values.h"

namespace j4::ui::cue_editor {

class SessionCueValues final : public cue_widgets::CueValues {
  public:
    explicit SessionCueValues(console::ShowSession& session) : session_(session) {}

    // Binds to Cue `number` and reads its values.
    void setCue(common::CueNumber number);
    common::CueNumber cue() const { return cue_; }
    void reload();
    // Counts write gestures that reached the session (the benchmark's and tests' probe).
    uint64_t writes() const { return writes_; }

    uint8_t value(int32_t channel) const override;
    void write(const std::vector<cue_widgets::ChannelWrite>& writes) override;
    cue_widgets::EffectView effect(const cue_widgets::BoundDevice& device) const override;
    void setEffect(const cue_widgets::BoundDevice& device, int shape) override;
    void setEffectSettings(const cue_widgets::BoundDevice& device,
                           const show::EffectSettings& settings) override;
    std::vector<std::string> effectNames() const override;

  private:
    console::ShowSession& session_;
    common::CueNumber cue_ = common::NONE_CUE;
    common::DmxFrame values_{};
    uint64_t writes_ = 0;
};

}  // namespace j4::ui::cue_editor
