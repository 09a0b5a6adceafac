// The pictures: every one drawn at its size and not blank, the looks of one thing told
// apart at a glance, content inside what a 50-wide strip shows, text and scale marks
// readable on their faces, round hit tests, the icon numbers, and the contact sheet.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include <QImageReader>
#include <QPainter>
#include <QtTest>

#include "ui/artwork/artwork.h"
#include "ui/artwork/command_icon_image.h"
#include "ui/artwork/contact_sheet.h"

using namespace j4::ui::artwork;

// Lets Picture be a QTest data column and be fetched with QFETCH; the _data slots below need it.
Q_DECLARE_METATYPE(j4::ui::artwork::Picture)

namespace {

// Pixels where some channel differs by at least this much are visibly different.
constexpr int VISIBLE_STEP = 24;

// Counts pixels whose largest channel difference, alpha included, is at least VISIBLE_STEP; for
// example 0xFF102030 against 0xFF102048 differs by 0x18 = 24 in blue and counts. It walks `a`'s
// size, so callers only pass two pictures of one size.
int visiblyDifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int step =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (step >= VISIBLE_STEP) ++count;
        }
    return count;
}

// The picture as it looks on an opaque background of `colour`.
QImage over(const QImage& picture, QRgb colour) {
    // The opaque fill followed by a source-over draw blends translucent edges with `colour`, as
    // they would look on screen.
    QImage shown(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(colour);
    QPainter(&shown).drawImage(0, 0, picture);
    return shown;
}

// Relative luminance: each 8-bit channel is linearised (small values divided by 12.92, the rest
// raised to 2.4) and weighted, green most; black gives 0 and white 1.
double luminance(QRgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// The ratio runs from 1 for equal colours to 21 for black on white, (1 + 0.05) / (0 + 0.05).
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Dereferences pictureInfo unchecked, so it is only called with known pictures, for failure
// messages.
QString nameOf(Picture id) {
    const std::string_view name = pictureInfo(id)->name;
    return QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

}  // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    // One Artwork serves every test; initTestCase runs once before the first test slot.
    void initTestCase() { art_ = std::make_unique<Artwork>(); }

    // One row per known picture, named after it, so a failure names the picture.
    void everyPictureIsDrawnAtItsSize_data() {
        QTest::addColumn<Picture>("id");
        for (const PictureInfo& info : allPictures()) QTest::newRow(info.name.data()) << info.id;
    }
    void everyPictureIsDrawnAtItsSize() {
        QFETCH(Picture, id);
        const PictureInfo& info = *pictureInfo(id);
        const QImage& image = art_->image(id);
        QCOMPARE(image.size(), info.size);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // Not blank: a good part of it is painted, and in more than one colour.
        int painted = 0;
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    ++painted;
                    colours.insert(image.pixel(x, y));
                }
        const int area = info.size.width() * info.size.height();
        // At least a tenth of the area must be painted: a 16 x 16 icon needs 26 pixels, since 26 *
        // 10 = 260 >= 256; and at least three distinct ARGB values rule out a flat shape.
        QVERIFY2(painted * 10 >= area,
                 qPrintable(QStringLiteral("%1 of %2").arg(painted).arg(area)));
        QVERIFY(colours.size() >= 3);
    }

    // Every picture differs visibly from every other of its size: the looks of one
    // control (normal, hover, pressed, latched, focused) as much as two icons.
    void picturesOfOneSizeDifferVisibly() {
        // Each unordered pair is compared once, j starting after i, and pairs of different sizes
        // are skipped because visiblyDifferentPixels needs equal sizes.
        const auto pictures = allPictures();
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j) {
                if (pictures[i].size != pictures[j].size) continue;
                const int differing = visiblyDifferentPixels(art_->image(pictures[i].id),
                                                             art_->image(pictures[j].id));
                // Six visibly different pixels is the least that counts as telling two looks
                // apart.
                QVERIFY2(differing >= 6,
                         qPrintable(QStringLiteral("%1 and %2 differ in %3 pixels")
                                        .arg(nameOf(pictures[i].id), nameOf(pictures[j].id))
                                        .arg(differing)));
            }
    }

    // A submaster strip and an XY column are 50 wide and show the 64-wide pictures
    // centred: columns 0..6 and 57..63 are cut off.
    void wideRowPicturesKeepInsideAStrip() {
        // (64 - 50) / 2 = 7 columns fall outside on each side, hence 0..6 and 57..63; every pixel
        // there must be fully see-through. Only 64-wide pictures are checked.
        for (const PictureInfo& info : allPictures()) {
            if (info.size.width() != 64) continue;
            const QRect bounds = art_->opaqueBounds(info.id);
            const QImage& image = art_->image(info.id);
            for (int y = 0; y < image.height(); ++y)
                for (int x : {0, 1, 2, 3, 4, 5, 6, 57, 58, 59, 60, 61, 62, 63})
                    QVERIFY2(qAlpha(image.pixel(x, y)) == 0,
                             qPrintable(
                                 QStringLiteral("%1 at %2,%3").arg(nameOf(info.id)).arg(x).arg(y)));
            // A non-empty opaque area keeps a blank picture from passing the column check.
            QVERIFY(!bounds.isEmpty());
        }
    }

    // The Cue number is drawn on the bump in black, in white while latched.
    void bumpNumberReadsOnEveryLook_data() {
        // Each bump look is paired with the colour its number is drawn in; only the latched toggle
        // uses white.
        QTest::addColumn<Picture>("id");
        QTest::addColumn<QRgb>("text");
        const QRgb black = 0xFF000000, white = 0xFFFFFFFF;
        QTest::newRow("momentary idle") << Picture::BumpMomentaryIdle << black;
        QTest::newRow("momentary hover") << Picture::BumpMomentaryHover << black;
        QTest::newRow("momentary pressed") << Picture::BumpMomentaryPressed << black;
        QTest::newRow("toggle idle") << Picture::BumpToggleIdle << black;
        QTest::newRow("toggle hover") << Picture::BumpToggleHover << black;
        QTest::newRow("toggle pressed") << Picture::BumpTogglePressed << black;
        QTest::newRow("toggle latched") << Picture::BumpToggleLatched << white;
    }
    void bumpNumberReadsOnEveryLook() {
        QFETCH(Picture, id);
        QFETCH(QRgb, text);
        // Composited over the strip's background because that is how the digits are read; each
        // sample point must reach a contrast of at least 4.5 against the text colour.
        const QImage shown = over(art_->image(id), BACKGROUND_COLOUR);
        // Where the digits go: the middle of the face.
        for (QPoint at : {QPoint(32, 16), QPoint(20, 12), QPoint(44, 20)})
            QVERIFY2(contrast(shown.pixel(at), text) >= 4.5,
                     qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                    .arg(nameOf(id))
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(contrast(shown.pixel(at), text))));
    }

    // The track's scale marks stand out from the strip's background in both looks.
    void trackScaleReadsOnItsBackground_data() {
        // Each track look is paired with the strip fill it is shown on.
        QTest::addColumn<Picture>("id");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("normal") << Picture::FaderTrackNormal << BACKGROUND_COLOUR;
        QTest::newRow("focused") << Picture::FaderTrackFocused << FOCUSED_COLOUR;
    }
    void trackScaleReadsOnItsBackground() {
        QFETCH(Picture, id);
        QFETCH(QRgb, background);
        // Marks are sampled at rows 14, 64 and 114 and columns 18 and 45, and need a contrast of
        // at least 3 against the fill.
        const QImage shown = over(art_->image(id), background);
        // The 0, 50 and 100 % marks, left and right of the slot.
        for (int y : {14, 64, 114})
            for (int x : {18, 45})
                QVERIFY2(contrast(shown.pixel(x, y), background) >= 3.0,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    // A round button is hit inside its bezel and missed in its corners, at its own
    // size and scaled; nothing outside the placement or of an unknown picture hits.
    void roundButtonHitsItsDiscOnly_data() {
        // With `own` at 100,50 and 27 wide, 113,63 is 13 pixels in both ways, its centre; 102,63
        // is two in from the left on the centre row; 101,51 is one in from the corner; 99,63 is
        // one left of the placement. `doubled` is 54 wide, so 127,77 is its centre and 103,53
        // three in from its corner.
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        const QRect own(100, 50, 27, 27), doubled(100, 50, 54, 54);
        QTest::newRow("centre") << own << QPoint(113, 63) << true;
        QTest::newRow("near the rim") << own << QPoint(102, 63) << true;
        QTest::newRow("top-left corner") << own << QPoint(101, 51) << false;
        QTest::newRow("bottom-right corner") << own << QPoint(126, 76) << false;
        QTest::newRow("outside") << own << QPoint(99, 63) << false;
        QTest::newRow("scaled centre") << doubled << QPoint(127, 77) << true;
        QTest::newRow("scaled corner") << doubled << QPoint(103, 53) << false;
        QTest::newRow("empty placement") << QRect() << QPoint(0, 0) << false;
    }
    void roundButtonHitsItsDiscOnly() {
        QFETCH(QRect, placed);
        QFETCH(QPoint, point);
        QFETCH(bool, hit);
        // All five radio looks must share the same hit shape, so each row is checked against every
        // one.
        for (Picture id : {Picture::RadioIdle, Picture::RadioHover, Picture::RadioPressed,
                           Picture::RadioLit, Picture::RadioLitHover})
            QCOMPARE(art_->hits(id, placed, point), hit);
        // At least 25 of the 27 rows and columns are opaque, so the disc nearly fills its picture.
        const QRect bounds = art_->opaqueBounds(Picture::RadioLit);
        QVERIFY(bounds.width() >= 25 && bounds.height() >= 25);
    }

    // PICTURE_COUNT + 7 lies past every known picture; every lookup must return null, empty or
    // false rather than fail.
    void unknownPictureIsHarmless() {
        const auto unknown = static_cast<Picture>(PICTURE_COUNT + 7);
        QVERIFY(pictureInfo(unknown) == nullptr);
        QVERIFY(art_->image(unknown).isNull());
        QVERIFY(!art_->opaqueAt(unknown, QPoint(1, 1)));
        QVERIFY(!art_->hits(unknown, QRect(0, 0, 16, 16), QPoint(8, 8)));
        QVERIFY(art_->opaqueBounds(unknown).isEmpty());
        // Points off the picture, a negative column or row 27 of a 27-high picture, are never
        // opaque.
        QVERIFY(!art_->opaqueAt(Picture::RadioLit, QPoint(-1, 5)));
        QVERIFY(!art_->opaqueAt(Picture::RadioLit, QPoint(5, 27)));
    }

    // Each command number is paired with the icon it must map to; rows are named by the number.
    void commandIconsByNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<Picture>("icon");
        const std::pair<int, Picture> table[] = {
            {852, Picture::IconNew},
            {851, Picture::IconOpen},
            {850, Picture::IconSave},
            {855, Picture::IconEventList},
            {854, Picture::IconDeviceManager},
            {853, Picture::IconCueList},
            {860, Picture::IconCueEditor},
            {859, Picture::IconTemplateEditor},
            {100, Picture::IconMain},
            {818, Picture::IconPlay},
            {820, Picture::IconStop},
            {816, Picture::IconRecord},
            {432, Picture::IconInternal},
            {430, Picture::IconTimecode},
            {431, Picture::IconStep},
            {817, Picture::IconSetNextMarker},
            {819, Picture::IconSetCurrentMarker},
            {579, Picture::IconNewTemplate},
            {580, Picture::IconNewFolder},
            {889, Picture::IconPerformancePanel},
        };
        for (const auto& [number, icon] : table)
            QTest::newRow(qPrintable(QString::number(number))) << number << icon;
    }
    // Four checks per number: the lookup, a 16 x 16 image, the standalone image matching the
    // cached one, and the number being listed by commandIconNumbers.
    void commandIconsByNumber() {
        QFETCH(int, number);
        QFETCH(Picture, icon);
        QVERIFY(commandIcon(number) == icon);
        QCOMPARE(art_->image(icon).size(), QSize(16, 16));
        QCOMPARE(commandIconImage(icon), art_->image(icon));
        QVERIFY(std::find(commandIconNumbers().begin(), commandIconNumbers().end(), number) !=
                commandIconNumbers().end());
    }

    // The Event List's selectors: each look and frame of a button in its own family, frame
    // numbers wrapping round, the indicator's frame counts, unknown values harmless.
    void eventListSelectorsPickTheirFamily() {
        // `seen` is shared by every button and then by the timecode frames, so any picture used by
        // two looks, frames or buttons fails its insert.
        const std::pair<TransportButton, Family> buttons[] = {
            {TransportButton::Play, Family::TransportPlay},
            {TransportButton::Stop, Family::TransportStop},
            {TransportButton::Record, Family::TransportRecord}};
        std::set<Picture> seen;
        for (const auto& [button, family] : buttons) {
            for (TransportLook look : {TransportLook::Normal, TransportLook::Hover,
                                       TransportLook::Pressed, TransportLook::Disabled}) {
                QCOMPARE(pictureInfo(transportButton(button, look))->family, family);
                QVERIFY(seen.insert(transportButton(button, look)).second);
            }
            const int frames = transportActiveFrames(button);
            for (int f = 0; f < frames; ++f) {
                QCOMPARE(pictureInfo(transportActiveFrame(button, f))->family, family);
                QVERIFY(seen.insert(transportActiveFrame(button, f)).second);
            }
            // Frame numbers wrap round both ways: with Play's 15 frames, frame 15 is frame 0 and
            // frame -1 is frame 14.
            QVERIFY(transportActiveFrame(button, frames) == transportActiveFrame(button, 0));
            QVERIFY(transportActiveFrame(button, -1) == transportActiveFrame(button, frames - 1));
        }
        QCOMPARE(transportActiveFrames(TransportButton::Play), 15);
        QCOMPARE(transportActiveFrames(TransportButton::Stop), 1);
        QCOMPARE(transportActiveFrames(TransportButton::Record), 14);

        // Each timecode status with the family and frame count it must have.
        const std::tuple<int, Family, int> statuses[] = {{0, Family::TimecodeNone, 11},
                                                         {1, Family::TimecodeReceiving, 7},
                                                         {2, Family::TimecodeLost, 4}};
        for (const auto& [status, family, frames] : statuses) {
            QCOMPARE(timecodeFrames(status), frames);
            for (int f = 0; f < frames; ++f) {
                QCOMPARE(pictureInfo(timecodeFrame(status, f))->family, family);
                QVERIFY(seen.insert(timecodeFrame(status, f)).second);
            }
            QVERIFY(timecodeFrame(status, frames) == timecodeFrame(status, 0));
        }
        // An unknown status, here 7, falls back to status 0's frames.
        QVERIFY(timecodeFrame(7, 3) == timecodeFrame(0, 3));
        QVERIFY(clockModeIcon(0) == Picture::ClockModeInternal);
        QVERIFY(clockModeIcon(1) == Picture::ClockModeTimecode);
        QVERIFY(clockModeIcon(2) == Picture::ClockModeStep);
        // A negative clock mode falls back to the internal clock's icon.
        QVERIFY(clockModeIcon(-4) == Picture::ClockModeInternal);
        QCOMPARE(art_->image(Picture::ClockModeStep).size(), QSize(24, 24));
        QCOMPARE(art_->image(Picture::TransportRecordFrame13).size(), QSize(32, 32));
    }

    void numbersWithoutIconHaveNone() {
        // Numbers around and between the listed ones must map to no icon.
        for (int number : {0, -1, 101, 815, 40020, 40123, 321})
            QVERIFY2(!commandIcon(number), qPrintable(QString::number(number)));
        // Twenty numbers, as many as the table in commandIconsByNumber_data, so no number is
        // listed without being tested there.
        QCOMPARE(commandIconNumbers().size(), size_t{20});
        // The set drops duplicates, so a size of 3 proves the three states give three different
        // pictures.
        const std::set<Picture> disable{disableIcon(DisableIconState::Disabled),
                                        disableIcon(DisableIconState::EnabledSelected),
                                        disableIcon(DisableIconState::Enabled)};
        QCOMPARE(disable.size(), size_t{3});
        // The background is not a command icon, so its standalone image is null.
        QVERIFY(commandIconImage(Picture::Background).isNull());
        for (Picture id : disable) QCOMPARE(pictureInfo(id)->family, Family::DisableIcon);
        // The Device Manager's icons come drawn alone too, the same as in the cache.
        for (Picture id : {Picture::DeviceTreeFolder, Picture::DeviceTreeTemplate,
                           Picture::UniverseServed, Picture::UniverseNotServed})
            QCOMPARE(commandIconImage(id), art_->image(id));
    }

    // The selectors the widgets use land on the right family and on distinct looks.
    void selectorsPickTheirFamily() {
        // Each case pairs a family with a selector; the lambdas give every selector the same
        // single Look parameter.
        const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
        struct Case {
            Family family;
            std::function<Picture(Look)> pick;
        } cases[] = {
            {Family::FaderArrowUp, [](Look l) { return faderArrow(true, l); }},
            {Family::FaderArrowDown, [](Look l) { return faderArrow(false, l); }},
            {Family::FaderKnob, [](Look l) { return faderKnob(l); }},
            {Family::XYArrowUp, [](Look l) { return xyArrow(true, l); }},
            {Family::XYArrowDown, [](Look l) { return xyArrow(false, l); }},
            {Family::XYKnobX, [](Look l) { return xyKnob(Axis::X, l); }},
            {Family::XYKnobY, [](Look l) { return xyKnob(Axis::Y, l); }},
            {Family::XYBand, [](Look l) { return xyBand(l); }},
        };
        for (const Case& c : cases) {
            std::set<Picture> seen;
            for (Look look : looks) {
                const Picture id = c.pick(look);
                QCOMPARE(pictureInfo(id)->family, c.family);
                seen.insert(id);
            }
            // Three looks must give three distinct pictures.
            QCOMPARE(seen.size(), size_t{3});
        }
        QCOMPARE(pictureInfo(faderTrack(true))->family, Family::FaderTrack);
        QVERIFY(faderTrack(true) != faderTrack(false));
        const BumpLook bumps[] = {BumpLook::Idle, BumpLook::Hover, BumpLook::Pressed,
                                  BumpLook::Latched};
        std::set<Picture> momentary, toggling;
        for (BumpLook look : bumps) {
            momentary.insert(bumpButton(true, look));
            toggling.insert(bumpButton(false, look));
        }
        // A momentary bump asked for Latched gives the picture of one of its other looks, so only
        // three remain.
        QCOMPARE(momentary.size(), size_t{3});  // no latched look of its own
        QCOMPARE(toggling.size(), size_t{4});
        QCOMPARE(bumpButton(false, BumpLook::Latched), Picture::BumpToggleLatched);
        // Lit and unlit hover have their own pictures, while a lit pressed button shows the plain
        // pressed one.
        QCOMPARE(radioButton(Look::Pressed, true), Picture::RadioPressed);
        QCOMPARE(radioButton(Look::Hover, true), Picture::RadioLitHover);
        QCOMPARE(radioButton(Look::Normal, true), Picture::RadioLit);
        QCOMPARE(radioButton(Look::Hover, false), Picture::RadioHover);
    }

    void sliderCursorPointsAtItsShape() {
        // The hot spot must lie inside the 32 x 32 image and on an opaque pixel of it, so the
        // pointer's position is on the visible shape.
        const CursorPicture cursor = art_->sliderCursor();
        QCOMPARE(cursor.image.size(), QSize(32, 32));
        QVERIFY(cursor.image.valid(cursor.hotSpot));
        QVERIFY(art_->opaqueAt(Picture::SliderCursor, cursor.hotSpot));
    }

    void writesTheContactSheet() {
        // The sheet must exceed the background, the largest picture shown, in both dimensions; it
        // is then saved to the build-defined path and read back to check the written size.
        const QImage sheet = renderContactSheet(*art_);
        QVERIFY(!sheet.isNull());
        const QSize background = pictureInfo(Picture::Background)->size;
        QVERIFY(sheet.width() > background.width() && sheet.height() > background.height());
        QVERIFY(sheet.save(QStringLiteral(J4_ARTWORK_SHEET_PATH), "PNG"));
        QCOMPARE(QImageReader(QStringLiteral(J4_ARTWORK_SHEET_PATH)).size(), sheet.size());
    }

  private:
    // Created once in initTestCase and kept for the whole run.
    std::unique_ptr<Artwork> art_;
};

// Generates main with an application object; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
