#pragma once
// A sender context on a fake network and a hand-stepped clock: what a test hands to
// the senders it runs, and what it plays the peers and moves the time with.

#include "links/sender/sender_context.h"
#include "links/sender/testing/fake_network.h"
#include "links/sender/testing/manual_clock.h"

namespace j4::links::testing {

struct FakeContext {
    FakeNetwork network;
    ManualClock clock;
    SenderContext context{network, clock};
};

}  // namespace j4::links::testing
