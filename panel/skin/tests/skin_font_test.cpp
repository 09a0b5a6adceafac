// Label fonts: the skin's family when installed, the generic sans-serif family
// otherwise, always at the skin's size and with its style bits.

#include "panel/skin/skin_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <optional>

namespace j4::panel::skin {
namespace {

// The font database needs an application; one for the whole test program.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app_.emplace(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[12] = "skin-tests";
    char* argv_[2] = {name_, nullptr};
    std::optional<QGuiApplication> app_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

QString sansSerif() {
    QFont hint;
    hint.setStyleHint(QFont::SansSerif);
    return QFontInfo(QFont(hint.defaultFamily())).family();
}

TEST(SkinFont, FamilySizeAndStyle) {
    struct Case {
        SkinFont skin;
        QString family;  // as the font system resolves it
        bool bold, italic, underline, strikeout;
    };
    const Case cases[] = {
        {{11.5, 0, 0, "DejaVu Serif"}, "DejaVu Serif", false, false, false, false},
        {{9, 0, FONT_BOLD | FONT_STRIKEOUT, "DejaVu Sans Mono"},
         "DejaVu Sans Mono",
         true,
         false,
         false,
         true},
        {{14, 0, FONT_ITALIC | FONT_UNDERLINE, "No Such Family 7"},
         sansSerif(),
         false,
         true,
         true,
         false},
        {{20, 0, 15, ""}, sansSerif(), true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin.family);
        const QFont font = toQFont(c.skin);
        EXPECT_EQ(QFontInfo(font).family(), c.family);
        EXPECT_EQ(font.pointSizeF(), c.skin.points);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeOut(), c.strikeout);
    }
}

}  // namespace
}  // namespace j4::panel::skin
