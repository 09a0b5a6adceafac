#include "show/fixture_import/control_grid.h"

#include <algorithm>
#include <vector>

#include "show/paged_mode_control.h"

namespace j4::show::fixture_import {

namespace {

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};

// Fills rows from (left, top), wrapping before `right`; remembers how far it reached.
class RowFiller {
  public:
    RowFiller(int32_t left, int32_t top, int32_t right)
        : left_(left), right_(right), x_(left), y_(top) {}

    LayoutRect place(Size size) {
        if (x_ > left_ && x_ + size.width > right_) newRow();
        const LayoutRect r{x_, y_, x_ + size.width, y_ + size.height};
        x_ += size.width + GRID_GAP;
        rowHeight_ = std::max(rowHeight_, size.height);
        reachedRight_ = std::max(reachedRight_, r.right);
        return r;
    }
    // Starts the next band of controls below everything placed so far.
    void newBand() {
        if (x_ > left_) newRow();
    }
    int32_t bottom() const { return y_ - GRID_GAP; }
    int32_t right() const { return reachedRight_; }

  private:
    void newRow() {
        y_ += rowHeight_ + GRID_GAP;
        x_ = left_;
        rowHeight_ = 0;
    }
    int32_t left_, right_;
    int32_t x_, y_;
    int32_t rowHeight_ = 0;
    int32_t reachedRight_ = 0;
};

Size sizeOf(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Fader:
            return {FADER_WIDTH, FADER_HEIGHT};
        case ControlKind::Select:
            return {SELECT_WIDTH, SELECT_HEIGHT};
        case ControlKind::Position:
            return {PAD_WIDTH, PAD_HEIGHT};
        case ControlKind::Mode: {
            const ModeSize m = modeSizeFor(c);
            return {m.width, m.height};
        }
    }
    return {FADER_WIDTH, FADER_HEIGHT};
}

void shift(Control& c, int32_t dx, int32_t dy) {
    const LayoutRect r = c.layout();
    c.setLayout({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
}

// Lays out one list in bands (pads and faders, selects, mode controls) from (left,
// top); the sub-controls of a mode control are placed inside it. Returns the extent
// reached, relative to nothing (absolute right and bottom).
Size placeList(const ControlList& controls, int32_t left, int32_t top, int32_t right) {
    RowFiller rows(left, top, right);
    const auto band = [&](auto wanted) {
        for (const auto& c : controls)
            if (wanted(c->kind())) c->setLayout(rows.place(sizeOf(*c)));
        rows.newBand();
    };
    band([](ControlKind k) { return k == ControlKind::Position || k == ControlKind::Fader; });
    band([](ControlKind k) { return k == ControlKind::Select; });
    band([](ControlKind k) { return k == ControlKind::Mode; });
    for (const auto& c : controls) {
        if (c->kind() != ControlKind::Mode) continue;
        const LayoutRect own = c->layout();
        for (const ModePage& page : static_cast<const PagedModeControl&>(*c).pages()) {
            placeList(page.controls, 0, 0, MODE_MAX_WIDTH - 2 * GRID_GAP);
            for (const auto& sub : page.controls)
                shift(*sub, own.left + GRID_GAP, own.top + MODE_TABS + GRID_GAP);
        }
    }
    return {rows.right(), rows.bottom()};
}

}  // namespace

ModeSize modeSizeFor(const Control& mode) {
    ModeSize size{MODE_MIN_WIDTH, MODE_MIN_HEIGHT};
    if (mode.kind() != ControlKind::Mode) return size;
    for (const ModePage& page : static_cast<const PagedModeControl&>(mode).pages()) {
        if (page.controls.empty()) continue;
        // Laid out at the origin to measure; layOutControls places them for good.
        const Size content = placeList(page.controls, 0, 0, MODE_MAX_WIDTH - 2 * GRID_GAP);
        size.width = std::max(size.width, content.width + 2 * GRID_GAP);
        size.height = std::max(size.height, MODE_TABS + content.height + 2 * GRID_GAP);
    }
    return size;
}

void layOutControls(ControlList& controls) {
    placeList(controls, GRID_MARGIN, GRID_MARGIN, GRID_ROW_WIDTH);
}

}  // namespace j4::show::fixture_import
