/*
 * Builds the item for one planned control. It picks the Devices bound to the control, moves the
 * plan's rectangle by `origin` and constructs the item that the plan's kind calls for. Fader and
 * select values are bound before their item takes them. A mode control calls makeItem again for
 * every sub-control of every page, so a page can hold items of any kind, and the mode item's
 * rectangle grows to cover them. Each item made here shares the same host and Cue.
 */
#include "ui/cue_widgets/item_factory.h"

#include "ui/cue_widgets/fader_item.h"
#include "ui/cue_widgets/mode_item.h"
#include "ui/cue_widgets/position_item.h"
#include "ui/cue_widgets/select_item.h"

namespace j4::ui::cue_widgets {

namespace {
// Layout rectangles have exclusive right and bottom edges, while QRect's two-point form takes
// inclusive corners, hence the -1. For example, left 10 and right 20 give x 10..19, a width of 10.
QRect placed(const show::LayoutRect& r, QPoint origin) {
    return QRect(QPoint(r.left, r.top) + origin, QPoint(r.right - 1, r.bottom - 1) + origin);
}
}  // namespace

std::unique_ptr<ValueItem> makeItem(const ControlPlan& plan, QPoint origin,
                                    const std::vector<BoundDevice>& devices, CueValues& cue,
                                    ItemHost& host) {
    const std::vector<BoundDevice> bound = boundTo(devices, plan.control);
    QRect rect = placed(plan.rect, origin);
    switch (plan.kind) {
        case show::ControlKind::Fader: {
            FaderValue value(plan.fader, bound, cue);
            value.bind();
            return std::make_unique<FaderItem>(rect, host, plan.name, std::move(value));
        }
        case show::ControlKind::Select: {
            SelectValue value(plan.selectOffset, plan.choices, bound, cue);
            value.bind();
            return std::make_unique<SelectItem>(rect, host, plan.name, std::move(value));
        }
        case show::ControlKind::Mode: {
            // Sub-controls with no place of their own start below the tab rows. With 3 tabs that
            // is 3 × 16 + 2 = 50 pixels under the top, the same value that ModeItem::pagesTop
            // computes.
            const QPoint pagesAt(
                rect.left(),
                rect.top() + static_cast<int>(plan.tabs.size()) * ModeItem::TAB_HEIGHT + 2);
            std::vector<ModeItem::Page> pages;
            for (const auto& page : plan.pages) {
                ModeItem::Page items;
                for (const ControlPlan& sub : page) {
                    // A sub-control the Template places inside the mode control keeps
                    // that place (layout coordinates, as the Template Editor lays it
                    // out); one without a place inside it goes below the tabs.
                    const QRect own = placed(sub.rect, origin);
                    // An empty or inverted layout rectangle comes out invalid here, so its
                    // sub-control goes below the tabs. Because `rect` grows after each item, later
                    // sub-controls are tested against the union built so far.
                    const bool inside = own.isValid() && rect.contains(own);
                    // A sub-control that is inside keeps its layout coordinates (moved by
                    // `origin`); one that is not is laid out relative to the point under the tabs.
                    items.push_back(makeItem(sub, inside ? origin : pagesAt, devices, cue, host));
                    rect |= items.back()->rect();  // the mode item holds its pages
                }
                pages.push_back(std::move(items));
            }
            ModeValue value(plan.modeActive, plan.modeOffset, plan.tabs, bound, cue);
            return std::make_unique<ModeItem>(rect, host, std::move(value), std::move(pages));
        }
        case show::ControlKind::Position: {
            std::optional<EffectValue> effect;
            // Only a top-level position control gets the effect section.
            if (plan.topLevel) effect.emplace(bound, cue);
            return std::make_unique<PositionItem>(
                rect, host, plan.name, PositionValue(plan.position, bound, cue), std::move(effect));
        }
    }
    // Reached only for a kind that none of the cases above handles.
    return nullptr;
}

}  // namespace j4::ui::cue_widgets
