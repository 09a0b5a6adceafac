// The one Qt application of the Sequences and chaser panel tests.

#include "ui/framework/tests/test_application.h"

namespace {
const auto* const environment = j4::ui::testing::addApplicationEnvironment();
}  // namespace
