#pragma once
// A transport button of the Event List window: a PictureButton painted with the artwork's
// pictures (its four looks and its active animation), repainted on a timer while it
// animates. A click notifies the owner through onClick.
//
// Thread: the user-interface thread.

#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/artwork/artwork.h"
#include "ui/event_list/picture_button.h"

namespace j4::ui::event_list {

class ButtonWindow final : public QWidget {
  public:
    ButtonWindow(artwork::TransportButton which, FrameAnimation active, const artwork::Artwork& art,
                 const AnimationClock& clock, QWidget* parent);

    void setState(ButtonState state);
    ButtonState state() const { return model_.state(); }
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
    // The picture shown now.
    artwork::Picture currentPicture() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool inside(const QMouseEvent& event) const;
    void followAnimation();

    artwork::TransportButton which_;
    const artwork::Artwork& art_;
    const AnimationClock& clock_;
    PictureButton model_;
    QTimer frames_;
    std::function<void()> onClick_;
};

}  // namespace j4::ui::event_list
