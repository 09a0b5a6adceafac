#pragma once
// The Cue Editor's paged mode control: one tab row per page (its tab text) over the
// chosen page's sub-controls, which are items of their own. An active control writes
// the page's mode value when a tab is chosen; a monitoring one shows the page its value
// selects and ignores clicks on the tabs.
//
// Thread: the user-interface thread.

#include <memory>
#include <string>
#include <vector>

#include "ui/cue_widgets/mode_value.h"
#include "ui/cue_widgets/value_item.h"

namespace j4::ui::cue_widgets {

class ModeItem final : public ValueItem {
  public:
    static constexpr int TAB_HEIGHT = 16;

    using Page = std::vector<std::unique_ptr<ValueItem>>;
    ModeItem(const QRect& rect, ItemHost& host, ModeValue value, std::vector<Page> pages);

    ModeValue& value() { return value_; }
    // The page shown now (ModeValue::NONE for none).
    int shownPage() const { return value_.page(); }
    const Page* page(int index) const;
    // Where the sub-controls start (below the tabs).
    int pagesTop() const;
    void chooseTab(int index);

    void paint(QPainter& p, bool focused) const override;
    void press(QPoint at) override;
    void drag(QPoint at) override;
    void release() override;
    int tickPeriodMs() const override;
    void tick() override;

  private:
    ModeValue value_;
    std::vector<Page> pages_;
    ValueItem* pressed_ = nullptr;
};

}  // namespace j4::ui::cue_widgets
