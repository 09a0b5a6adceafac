#pragma once
// The Qt application a windows test needs, with the argument list Qt keeps a reference
// to living as long as it does. Let it go before the program exits, so the toolkit frees
// its caches while it still can: a function-local static application would be destroyed
// after the toolkit's own globals and crash there.
//
// Two ways to have one, never both in one program (Qt allows one application at a
// time):
// - a `TestApplication` made per test or per test suite;
// - `ApplicationEnvironment`, one application for the whole test program, made before
//   the first test and destroyed after the last. Register it once, at namespace scope
//   in one file of the program:
//       const auto* const app = testing::addApplicationEnvironment();
//   or derive from it to keep more objects that need the application alive as long
//   (`addApplicationEnvironment<Derived>()`).

#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

namespace j4::ui::testing {

struct TestApplication {
    int argc = 1;
    char name[8] = "j4-test";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

class ApplicationEnvironment : public ::testing::Environment {
  public:
    // A derived environment makes its own objects after calling this and frees them
    // before calling TearDown.
    void SetUp() override { app_.emplace(); }
    void TearDown() override { app_.reset(); }

  private:
    std::optional<TestApplication> app_;
};

// Registers one `Environment` (ApplicationEnvironment or a type derived from it);
// GoogleTest owns it and runs it around all the tests of the program.
template <class Environment = ApplicationEnvironment>
Environment* addApplicationEnvironment() {
    auto* environment = new Environment;
    ::testing::AddGlobalTestEnvironment(environment);
    return environment;
}

}  // namespace j4::ui::testing
