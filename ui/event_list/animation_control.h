#pragma once
// The timecode indicator's animation control: cycles the frames of one timecode status's
// animation while it is visible, from its first frame each time it is shown.
//
// Thread: the user-interface thread.

#include <QTimer>
#include <QWidget>

#include "ui/artwork/artwork.h"
#include "ui/event_list/frame_animation.h"

namespace j4::ui::event_list {

class AnimationControl final : public QWidget {
  public:
    AnimationControl(int status, const artwork::Artwork& art, const AnimationClock& clock,
                     QWidget* parent);

    int status() const { return status_; }
    artwork::Picture currentPicture() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int status_;
    const artwork::Artwork& art_;
    const AnimationClock& clock_;
    FramePlayer player_;
    QTimer frames_;
};

}  // namespace j4::ui::event_list
