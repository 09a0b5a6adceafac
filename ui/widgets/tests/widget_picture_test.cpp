// What the widgets draw: backgrounds and text colours by focus, the knob where the
// model puts it, the bump's number white only on the latched picture, the band between
// the XY knobs, the current Event List's status line. The last test leaves PNGs of every
// widget in several states, and of the main window's live controls, for review.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <QDir>
#include <QImage>
#include <QImageReader>

#include "common/level.h"
#include "ui/live/palette.h"
#include "ui/widgets/bump_mode_selector_widget.h"
#include "ui/widgets/fader_strip_widget.h"
#include "ui/widgets/live_controls_preview.h"
#include "ui/widgets/paint_parts.h"
#include "ui/widgets/submaster_strip_widget.h"
#include "ui/widgets/tests/widget_test_support.h"
#include "ui/widgets/xy_pad_widget.h"

namespace j4::ui::widgets {
namespace {

using namespace testing;

// The top of the console's level scale; the tests set values as fractions of it, such as MAX / 3
// or MAX * 7 / 10.
constexpr common::Level MAX = common::FULL_LEVEL;

// Converting to non-premultiplied ARGB32 lets pixel() be compared directly with the palette's ARGB
// values.
QImage picture(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels of `box` within `tolerance` of `argb` in every colour channel: text drawn in
// that colour leaves dozens of them.
int pixelsNear(const QImage& image, const QRect& box, uint32_t argb, int tolerance = 40) {
    const QColor want = QColor::fromRgba(argb);
    int n = 0;
    // Clipping to the image keeps pixelColor() inside it; a box wholly outside gives an empty
    // rectangle and a count of 0.
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Alpha is ignored. With the default tolerance of 40 and white wanted, a pixel of
            // (220, 230, 250) counts, but one of (200, 255, 255) does not, because red is 55 away.
            if (std::abs(c.red() - want.red()) <= tolerance &&
                std::abs(c.green() - want.green()) <= tolerance &&
                std::abs(c.blue() - want.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// A lower bound, so anti-aliased edges and longer texts only add to the count.
constexpr int TEXT_PIXELS = 8;
// fewer and there is no readable text

TEST(WidgetPictures, StripTextsAndBackgroundFollowFocus) {
    // Each focus state gets its own widget and model, so nothing from the first pass is left in
    // the second.
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        Recorder r;
        SubmasterStripWidget w(11, r, artwork());
        live::SubmasterStrip& m = *w.model();
        // A value and a cue give the percent and cue-name boxes text to look for.
        m.setValue(MAX / 3);
        m.setCue(42, "Wash");
        m.setFocused(focused);
        const QImage image = picture(w);
        // The corner must match exactly: any other colour there fails, even a near one.
        EXPECT_EQ(image.pixel(0, 0), live::backgroundArgb(focused));
        EXPECT_GE(pixelsNear(image, toQRect(m.labelRect()), live::labelArgb(focused)), TEXT_PIXELS);
        EXPECT_GE(pixelsNear(image, toQRect(m.percentRect()), live::percentArgb(focused)),
                  TEXT_PIXELS);
        EXPECT_GE(pixelsNear(image, toQRect(m.cueNameRect()), live::CUE_NAME_ARGB), TEXT_PIXELS);
    }
}

// The knob's centre pixel is the knob picture's, wherever the value puts it.
TEST(WidgetPictures, TheKnobIsDrawnWhereTheModelPutsIt) {
    const QImage& knob = artwork().image(artwork::faderKnob(artwork::Look::Normal));
    const QPoint knobCentre(knob.width() / 2, knob.height() / 2);
    // The centre must be opaque, or the drawn pixel would blend with whatever lies under the knob
    // and no longer equal the picture's own pixel.
    ASSERT_EQ(qAlpha(knob.pixel(knobCentre)), 255);
    // Bottom, middle and top of the travel.
    for (common::Level v : {0, MAX / 2, MAX}) {
        SCOPED_TRACE(v);
        Recorder r;
        FaderStripWidget w(live::GRAND_MASTER_CONTROL, QStringLiteral("GM"), r, artwork());
        w.model()->setValue(v);
        const QImage image = picture(w);
        const QRect placed = toQRect(w.model()->knobRect());
        // QRect::center() for an even width w lands at left + w/2 - 1, so the +1 reaches the
        // picture's centre column; for example, left 10 and width 40 give centre 29, plus 1 is 30,
        // which is 10 + 40/2.
        EXPECT_EQ(image.pixel(placed.center().x() + 1, placed.top() + knobCentre.y()),
                  knob.pixel(knobCentre));
    }
}

TEST(WidgetPictures, TheBumpNumberIsWhiteOnlyWhenLatched) {
    struct Case {
        const char* name;
        // True for a momentary bump, false for one that toggles.
        bool momentary;
        std::function<void(live::SubmasterStrip&)> gesture;
        uint32_t numberArgb;
    };
    // The key is held and never released.
    const auto press = [](live::SubmasterStrip& m) { m.pressByKey(true); };
    // A press and release; on a toggling strip this leaves it latched.
    const auto latch = [](live::SubmasterStrip& m) {
        m.pressByKey(true);
        m.pressByKey(false);
    };
    // Only the released press on a toggling strip expects white; a held press expects black
    // whether the strip is momentary or toggling.
    const Case cases[] = {
        {"idle", true, [](live::SubmasterStrip&) {}, live::BLACK_ARGB},
        {"pressed", true, press, live::BLACK_ARGB},
        {"pressed, toggling", false, press, live::BLACK_ARGB},
        {"latched", false, latch, live::WHITE_ARGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        SubmasterStripWidget w(0, r, artwork());
        live::SubmasterStrip& m = *w.model();
        m.setCue(88, "Key");
        m.setMomentary(c.momentary);
        c.gesture(m);
        const QImage image = picture(w);
        // The box is shrunk by 10 pixels at each side and 4 at top and bottom, so a 50 x 20 box
        // becomes 30 x 12 and stays clear of the button's edges.
        const QRect number = toQRect(m.bumpTextRect()).adjusted(10, 4, -10, -4);
        EXPECT_GE(pixelsNear(image, number, c.numberArgb), TEXT_PIXELS);
    }
}

TEST(WidgetPictures, TheBandLiesBetweenTheKnobsAndTheCurrentListStandsOut) {
    Recorder r;
    XYPadWidget w(r, artwork());
    live::XYPad& m = *w.model();
    m.setLevels(MAX, MAX);  // X knob at the top, Y knob at the bottom
    for (int list = 0; list < common::EVENT_LIST_COUNT; ++list)
        ASSERT_TRUE(m.setStatus(list, 10 + list, MAX / 2, 20 + list, MAX / 4));
    // List 2 is made current, so its line must be drawn in the current colour.
    ASSERT_TRUE(m.setCurrentList(2));
    const QImage image = picture(w);
    const auto background = live::backgroundArgb(false);
    const std::array<live::Point, 4> band = m.band();
    // The band's middle must be painted over the background.
    EXPECT_NE(image.pixel(bandCentre(m)), background);
    // Along the falling band, the middle column's top right and bottom left are bare.
    EXPECT_EQ(image.pixel(band[1].x - 4, band[0].y + 4), background);
    EXPECT_EQ(image.pixel(band[0].x + 4, band[2].y - 4), background);

    for (int line = 0; line < common::EVENT_LIST_COUNT; ++line) {
        SCOPED_TRACE(line);
        // The pad is not focused, so only the current flag picks the colour.
        const uint32_t argb = live::statusArgb(line == 2, false);
        for (auto side : {live::XYPad::Side::X, live::XYPad::Side::Y})
            EXPECT_GE(pixelsNear(image, toQRect(m.statusRect(side, line)), argb, 24), TEXT_PIXELS);
    }
}

// One named state: `enter` drives a fresh model into it, and `name` becomes the file name's
// suffix.
template <class Model>
struct State {
    const char* name;
    std::function<void(Model&)> enter;
};

// One PNG for each state of a fresh widget from `make`, named prefix_state.png.
template <class Widget,
          class Model = std::remove_pointer_t<decltype(std::declval<Widget&>().model())>>
void savePngs(const QString& dir, const char* prefix,
              const std::function<std::unique_ptr<Widget>()>& make,
              std::initializer_list<State<Model>> states) {
    for (const State<Model>& state : states) {
        // A new widget for each state, so one state's gestures and values never carry into the
        // next picture.
        const std::unique_ptr<Widget> w = make();
        state.enter(*w->model());
        const QString path = QStringLiteral("%1/%2_%3.png").arg(dir, prefix, state.name);
        // A failed save, such as into a missing folder, stops this widget's loop and names the
        // path.
        ASSERT_TRUE(w->grab().toImage().save(path, "PNG")) << path.toStdString();
        // Reading back only the header checks that the file holds a picture of the widget's full
        // size.
        EXPECT_EQ(QImageReader(path).size(), w->size()) << path.toStdString();
    }
}

// Every widget in several states, and the main window's live controls, as PNGs in the
// build tree.
TEST(WidgetPictures, WritesPngsForReview) {
    // The folder is fixed at build time by this macro.
    const QString dir = QStringLiteral(J4_WIDGETS_PNG_DIR);
    // A fresh folder: no picture of a state that is no longer drawn stays behind.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    // Recreates the folder just emptied; the saves fail without it.
    ASSERT_TRUE(QDir().mkpath(dir));
    const artwork::Artwork& art = artwork();
    // One recorder serves every widget; what it records is not checked here.
    Recorder r;

    savePngs<FaderStripWidget>(dir, "grand_master",
                               [&] {
                                   return std::make_unique<FaderStripWidget>(
                                       live::GRAND_MASTER_CONTROL, QStringLiteral("GM"), r, art);
                               },
                               {{"idle", [](live::FaderStrip& m) { m.setValue(MAX * 3 / 4); }},
                                {"focused",
                                 [](live::FaderStrip& m) {
                                     m.setValue(MAX * 2 / 5);
                                     m.setFocused(true);
                                 }},
                                {"hover_up_arrow",
                                 [](live::FaderStrip& m) {
                                     // Full value first, then the pointer is moved to a point in
                                     // the strip's own pixels.
                                     m.setValue(MAX);
                                     m.mouseMove({30, 30});
                                 }},
                                {"knob_dragged",
                                 [](live::FaderStrip& m) {
                                     m.mouseDown({30, 180});
                                 }},
                                {"down_arrow_pressed", [](live::FaderStrip& m) {
                                     // One step above zero, just off the bottom of the travel.
                                     m.setValue(1);
                                     m.mouseDown({30, 208});
                                 }}});

    using Strip = live::SubmasterStrip;
    const auto latch = [](Strip& m) {
        m.setMomentary(false);
        m.pressByKey(true);
        m.pressByKey(false);
        // The latched picture is taken at full value.
        m.setValue(MAX);
    };
    savePngs<SubmasterStripWidget>(dir, "submaster",
                                   [&] {
                                       auto w = std::make_unique<SubmasterStripWidget>(6, r, art);
                                       // Set in `make`, so every submaster state shows this cue.
                                       w->model()->setCue(12, "Wash");
                                       return w;
                                   },
                                   {{"idle", [](Strip& m) { m.setValue(MAX * 3 / 4); }},
                                    {"focused",
                                     [](Strip& m) {
                                         m.setValue(MAX * 2 / 5);
                                         m.setFocused(true);
                                     }},
                                    {"hover_bump",
                                     [](Strip& m) {
                                         m.mouseMove({25, 250});
                                     }},
                                    {"bump_pressed",
                                     [](Strip& m) {
                                         m.setValue(MAX);
                                         m.pressByKey(true);
                                     }},
                                    {"latched", latch},
                                    {"latched_focused",
                                     [&](Strip& m) {
                                         // Reuses the latch gesture above, then adds focus.
                                         latch(m);
                                         m.setFocused(true);
                                     }},
                                    {"knob_dragged_long_name", [](Strip& m) {
                                         // A six-digit number and a long name exercise the fitting
                                         // of text into the strip.
                                         m.setCue(123456, "Opening look, act two");
                                         m.mouseDown({25, 100});
                                     }}});

    using Pad = live::XYPad;
    savePngs<XYPadWidget>(dir, "xy_pad",
                          [&] {
                              auto w = std::make_unique<XYPadWidget>(r, art);
                              Pad& m = *w->model();
                              // X at 70% and Y at 35% of the scale.
                              m.setLevels(MAX * 7 / 10, MAX * 35 / 100);
                              // List 0 takes the pad's own levels; list n, for n above 0, gets MAX
                              // / 8 * n on X and 0 on Y, so list 3 shows 3/8 of full. The results
                              // are discarded here, unlike in the band test.
                              for (int list = 0; list < common::EVENT_LIST_COUNT; ++list)
                                  (void)m.setStatus(list, 10 + list,
                                                    list == 0 ? MAX * 7 / 10 : MAX / 8 * list,
                                                    20 + list, list == 0 ? MAX * 35 / 100 : 0);
                              return w;
                          },
                          {{"idle", [](Pad&) {}},
                           {"focused", [](Pad& m) { m.setFocused(true); }},
                           {"band_hover", [](Pad& m) { m.mouseMove(toPoint(bandCentre(m))); }},
                           {"band_dragged",
                            [](Pad& m) {
                                // A press on the band, then a move with the button still held.
                                m.mouseDown(toPoint(bandCentre(m)));
                                m.mouseMove({74, 180});
                            }},
                           {"x_knob_dragged",
                            [](Pad& m) {
                                m.mouseDown({29, 60});
                            }},
                           {"middle_up_arrow_hover",
                            [](Pad& m) {
                                m.mouseMove({74, 30});
                            }},
                           {"x_full_y_out", [](Pad& m) { m.setLevels(MAX, 0); }},
                           {"x_full_y_full", [](Pad& m) { m.setLevels(MAX, MAX); }}});

    using Selector = live::BumpModeSelector;
    savePngs<BumpModeSelectorWidget>(
        dir, "bump_mode_selector", [&] { return std::make_unique<BumpModeSelectorWidget>(r, art); },
        {{"idle_flash", [](Selector&) {}},
         {"hover_latch",
          [](Selector& m) {
              m.mouseMove({70, 38});
          }},
         {"pressed_solo",
          [](Selector& m) {
              m.mouseDown({20, 75});
          }},
         {"latch_selected_hover_latch", [](Selector& m) {
              (void)m.command(live::CMD_BUMP_LATCH);
              m.mouseMove({20, 40});
          }}});

    // The main window's live controls drawn over the background picture; a size that differs from
    // that picture fails the test.
    const QImage preview = renderLiveControlsPreview(art);
    EXPECT_EQ(preview.size(), art.image(artwork::Picture::Background).size());
    // EXPECT rather than ASSERT: a failed save is reported, but the test still finishes.
    EXPECT_TRUE(preview.save(dir + QStringLiteral("/main_window_live_controls.png"), "PNG"));
}

}  // namespace
}  // namespace j4::ui::widgets
