#include "ui/template_editor/mode_tabs.h"

#include <algorithm>

namespace j4::ui::template_editor {

std::vector<Rect> tabRects(const Rect& mode, const std::vector<std::string>& texts) {
    std::vector<Rect> tabs;
    tabs.reserve(texts.size());
    int x = mode.left, y = mode.top;
    for (const std::string& text : texts) {
        const int chars = static_cast<int>(std::min<size_t>(text.size(), 40));
        const int w = std::min(std::max(TAB_MIN_WIDTH, chars * TAB_CHAR_WIDTH + TAB_PADDING),
                               std::max(width(mode), TAB_MIN_WIDTH));
        // A tab that does not fit the row starts the next one (unless it is the row's
        // first: a single tab never wraps onto an empty row).
        if (x > mode.left && x + w > mode.right) {
            x = mode.left;
            y += TAB_HEIGHT;
        }
        tabs.push_back({x, y, x + w, y + TAB_HEIGHT});
        x += w;
    }
    return tabs;
}

int pageAreaTop(const Rect& mode, const std::vector<std::string>& texts) {
    const auto tabs = tabRects(mode, texts);
    return tabs.empty() ? mode.top : tabs.back().bottom;
}

}  // namespace j4::ui::template_editor
