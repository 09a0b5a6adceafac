// The rules every built skin keeps: the shipped skins keep them all (checked by
// checkSkin and, for the main ones, directly on the pictures), and checkSkin names the
// fault when a layout or a model breaks one.

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include <QJsonArray>

#include "tools/skinbuilder/skin_builder.h"
#include "tools/skinbuilder/skin_inventory.h"
#include "tools/skinbuilder/skin_rules.h"
#include "tools/skinbuilder/tests/skin_test_support.h"

namespace j4::tools::skinbuilder {
namespace {

using panel::skin::Skin;
using panel::skin::SkinImage;
using testing::SHIPPED_SKINS;

// Puts each problem on its own line. A failed expectation can then print all of them, and find()
// can search every message at once. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

// Pixels in which two pictures of one size differ.
int differing(const QImage& a, const QImage& b) {
    // Counts pixels whose ARGB values are not exactly equal. The loop runs over a's size and reads
    // b at the same points, so b must be at least that large.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// How far a picture is from another of its size: the sum of every channel's distance.
long distance(const QImage& a, const QImage& b) {
    // Adds up the absolute difference of each of the four channels at every pixel. For example, a
    // pixel going from opaque red (255,0,0,255) to opaque black (0,0,0,255) adds 255, and one
    // going from opaque white to fully transparent black adds 1020.
    long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum;
}

// Pixels within a few steps of `colour`.
int near(const QImage& image, const QColor& colour) {
    // Uses the sum of the red, green and blue differences and ignores alpha. A pixel 10 off in red
    // and 10 in green (sum 20) counts; one 8 off in each of the three channels (sum 24) does not.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
                     std::abs(qBlue(p) - colour.blue()) <
                 24;
        }
    }
    return n;
}

// Tests each pair once and reports the pair by 1-based position, matching the slot and page
// numbering in failure messages.
void expectDisjoint(const std::vector<QRegion>& areas, const char* what) {
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(areas[i].intersects(areas[j])) << what << " " << i + 1 << " and " << j + 1;
}

// Runs once per entry of SHIPPED_SKINS. skin() returns the cached build, so every test of one skin
// shares a single build.
class ShippedSkin : public ::testing::TestWithParam<testing::ShippedSkin> {
  protected:
    const Skin& skin() const { return testing::shippedSkin(GetParam().file); }
};

TEST_P(ShippedSkin, KeepsEveryRule) {
    const std::vector<std::string> problems = checkSkin(skin());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The background picture decides the window's outline: all four corner pixels are fully
// transparent and outside its shape. Points on the top edge's middle and at the centre are inside,
// so only the corners are cut away.
TEST_P(ShippedSkin, TheWindowTakesItsSizeAndRoundedOutlineFromTheBackground) {
    const SkinLayout layout = testing::shippedLayout(GetParam().file);
    const SkinImage& background = skin().general.background;
    EXPECT_EQ(skin().windowSize(), layout.window);
    const QPoint corners[] = {{0, 0},
                              {layout.window.width() - 1, 0},
                              {0, layout.window.height() - 1},
                              {layout.window.width() - 1, layout.window.height() - 1}};
    for (QPoint corner : corners) {
        EXPECT_EQ(qAlpha(background.picture.pixel(corner)), 0) << corner.x() << "," << corner.y();
        EXPECT_FALSE(background.contains(corner));
    }
    EXPECT_TRUE(background.contains(QPoint(layout.window.width() / 2, 0)));
    EXPECT_TRUE(background.contains(QPoint(layout.window.width() / 2, layout.window.height() / 2)));
    // Few rectangles: the region travels into the skin file and is hit-tested often.
    EXPECT_LT(background.shape.rectCount(), 4 * layout.cornerRadius);
}

// Slot buttons are turned into QRegions so the same disjointness check serves both slots and page
// shapes. Each slot's text rectangle must also lie inside its button.
TEST_P(ShippedSkin, SequenceSlotsAndPageTogglesNeverOverlap) {
    std::vector<QRegion> buttons;
    for (const auto& slot : skin().sequences.slot) {
        buttons.emplace_back(slot.button);
        EXPECT_TRUE(slot.button.contains(slot.text));
    }
    expectDisjoint(buttons, "sequence slots");
    std::vector<QRegion> pages;
    // Only the shape of the unselected idle look is compared for the page toggles.
    for (const auto& page : skin().pages.page) pages.push_back(page.unselected.idle.shape);
    expectDisjoint(pages, "page toggles");
}

// Any inventory item with exactly METER_STEPS pictures is treated as a meter. Every step must
// share the first step's origin and shape. Each step must also differ from the first, empty, step
// in strictly more pixels than the step before it.
TEST_P(ShippedSkin, EveryMeterLightsMoreWithEveryStepAtOnePlace) {
    for (const SkinItem& item : inventoryOf(skin())) {
        if (item.pictures.size() != panel::skin::METER_STEPS) continue;
        SCOPED_TRACE((item.panel + QLatin1Char('/') + item.name).toStdString());
        const QImage& empty = item.pictures.front().image->picture;
        int previous = 0;
        for (const SkinPicture& step : item.pictures) {
            EXPECT_EQ(step.image->origin, item.pictures.front().image->origin);
            EXPECT_EQ(step.image->shape, item.pictures.front().image->shape);
            const int lit = differing(empty, step.image->picture);
            // The first step differs from itself in 0 pixels. It is skipped, and it only seeds
            // previous.
            if (&step != &item.pictures.front()) {
                EXPECT_GT(lit, previous) << step.name.toStdString();
            }
            previous = lit;
        }
    }
}

// The last indicator frame is the unlit reference, so its own distance is 0. previous starts one
// above frame 0's distance so that frame 0 passes the strictly-less check. Every later frame must
// then come strictly closer to the reference.
TEST_P(ShippedSkin, TheIndicatorFadesOverItsTenFrames) {
    // Every frame is closer to the unlit last frame than the one before it.
    for (const auto& chaser : skin().chasers) {
        const QImage& unlit = chaser.active.indicator.back().picture;
        long previous = distance(chaser.active.indicator[0].picture, unlit) + 1;
        EXPECT_GT(previous, 1000) << "the first frame is clearly lit";
        for (const SkinImage& frame : chaser.active.indicator) {
            const long now = distance(frame.picture, unlit);
            EXPECT_LT(now, previous);
            previous = now;
        }
    }
}

// The thresholds are pixel counts from differing() and near(). They are set per pair, depending on
// how large the pictures' changed area is expected to be.
TEST_P(ShippedSkin, LooksAndSetsAreVisiblyDifferent) {
    const Skin& s = skin();
    const auto& tap = s.general.tap;
    EXPECT_GT(differing(tap.idle.picture, tap.pressed.picture), 50);
    EXPECT_GT(differing(tap.idle.picture, tap.hover.picture), 50);
    EXPECT_GT(differing(tap.pressed.picture, tap.hover.picture), 50);
    // Only the first chaser's forward toggle and the first page are checked for selected against
    // unselected.
    const auto& forward = s.chasers[0].active.forward;
    EXPECT_GT(differing(forward.selected.idle.picture, forward.unselected.idle.picture), 50);
    const auto& page = s.pages.page[0];
    EXPECT_GT(differing(page.selected.idle.picture, page.unselected.idle.picture), 200);
    for (const auto& chaser : s.chasers) {
        EXPECT_GT(differing(chaser.active.background.picture, chaser.inactive.background.picture),
                  500);
        // The Active plate carries the active frame colour; the InActive one does not.
        const QColor lit = testing::shippedLayout(GetParam().file).palette.activeEdge;
        EXPECT_GT(near(chaser.active.background.picture, lit), 1000);
        EXPECT_LT(near(chaser.inactive.background.picture, lit), 50);
    }
    EXPECT_GT(differing(s.general.focus.picture, s.general.nonFocus.picture), 20);
    EXPECT_GT(differing(s.sequences.defaultUsed.picture, s.sequences.defaultUnused.picture), 200);
}

// Names each instance after the skin's name field, so a test reads as, for example,
// Skins/ShippedSkin.KeepsEveryRule/Graphite.
INSTANTIATE_TEST_SUITE_P(Skins, ShippedSkin, ::testing::ValuesIn(SHIPPED_SKINS),
                         [](const auto& info) { return std::string(info.param.name); });

// One broken layout: the dotted key path to replace, the value put there, and a substring that
// checkSkin's report must contain.
struct BadLayout {
    const char* path;
    QJsonValue value;
    const char* problem;
};

// Each case changes one key of graphite.json, builds the skin and runs checkSkin. A negative gap,
// a moved rectangle or a shifted panel must each produce its named overlap or outside-the-shape
// message.
TEST(SkinRules, ALayoutThatPlacesControlsBadlyIsNamed) {
    const BadLayout cases[] = {
        {"sequences.gap", QJsonArray{-10, 4}, "Sequences/1 overlaps Sequences/2"},
        {"sequences.gap", QJsonArray{4, -30}, "Sequences/1 overlaps Sequences/13"},
        {"pages.gap", QJsonArray{-5, 0}, "Pages/1 overlaps Pages/2"},
        {"grandmaster.up.rect", QJsonArray{42, 72, 68, 44},
         "Grandmaster/Up overlaps Grandmaster/Down"},
        {"random.row.2.rect", QJsonArray{118, 80, 68, 32}, "Random/Row/1 overlaps Random/Row/2"},
        {"chaser.level.meter", QJsonArray{8, 68, 40, 168},
         "Chasers/1/Active/Level/Up overlaps Chasers/1/Active/Level/Level"},
        {"titleStrip.buttons.Close.rect", QJsonArray{1160, 7, 32, 26},
         "General/Close reaches outside the window's shape"},
        {"titleStrip.buttons.Close.rect", QJsonArray{1164, 2, 16, 16},
         "General/Close reaches outside the window's shape"},
        {"chaser.step.rect", QJsonArray{220, 204, 37, 32},
         "Chasers/1/Active/Step reaches outside its panel's plate"},
        {"chaser.speedInBpm", QJsonArray{150, 204, 77, 140},
         "Chasers/1/Active/Speed In bpm reaches outside its panel's plate"},
        {"chaserAt.1", QJsonArray{200, 364},
         "Crossfaders/1/Active/Background overlaps Chasers/2/Active/Background"},
        {"grandmaster.label", QJsonArray{-20, 274, 104, 26},
         "Grandmaster/Level Label has its text outside the window"},
        {"submasters.display", QJsonArray{100, 20, 64, 22},
         "General/Submaster 1 overlaps General/Submaster 1 Display"},
    };
    for (const BadLayout& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " -> " + c.problem);
        // builtFrom fails the test if the edited description no longer decodes. The check then
        // runs on a skin built from an empty layout.
        const Skin skin = testing::builtFrom(testing::edited(testing::layoutJson("graphite.json"),
                                                             QString::fromLatin1(c.path), c.value));
        const std::string problems = joined(checkSkin(skin));
        // Matching a substring lets the report list other problems as well without failing the
        // case.
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

// One broken model: the expected message and a function that damages a built skin in place.
struct BadModel {
    const char* problem;
    std::function<void(Skin&)> damage;
};

// Each case damages a copy of the cached Graphite skin. The const reference from shippedSkin is
// copied into a local Skin, so the damage never reaches the build other tests share.
TEST(SkinRules, AHoleOrAStrayPictureInTheModelIsNamed) {
    const BadModel cases[] = {
        {"Chasers/3/InActive/Speed/Up/Hover has no picture",
         [](Skin& s) { s.chasers[2].inactive.speed.up.hover.picture = QImage(); }},
        {"General/Lock/Unlocked has an empty shape",
         [](Skin& s) { s.general.unlocked.shape = QRegion(); }},
        {"Grandmaster/Level: Percent 0 and Percent 55 differ in place or size",
         [](Skin& s) { s.grandmaster.level[11].origin += QPoint(1, 0); }},
        {"Chasers/1/Active/Indicator: Frame 1 and Frame 7 differ in place or size",
         [](Skin& s) {
             // indicator[6] is reported as Frame 7. Scaling it two pixels larger changes only its
             // size, not its origin, which is enough to break the same-place-and-size rule.
             auto& frame = s.chasers[0].active.indicator[6];
             frame.picture = frame.picture.scaled(frame.picture.size() + QSize(2, 2));
         }},
        {"Random/Level Label has an empty text rectangle",
         [](Skin& s) { s.random.levelLabel.textRect = QRect(); }},
        {"Crossfaders/2/Active/Level Label 2 has no font family or size",
         [](Skin& s) { s.crossfaders[1].active.levelLabel2.font.family.clear(); }},
        {"Sequences/Font has no family or size", [](Skin& s) { s.sequences.font.points = 0; }},
        {"Sequences/17 has its text outside its button",
         [](Skin& s) { s.sequences.slot[16].text.translate(0, 30); }},
        {"Chasers/4/InActive/Cues is not where its Active twin is",
         [](Skin& s) {
             // Moves all three looks of the InActive cues down 2 pixels, origin and shape
             // together. The looks stay consistent with each other, and only the match with the
             // Active twin breaks.
             auto& cues = s.chasers[3].inactive.cues;
             for (SkinImage* look : {&cues.idle, &cues.pressed, &cues.hover}) {
                 look->origin += QPoint(0, 2);
                 look->shape.translate(0, 2);
             }
         }},
    };
    for (const BadModel& c : cases) {
        SCOPED_TRACE(c.problem);
        Skin skin = testing::shippedSkin("graphite.json");
        c.damage(skin);
        const std::string problems = joined(checkSkin(skin));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

}  // namespace
}  // namespace j4::tools::skinbuilder
