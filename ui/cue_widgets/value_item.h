#pragma once
// One editing widget of the Cue Editor's control area, drawn by the area itself: the
// area hands it pointer and key input in its own coordinates, asks it to paint, and
// runs a timer for it while a press wants repeats (an arrow held, the pan/tilt field's
// pull). Items keep no copy of a value: each paint reads the Cue through its rules.
//
// ItemHost is the area's side: redraws and the drop-down list of a select.
//
// Thread: the user-interface thread.

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <functional>

class QPainter;

namespace j4::ui::artwork {
class Artwork;
}

namespace j4::ui::cue_widgets {

class ItemHost {
  public:
    virtual ~ItemHost() = default;
    virtual void redraw() = 0;
    // Shows a drop-down list of `items` below `under` (area coordinates) with `current`
    // checked; `chosen` gets the index picked.
    virtual void dropDown(const QStringList& items, int current, const QRect& under,
                          std::function<void(int)> chosen) = 0;
    virtual const artwork::Artwork& art() const = 0;
};

class ValueItem {
  public:
    ValueItem(const QRect& rect, ItemHost& host) : rect_(rect), host_(host) {}
    virtual ~ValueItem() = default;
    ValueItem(const ValueItem&) = delete;
    ValueItem& operator=(const ValueItem&) = delete;

    const QRect& rect() const { return rect_; }

    virtual void paint(QPainter& p, bool focused) const = 0;
    // A press at `at` (area coordinates, inside rect()); the item drags until release().
    virtual void press(QPoint at) { (void)at; }
    virtual void drag(QPoint at) { (void)at; }
    virtual void release() {}
    // While pressed: how often tick() should run (0: never).
    virtual int tickPeriodMs() const { return 0; }
    virtual void tick() {}
    // A key while focused (Qt key code); false when the item does not use it.
    virtual bool key(int qtKey, bool autoRepeat) {
        (void)qtKey, (void)autoRepeat;
        return false;
    }

  protected:
    ItemHost& host() const { return host_; }

  private:
    QRect rect_;
    ItemHost& host_;
};

}  // namespace j4::ui::cue_widgets
