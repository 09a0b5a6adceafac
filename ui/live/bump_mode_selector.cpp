/*
 * Hit-tests the pointer against three mode buttons and their labels and keeps hover and pressed
 * codes in PointerState. A press or a menu command selects a mode, redraws and notifies the
 * listener. Painters ask for rectangles, labels and looks, which are computed from the control's
 * current width and height.
 */
#include "ui/live/bump_mode_selector.h"

#include "common/string_table.h"

namespace j4::ui::live {

namespace {

constexpr BumpMode MODES[] = {BumpMode::Flash, BumpMode::Latch, BumpMode::Solo};

// Percent of the height where each mode's button and label start, by mode - 1.
constexpr int BUTTON_TOP_PERCENT[] = {0, 33, 66};
constexpr int LABEL_TOP_PERCENT[] = {2, 35, 68};
constexpr int BUTTON_LEFT_PERCENT = 10;
constexpr int BUTTON_SIZE_PERCENT = 30;  // of the width, both ways: the buttons are round
constexpr int LABEL_HEIGHT_PERCENT = 13;

// Modes count from 1 (Flash 1, Latch 2, Solo 3, as the state codes show), so this gives the rows 0
// to 2 of the percent tables.
constexpr int index(BumpMode mode) {
    return static_cast<int>(mode) - 1;
}
// Integer arithmetic truncates: a width of 50 at 30 percent gives 15.
constexpr int percentOf(int length, int percent) {
    return length * percent / 100;
}

}  // namespace

BumpModeSelector::BumpModeSelector(int control, int width, int height, ControlListener& listener)
    : control_(control), width_(width), height_(height), listener_(listener) {}

void BumpModeSelector::mouseDown(Point p) {
    const int m = modeAt(p);
    // Mode m pressed is code 2m, so a press on Latch's label records 4, and a press outside every
    // button records IDLE. The mode is selected on the press, not on the release.
    pointer_.press(m == 0 ? IDLE : 2 * m);
    if (m != 0) select(static_cast<BumpMode>(m));
}

void BumpModeSelector::mouseUp(Point) {
    pointer_.release();
}

void BumpModeSelector::mouseMove(Point p) {
    const int m = modeAt(p);
    pointer_.hover(m == 0 ? IDLE : 2 * m - 1);
}

void BumpModeSelector::mouseLeave() {
    pointer_.leave();
}

bool BumpModeSelector::command(int command) {
    // The mode is the command minus MENU_BUMP_MODE_BASE, the same offset menuItemChecked uses for
    // the check mark.
    if (command < CMD_BUMP_FLASH || command > CMD_BUMP_SOLO) return false;
    select(static_cast<BumpMode>(command - MENU_BUMP_MODE_BASE));
    return true;
}

bool BumpModeSelector::menuItemChecked(int command) const {
    return command == MENU_BUMP_MODE_BASE + static_cast<int>(mode_);
}

Rect BumpModeSelector::buttonRect(BumpMode mode) const {
    const int left = percentOf(width_, BUTTON_LEFT_PERCENT);
    const int top = percentOf(height_, BUTTON_TOP_PERCENT[index(mode)]);
    const int size = percentOf(width_, BUTTON_SIZE_PERCENT);
    // Both sides are taken from the width, so the button stays square whatever the height.
    return {left, top, left + size, top + size};
}

Rect BumpModeSelector::labelRect(BumpMode mode) const {
    const int top = percentOf(height_, LABEL_TOP_PERCENT[index(mode)]);
    return {width_ / 2, top, width_, top + percentOf(height_, LABEL_HEIGHT_PERCENT)};
}

const char* BumpModeSelector::labelText(BumpMode mode) const {
    return common::stringText(common::STR_BUMP_FLASH + index(mode));
}

Look BumpModeSelector::buttonLook(BumpMode mode) const {
    const int m = static_cast<int>(mode);
    if (state() == 2 * m - 1) return Look::Hover;
    return state() == 2 * m ? Look::Pressed : Look::Normal;
}

int BumpModeSelector::modeAt(Point p) const {
    for (BumpMode m : MODES)
        if (buttonRect(m).contains(p) || labelRect(m).contains(p)) return static_cast<int>(m);
    return 0;
}

void BumpModeSelector::select(BumpMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // lit() follows mode_, so the look changes here; the notification carries the new mode in
    // wparam and 0 in lparam.
    pointer_.redraw();
    listener_.notify({control_, static_cast<int>(mode), 0});
}

}  // namespace j4::ui::live
