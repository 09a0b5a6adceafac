// The panel's window on the skins the suite ships: a show's worth of state drawn on
// each (the PNGs the README shows), and switching to the second skin and back draws
// exactly what was there before.

#include <gtest/gtest.h>

#include <QDir>

#include "panel/engine/panel_engine.h"
#include "panel/face/panel_window.h"
#include "panel/face/tests/recording_services.h"
#include "panel/skin/skin_reader.h"
#include "panel/tests/recording_port.h"
#include "ui/framework/tests/test_application.h"

namespace j4::panel::app {
namespace {

const auto* const app = ui::testing::addApplicationEnvironment();

std::unique_ptr<skin::Skin> shippedSkin(const char* file) {
    skin::LoadedSkin loaded = skin::loadSkin(std::string(J4_SKIN_DIR) + "/" + file);
    EXPECT_TRUE(loaded.skin != nullptr) << file << ": " << loaded.error;
    return std::move(loaded.skin);
}

// A panel in the middle of a show: named Sequences on two pages, chaser 1 running
// forward through twelve Cues with a fade, chaser 3 on bally, a submaster on,
// crossfader 1 in use, the random recall on row 2.
struct ShowRig {
    panel::testing::RecordingPort port;
    uint32_t nowMs = 1000;
    PanelEngine engine{port, [this] { return nowMs; }, 7};
    face::testing::RecordingServices services;

    ShowRig() {
        auto a = engine.lock();
        const char* names[] = {"Intro wash", "Verse warm", "Chorus hit", "Strobe run",
                               "Blue chase", "Ballad", "Blackout", "Audience"};
        for (int c = 0; c < 8; ++c) {
            Sequence& s = *a.sequences().at(0, 0, c);
            s.used = true;
            s.name = names[c];
            s.cues = {c + 1, c + 2, c + 3};
            s.saved.cues = true;
        }
        Sequence& song = *a.sequences().at(0, 2, 5);
        song.used = true;
        song.cues = {21, 22, 23, 24};
        song.saved.cues = true;
        Chaser& one = a.chaser(0);
        one.setCues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        one.setSpeed(25);
        one.toggleFade();
        one.setMode(ChaserMode::Forward);
        one.setLevel(6554);
        Chaser& three = a.chaser(2);
        three.setCues({30, 31, 32});
        three.setMode(ChaserMode::Bally);
        a.submasters().setCue(0, 11);
        a.submasters().setCue(1, 22);
        a.submasters().setLevel(1, 8192);
        a.crossfader(0).toggleActive();
        a.crossfader(0).set(3277);
        a.randomRecall().setRow(1);
        a.grandmaster().set(7373);
    }
    void run(face::PanelWindow& window, int ticks) {
        for (int t = 0; t < ticks; ++t) {
            engine.tick();
            nowMs += 20;
            if (t % 3 == 2) window.refreshTick();
        }
    }
};

TEST(ShippedSkinsTest, APanelInMidShowOnEachSkin) {
    QDir().mkpath(QStringLiteral("pictures"));
    for (const char* file : {"Graphite.qsk", "Daylight.qsk"}) {
        const auto skin = shippedSkin(file);
        ASSERT_TRUE(skin);
        ShowRig rig;
        face::PanelWindow window(rig.engine, rig.services, *skin, {.startTimers = false});
        EXPECT_EQ(window.size(), skin->windowSize());
        rig.run(window, 40);
        const QString name = QStringLiteral("pictures/panel_%1.png")
                                 .arg(QString::fromLatin1(file).section('.', 0, 0).toLower());
        EXPECT_TRUE(window.surface().save(name)) << file;
    }
}

TEST(ShippedSkinsTest, SwitchingToTheSecondSkinAndBackRedrawsEverything) {
    const auto graphite = shippedSkin("Graphite.qsk");
    const auto daylight = shippedSkin("Daylight.qsk");
    ASSERT_TRUE(graphite && daylight);
    ShowRig rig;
    face::PanelWindow window(rig.engine, rig.services, *graphite, {.startTimers = false});
    rig.run(window, 10);
    window.refreshTick();  // shows where the engine is now (a fade moves the cue strip)
    const QImage before = window.surface().copy();

    window.setSkin(*daylight);
    EXPECT_EQ(window.size(), daylight->windowSize());
    EXPECT_NE(window.surface(), before);
    window.setSkin(*graphite);
    const QImage after = window.surface();
    QRect differs;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) differs |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differs.isEmpty()) << "pixels differ in " << differs.x() << "," << differs.y()
                                   << " " << differs.width() << "x" << differs.height();
}

}  // namespace
}  // namespace j4::panel::app
