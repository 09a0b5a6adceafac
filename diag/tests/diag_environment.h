#pragma once
// What the diagnostic program's tests share: one Qt application for the program, the
// built driver library running its simulated interface in slot 0 (paced by hand: a
// frame happens only when a test steps it through the control socket), in private
// settings and runtime folders.

#include <string>
#include <vector>

#include "diag/diag_driver.h"

namespace j4::diag::testing {

// A command to the simulated interface of `slot`; its reply ("ok ...", "error: ...").
std::string simulate(const std::string& command, int slot = 0);
// The levels going out on local universe 1-4 of slot 0 (empty when none).
std::vector<int> transmitted(int universe);

// Polls `done` while the user-interface thread handles its events (the frame signal
// arrives that way); false when it never held.
template <typename F>
bool eventuallyWithEvents(F done);

}  // namespace j4::diag::testing

#include <QCoreApplication>

#include "testing/eventually.h"

template <typename F>
bool j4::diag::testing::eventuallyWithEvents(F done) {
    return j4::testing::eventually([&] {
        QCoreApplication::processEvents();
        return done();
    });
}
