#pragma once
// The Event List window's header, 47 pixels high: the four tabs, each with its caption,
// its "disabled" check box and its state picture, drawn here; and the transport strip at
// its right. A click on a tab or a check box is handed to the owner (onTabClicked,
// onCheckBoxClicked), which decides and then tells the header what to show
// (setSelected, setEnabledLists).
//
// Thread: the user-interface thread.

#include <QWidget>
#include <array>
#include <functional>

#include "ui/artwork/artwork.h"
#include "ui/event_list/header_layout.h"
#include "ui/event_list/transport_strip.h"

namespace j4::ui::event_list {

class EventListHeader final : public QWidget {
  public:
    EventListHeader(const artwork::Artwork& art, const AnimationClock& clock,
                    TransportRequests requests, QWidget* parent);

    void setOnTabClicked(std::function<void(int tab)> f) { onTabClicked_ = std::move(f); }
    void setOnCheckBoxClicked(std::function<void(int tab)> f) { onCheckBox_ = std::move(f); }

    void setSelected(int tab);
    int selected() const { return selected_; }
    void setEnabledLists(const std::array<bool, TAB_COUNT>& enabled);
    bool listEnabled(int tab) const { return enabled_[tab]; }

    TransportStrip& transport() { return *transport_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void paintTab(QPainter& p, int tab);

    const artwork::Artwork& art_;
    TransportStrip* transport_ = nullptr;
    int selected_ = 0;
    std::array<bool, TAB_COUNT> enabled_{true, true, true, true};
    std::function<void(int)> onTabClicked_;
    std::function<void(int)> onCheckBox_;
};

}  // namespace j4::ui::event_list
