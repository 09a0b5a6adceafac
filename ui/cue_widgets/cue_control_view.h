#pragma once
// The Cue Editor's control area: the editing items of the Devices selected in the tree,
// laid out from their Template, on the area's dark background, scrolled when the area is
// smaller than the items' extent (lines of 10 pixels, pages of the visible size).
// Devices of different Templates show only the text of string 73.
//
// Keys: Tab and Shift+Tab move the focus from item to item; moving past the last or
// before the first clears the focus and calls `leave` (the editor then focuses its tree).
// Other keys go to the focused item. A click makes the clicked item the focused one and
// hands it the press; while a pressed item wants repeats (a held arrow, the pan/tilt
// field's pull) a timer ticks it.
//
// Thread: the user-interface thread. It never takes the engine lock; the caller makes
// the plan (under the lock) and owns the CueValues the items write through.

#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <vector>

#include "ui/cue_widgets/control_plan.h"
#include "ui/cue_widgets/value_item.h"

class QTimer;

namespace j4::ui::cue_widgets {

class CueControlView final : public QAbstractScrollArea, public ItemHost {
  public:
    static constexpr int SCROLL_LINE = 10;
    // The items keep this far from the area's top and left edges.
    static constexpr int MARGIN = 8;

    CueControlView(CueValues& cue, const artwork::Artwork& art, std::function<void()> leave,
                   QWidget* parent = nullptr);
    ~CueControlView() override;

    // Replaces the items by those of `plan`; focus and scrolling start over.
    void showPlan(const AreaPlan& plan);
    void clear() { showPlan({}); }

    bool mixedTemplates() const { return mixed_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    ValueItem* item(int index) const;
    int focusIndex() const { return focus_; }
    // Focuses the first (or last) item and takes the keyboard focus.
    void focusFirst();
    void focusLast();
    // The point of the viewport where area point `at` shows (for clicks in tests).
    QPoint viewportPoint(QPoint at) const;

    // ItemHost
    void redraw() override;
    void dropDown(const QStringList& items, int current, const QRect& under,
                  std::function<void(int)> chosen) override;
    const artwork::Artwork& art() const override { return art_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QPoint areaPoint(QPoint viewportAt) const;
    void layOutScrollBars();
    // Moves the focus one item on; false when it left the items.
    bool moveFocus(bool forward);
    void stopTicks();

    CueValues& cue_;
    const artwork::Artwork& art_;
    std::function<void()> leave_;
    std::vector<std::unique_ptr<ValueItem>> items_;
    bool mixed_ = false;
    int focus_ = -1;
    int extentWidth_ = 0;
    int extentHeight_ = 0;
    ValueItem* pressed_ = nullptr;
    QTimer* ticks_ = nullptr;
};

}  // namespace j4::ui::cue_widgets
