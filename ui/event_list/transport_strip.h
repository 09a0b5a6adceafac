#pragma once
// The transport strip of the Event List window's header: the Play, Stop and Record
// buttons, the clock-mode selector (a one-button tool strip opening the Internal /
// Timecode / Step menu), the time field or, when the field is hidden, the clock time in a
// black frame, and the timecode indicator (three animations at one place, at most one
// shown). It shows what the transport poll decides (apply) and tells its owner what the
// user did; it changes nothing in the show itself.
//
// Thread: the user-interface thread.

#include <QWidget>
#include <array>
#include <functional>

#include "ui/artwork/artwork.h"
#include "ui/event_list/animation_control.h"
#include "ui/event_list/button_window.h"
#include "ui/event_list/time_field.h"
#include "ui/event_list/transport_rules.h"

class QAction;
class QMenu;
class QToolButton;

namespace j4::ui::event_list {

// What the strip asks its owner to do.
struct TransportRequests {
    std::function<void()> play, stop, record;
    std::function<void(common::ClockMode)> setMode;
    std::function<void()> fieldCommitted;  // Tab or Enter in the time field
    std::function<void()> fieldEscaped;    // Escape in the time field
};

// The framed clock time shown in place of the time field.
class ClockTimeView final : public QWidget {
  public:
    explicit ClockTimeView(QWidget* parent) : QWidget(parent) {}
    void setText(const QString& text);
    const QString& text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

class TransportStrip final : public QWidget {
  public:
    TransportStrip(const artwork::Artwork& art, const AnimationClock& clock,
                   TransportRequests requests, QWidget* parent);

    // Shows what one poll changed.
    void apply(const TransportUpdate& update);

    ButtonWindow& play() { return *play_; }
    ButtonWindow& stop() { return *stop_; }
    ButtonWindow& record() { return *record_; }
    TimeField& timeField() { return *field_; }
    ClockTimeView& clockTime() { return *clockTime_; }
    QToolButton& modeSelector() { return *selector_; }
    QMenu& modeMenu() { return *modeMenu_; }
    // The indicator shown (its status), or NO_INDICATOR.
    int shownIndicator() const;
    AnimationControl& indicator(int status) { return *indicators_[status]; }

  private:
    const artwork::Artwork& art_;
    TransportRequests requests_;
    ButtonWindow* play_ = nullptr;
    ButtonWindow* stop_ = nullptr;
    ButtonWindow* record_ = nullptr;
    QToolButton* selector_ = nullptr;
    QMenu* modeMenu_ = nullptr;
    std::array<QAction*, 3> modeActions_{};
    TimeField* field_ = nullptr;
    ClockTimeView* clockTime_ = nullptr;
    std::array<AnimationControl*, 3> indicators_{};
};

}  // namespace j4::ui::event_list
