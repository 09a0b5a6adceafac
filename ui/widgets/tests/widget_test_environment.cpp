// One QApplication and one Artwork for the whole test program, made before the first test
// and destroyed after the last (the shared windows-test application environment).

#include <memory>

#include "ui/framework/tests/test_application.h"
#include "ui/widgets/tests/widget_test_support.h"

namespace j4::ui::widgets::testing {
namespace {

class WidgetEnvironment final : public ui::testing::ApplicationEnvironment {
  public:
    void SetUp() override {
        ApplicationEnvironment::SetUp();
        art_ = std::make_unique<artwork::Artwork>();
    }
    void TearDown() override {
        art_.reset();
        ApplicationEnvironment::TearDown();
    }
    const artwork::Artwork& art() const { return *art_; }

  private:
    std::unique_ptr<artwork::Artwork> art_;
};

WidgetEnvironment* const environment = ui::testing::addApplicationEnvironment<WidgetEnvironment>();

}  // namespace

const artwork::Artwork& artwork() {
    return environment->art();
}

}  // namespace j4::ui::widgets::testing
