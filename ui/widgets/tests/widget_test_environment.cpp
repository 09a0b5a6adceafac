// One QApplication and one Artwork for the whole test program, made before the first test
// and destroyed after the last. A function-local static application would be destroyed
// at exit, after the toolkit's own globals, and crash there.

#include <gtest/gtest.h>

#include <memory>

#include "ui/widgets/tests/widget_test_support.h"

namespace j4::ui::widgets::testing {
namespace {

class WidgetEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        art_ = std::make_unique<artwork::Artwork>();
    }
    void TearDown() override {
        art_.reset();
        app_.reset();
    }
    const artwork::Artwork& art() const { return *art_; }

  private:
    int argc_ = 1;
    char name_[17] = "ui_widgets_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<artwork::Artwork> art_;
};

WidgetEnvironment* const environment =
    static_cast<WidgetEnvironment*>(::testing::AddGlobalTestEnvironment(new WidgetEnvironment));

}  // namespace

const artwork::Artwork& artwork() {
    return environment->art();
}

}  // namespace j4::ui::widgets::testing
