// The OLA output against a fake olad and a hand-stepped clock: what goes to which OLA
// universe, an olad that is missing, hangs, goes away and comes back (one report an
// outage, pauses that double), a slow olad, and stops at any moment.
#include "links/ola/ola_sender.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "links/ola/testing/fake_ola.h"
#include "links/sender/testing/fake_context.h"
#include "links/sender/testing/fake_network.h"
#include "testing/eventually.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

using testing::FakeContext;
using testing::FakeOlad;

// Sixteen 512-byte universes whose bytes differ by offset, by universe (i >> 9) and by seed; e.g.
// seed 4, byte 512: 6656 + 1 + 4 = 6661, which is 5 mod 256.
std::vector<uint8_t> testFrame(uint8_t seed) {
    std::vector<uint8_t> f(8192);
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 13 + (i >> 9) + seed);
    return f;
}

// The exact line FakeOlad logs; k is the zero-based console universe, so the slice starts at k *
// 512 and is n bytes long.
std::string sendLine(uint32_t universe, const std::vector<uint8_t>& frame, int k, int n) {
    return "send " + std::to_string(universe) + " " +
           testing::hex(std::span(frame.data() + k * 512, static_cast<size_t>(n)));
}

// Console universe 1 only, 32 bytes: short logs.
void patchOne(OlaSender& out) {
    // Length 0 leaves universes 2 to 16 unsent; universe 1 keeps its default length.
    for (int u = 2; u <= 16; ++u) out.setSendLength(u, 0);
}

// Declared in this order so the context and the fake olad exist before the sender that uses them
// and outlive it.
struct Running {
    FakeContext fake;
    FakeOlad olad;
    OlaSender out{olad, fake.context};
};

bool inState(const OlaSender& out, OlaState state) {
    return j4::testing::eventually([&] { return out.status().state == state; });
}

TEST(OlaOutput, SendsEachPatchedUniverseToItsOlaUniverse) {
    J4_REQUIRE_PRIVATE_NETWORK();  // the loopback interface must exist to be chosen
    Running r;
    OlaSettings settings;
    // Console universe 1 goes to OLA universe 5, universe 2 is left out, and universe 3 goes to
    // OLA universe 0.
    settings.universes[0] = 5;
    settings.universes[1] = NOT_SENT;
    settings.universes[2] = 0;
    r.out.setSendLength(1, 40);  // 64 bytes
    r.out.setSendLength(3, 512);
    for (int u = 4; u <= 16; ++u) r.out.setSendLength(u, 0);
    ASSERT_EQ(r.out.start(NetworkSettings{}, settings), 0) << r.out.startError();
    ASSERT_TRUE(inState(r.out, OlaState::Sending));
    const auto frame = testFrame(4);
    r.out.sendFrame(1, 8192, frame.data());
    ASSERT_TRUE(j4::testing::eventually([&] { return r.out.status().framesSent == 1; }));
    // Only two sends appear: console universe 2 is NOT_SENT and 4 to 16 have length 0.
    EXPECT_EQ(r.olad.log(),
              (std::vector<std::string>{"connect 127.0.0.1:9010", "connected",
                                        sendLine(5, frame, 0, 64), sendLine(0, frame, 2, 512)}));
    EXPECT_FALSE(r.out.takeNews()) << "a first connection is no news";
    r.out.stop();
    EXPECT_EQ(r.olad.log().back(), "close");
}

TEST(OlaOutput, MissingOladIsReportedOnceAndTriedAgainAfterPausesThatDouble) {
    J4_REQUIRE_PRIVATE_NETWORK();
    Running r;
    patchOne(r.out);
    // Five refusals, then the fake accepts every attempt.
    r.olad.scriptAttempts({ECONNREFUSED, ECONNREFUSED, ECONNREFUSED, ECONNREFUSED, ECONNREFUSED});
    ASSERT_EQ(r.out.start(NetworkSettings{}, OlaSettings{}), 0);
    // Pauses of 0.5, 1, 2, 4 s, then the longest (8 s) on: each from the failed attempt.
    int64_t now = 0;
    // Each wait is for the absolute wake time: refused at 0, the sender sleeps until 500; refused
    // at 500, it sleeps until 1500, and so on up to 15500.
    for (int64_t pause : {500, 1000, 2000, 4000, 8000}) {
        SCOPED_TRACE(pause);
        ASSERT_TRUE(r.fake.clock.waitForSleeper(now + pause));
        EXPECT_EQ(r.out.status().state, OlaState::Waiting);
        r.fake.clock.advance(pause);
        now += pause;
    }
    // The sixth attempt is taken.
    ASSERT_TRUE(inState(r.out, OlaState::Sending));
    OlaStatus s = r.out.status();
    // Five refusals still count as one outage.
    EXPECT_EQ(s.outages, 1u);
    EXPECT_EQ(s.connections, 1u);
    EXPECT_EQ(s.lastError, ECONNREFUSED);
    // Two reports follow: the outage, then the recovery, and nothing after them.
    const auto news = r.out.takeNews();
    ASSERT_TRUE(news);
    EXPECT_NE(news->find("cannot reach olad at 127.0.0.1:9010"), std::string::npos) << *news;
    const auto again = r.out.takeNews();
    ASSERT_TRUE(again);
    EXPECT_NE(again->find("again"), std::string::npos) << *again;
    EXPECT_FALSE(r.out.takeNews());
}

TEST(OlaOutput, OladGoingAwayIsOneOutageAndTheNextSessionGetsTheNewestFrame) {
    J4_REQUIRE_PRIVATE_NETWORK();
    Running r;
    patchOne(r.out);
    ASSERT_EQ(r.out.start(NetworkSettings{}, OlaSettings{}), 0);
    ASSERT_TRUE(inState(r.out, OlaState::Sending));
    const auto first = testFrame(1), second = testFrame(2);
    r.out.sendFrame(1, 8192, first.data());
    ASSERT_TRUE(r.olad.waitForLine(sendLine(1, first, 0, 32)));
    EXPECT_FALSE(r.out.takeNews());

    // The first reconnect is refused, so the second session needs two pauses: 500, then 1000 more
    // (wake at 1500).
    r.olad.scriptAttempts({ECONNREFUSED});
    r.olad.goAway();
    // Back-off starts again from the first pause after a session.
    ASSERT_TRUE(r.fake.clock.waitForSleeper(500));
    // Handed over while the sender waits; the next session must send this newest frame.
    r.out.sendFrame(1, 8192, second.data());
    r.fake.clock.advance(500);
    ASSERT_TRUE(r.fake.clock.waitForSleeper(1500));
    // The search starts after the lines already logged, so the first frame's line cannot match.
    const size_t before = r.olad.log().size();
    r.fake.clock.advance(1000);
    ASSERT_TRUE(r.olad.waitForLine(sendLine(1, second, 0, 32), before));
    const OlaStatus s = r.out.status();
    EXPECT_EQ(s.outages, 1u);
    EXPECT_EQ(s.connections, 2u);
    // One report for the outage and one for the recovery.
    ASSERT_TRUE(r.out.takeNews());
    ASSERT_TRUE(r.out.takeNews());
    EXPECT_FALSE(r.out.takeNews());
}

TEST(OlaOutput, AnAttemptThatHangsEndsAtTheConnectTimeOut) {
    J4_REQUIRE_PRIVATE_NETWORK();
    Running r;
    patchOne(r.out);
    r.olad.scriptAttempts({FakeOlad::HANG});
    ASSERT_EQ(r.out.start(NetworkSettings{}, OlaSettings{}), 0);
    // The hung attempt's time-out sleeper, at 2000, while the state is still Connecting.
    ASSERT_TRUE(r.fake.clock.waitForSleeper(2000));
    EXPECT_EQ(r.out.status().state, OlaState::Connecting);
    r.fake.clock.advance(2000);
    // After the time-out, the first pause of 500 runs from 2000; once it passes, the next attempt
    // is accepted.
    ASSERT_TRUE(r.fake.clock.waitForSleeper(2500));
    EXPECT_EQ(r.out.status().lastError, ETIMEDOUT);
    r.fake.clock.advance(500);
    EXPECT_TRUE(inState(r.out, OlaState::Sending));
}

TEST(OlaOutput, StopEndsEveryStateAtOnce) {
    J4_REQUIRE_PRIVATE_NETWORK();
    // Covers the three waiting states: Connecting (hang), Waiting (refused) and Sending
    // (accepted).
    for (int attempt : {FakeOlad::HANG, ECONNREFUSED, 0}) {
        SCOPED_TRACE(attempt);
        Running r;
        r.olad.scriptAttempts({attempt});
        ASSERT_EQ(r.out.start(NetworkSettings{}, OlaSettings{}), 0);
        if (attempt == 0)
            ASSERT_TRUE(inState(r.out, OlaState::Sending));
        else
            ASSERT_TRUE(r.fake.clock.waitForSleepers(1));
        r.out.stop();  // no time passes: only the stop event ends the wait
        EXPECT_EQ(r.out.status().state, OlaState::Stopped);
        EXPECT_EQ(r.olad.log().back(), "close");
    }
}

TEST(OlaOutput, ASlowOladLosesWholeFramesNeverHalfOnes) {
    J4_REQUIRE_PRIVATE_NETWORK();
    Running r;
    // Universes 1 and 2 keep their default length: two sends per frame.
    for (int u = 3; u <= 16; ++u) r.out.setSendLength(u, 0);
    ASSERT_EQ(r.out.start(NetworkSettings{}, OlaSettings{}), 0);
    ASSERT_TRUE(inState(r.out, OlaState::Sending));
    // With no room, the whole first frame is dropped, and no send line of it is logged.
    r.olad.setRoom(false);
    const auto dropped = testFrame(1), kept = testFrame(2);
    r.out.sendFrame(1, 8192, dropped.data());
    ASSERT_TRUE(j4::testing::eventually([&] { return r.out.status().framesDropped == 1; }));
    r.olad.setRoom(true);
    r.out.sendFrame(1, 8192, kept.data());
    ASSERT_TRUE(j4::testing::eventually([&] { return r.out.status().framesSent == 1; }));
    EXPECT_EQ(r.olad.log(),
              (std::vector<std::string>{"connect 127.0.0.1:9010", "connected",
                                        sendLine(1, kept, 0, 32), sendLine(2, kept, 1, 32)}));
}

TEST(OlaOutput, RefusesRetryPausesThatDoNotGrow) {
    J4_REQUIRE_PRIVATE_NETWORK();
    Running r;
    OlaSettings settings;
    settings.firstRetryMs = 0;
    // A first pause of 0, or one above the longest (8 s by default), is refused with -1; nothing
    // starts and olad sees no attempt.
    EXPECT_EQ(r.out.start(NetworkSettings{}, settings), -1);
    settings.firstRetryMs = 9000;  // above the longest
    EXPECT_EQ(r.out.start(NetworkSettings{}, settings), -1);
    EXPECT_FALSE(r.out.isStarted());
    EXPECT_TRUE(r.olad.log().empty());
}

}  // namespace
}  // namespace j4::links
