/*
 * Paints a still picture of the main window's live controls onto a copy of the background artwork.
 * Each control is built as a temporary widget whose listener drops every notification. Its model
 * is driven into a chosen state (levels, cues, focus, hover and presses) through the same calls
 * the main window and the pointer use. The widget is then rendered at its place in the window's
 * content, so nothing is ever shown on screen.
 */
#include "ui/widgets/live_controls_preview.h"

#include <array>

#include <QPainter>

#include "common/level.h"
#include "ui/widgets/bump_mode_selector_widget.h"
#include "ui/widgets/fader_strip_widget.h"
#include "ui/widgets/submaster_strip_widget.h"
#include "ui/widgets/xy_pad_widget.h"

namespace j4::ui::widgets {

namespace {

// Where the main window's content holds each control.
constexpr QPoint XY_PAD_AT{3, 3};
constexpr QPoint GRAND_MASTER_AT{3, 283};
constexpr QPoint SELECTOR_AT{63, 355};
constexpr QPoint FIRST_SUBMASTER_AT{163, 3};
// Submaster n goes to column n % 12 and row n / 12 of the grid that starts at FIRST_SUBMASTER_AT.
constexpr int SUBMASTERS_PER_ROW = 12;

// The preview only shows; what the controls report goes nowhere.
class NoListener final : public live::ControlListener {
  public:
    void notify(const live::Notification&) override {}
};

// The lowest level that shows `p` percent (the strips' text truncates).
constexpr common::Level percent(int p) {
    // Rounds up so that truncating text shows p: on the 0..8192 scale, percent(35) = (286720 + 99)
    // / 100 = 2868, which reads as 35.009%, whereas 2867 would read as 34.
    return (common::FULL_LEVEL * p + 99) / 100;
}

// Integer midpoint, used to aim the simulated pointer inside a part's hit rectangle.
live::Point centreOf(const live::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The region is empty, so the whole widget is rendered; no window background is requested because
// the widgets fill every pixel themselves.
void render(QPainter& p, QWidget& widget, QPoint at) {
    widget.render(&p, at, QRegion(), QWidget::DrawChildren);
}

// The first event list gets the live levels and cue 10, the other lists get 0 and 5% times their
// index, and the pointer hovers over the Y column's down arrow.
void renderXYPad(QPainter& p, const artwork::Artwork& art, live::ControlListener& listener) {
    XYPadWidget pad(listener, art);
    live::XYPad& m = *pad.model();
    m.setLevels(percent(70), percent(35));
    const std::array<int, common::EVENT_LIST_COUNT> cues{10, 11, 12, 13};
    for (int list = 0; list < common::EVENT_LIST_COUNT; ++list)
        (void)m.setStatus(list, cues[list], list == 0 ? percent(70) : 0, cues[list] + 10,
                          list == 0 ? percent(35) : percent(5 * list));
    m.mouseMove(centreOf(m.downArrowRect(live::XYPad::Column::Y)));
    render(p, pad, XY_PAD_AT);
}

void renderSubmasters(QPainter& p, const artwork::Artwork& art, live::ControlListener& listener) {
    const std::array<int, common::SUBMASTER_COUNT> levels{
        100, 80, 65, 0, 50, 30, 100, 0, 0, 45, 90, 20, 0, 0, 75, 60, 0, 15, 0, 100, 35, 0, 0, 55};
    const std::array<const char*, 6> names{"Wash", "Spots", "Cyc", "Haze", "Key", "Fill"};
    for (int n = 0; n < common::SUBMASTER_COUNT; ++n) {
        // Each strip lives for one iteration only and is rendered into the image before it is
        // destroyed.
        SubmasterStripWidget strip(n, listener, art);
        live::SubmasterStrip& m = *strip.model();
        m.setValue(percent(levels[n]));
        m.setMomentary(false);  // the selector shows Latch
        // Only the first 18 strips get a cue, and the names cycle, so strip 7 shows cue 8 "Spots".
        if (n < 18) m.setCue(n + 1, names[n % names.size()]);
        m.setFocused(n == 4);
        if (n == 2) m.mouseMove(centreOf(m.knobRect()));
        // With setMomentary(false) the bump toggles, so a full press and release leaves it
        // latched.
        if (n == 6) {  // latched
            m.mouseDown(centreOf(m.bumpRect()));
            m.mouseUp(centreOf(m.bumpRect()));
        }
        if (n == 9) m.mouseMove(centreOf(m.bumpRect()));
        if (n == 15) m.mouseDown(centreOf(m.knobRect()));
        // This press has no release, so the bump is drawn held down.
        if (n == 19) m.mouseDown(centreOf(m.bumpRect()));  // pressed
        // For example, strip 13 lands one strip width and one strip height past FIRST_SUBMASTER_AT
        // (column 1, row 1).
        const QPoint at =
            FIRST_SUBMASTER_AT + QPoint(SubmasterStripWidget::WIDTH * (n % SUBMASTERS_PER_ROW),
                                        live::SubmasterStrip::HEIGHT * (n / SUBMASTERS_PER_ROW));
        render(p, strip, at);
    }
}

}  // namespace

QImage renderLiveControlsPreview(const artwork::Artwork& art) {
    // A deep copy, so the painting goes into a separate image and not into the artwork's
    // background.
    QImage image = art.image(artwork::Picture::Background).copy();
    QPainter p(&image);
    NoListener listener;
    renderXYPad(p, art, listener);

    FaderStripWidget master(live::GRAND_MASTER_CONTROL, QStringLiteral("GM"), listener, art);
    master.model()->setValue(common::FULL_LEVEL);
    render(p, master, GRAND_MASTER_AT);

    BumpModeSelectorWidget selector(listener, art);
    (void)selector.model()->command(live::CMD_BUMP_LATCH);
    // The pointer hovers over the Solo label.
    selector.model()->mouseMove(centreOf(selector.model()->labelRect(live::BumpMode::Solo)));
    render(p, selector, SELECTOR_AT);

    renderSubmasters(p, art, listener);
    return image;
}

}  // namespace j4::ui::widgets
