#pragma once
// The About dialog's animation as a widget: it plays the segment chain (segment_chain.h)
// one frame every ABOUT_FRAME_MS while it is shown and paints the current frame
// (about_frames.h). Showing it starts the chain from its beginning; hiding it, closing
// its window or destroying it stops the timer, so nothing ticks after the dialog has
// gone. When the chain stops, the timer stops and the final frame stays.
//
// Thread: the user-interface thread only.

#include <QTimer>
#include <QWidget>

#include "ui/dialogs/segment_chain.h"

namespace j4::ui::dialogs {

class AboutAnimation final : public QWidget {
  public:
    explicit AboutAnimation(QWidget* parent = nullptr);

    // One frame on, as the timer does (tests step it by hand).
    void advance();

    int frame() const { return chain_.frame(); }
    bool playing() const { return timer_.isActive(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    SegmentChain chain_;
    QTimer timer_;
};

}  // namespace j4::ui::dialogs
