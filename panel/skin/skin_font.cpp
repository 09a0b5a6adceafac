#include "panel/skin/skin_font.h"

#include <QFontDatabase>
#include <QString>

namespace j4::panel::skin {

QFont toQFont(const SkinFont& skinFont) {
    QFont font;
    const QString family = QString::fromStdString(skinFont.family);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    } else {
        // The family the font system picks for the generic hint, named outright so
        // the lookup does not fall back to the unknown name's nearest match instead.
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(font.defaultFamily());
    }
    font.setPointSizeF(skinFont.points);
    font.setBold((skinFont.style & FONT_BOLD) != 0);
    font.setItalic((skinFont.style & FONT_ITALIC) != 0);
    font.setUnderline((skinFont.style & FONT_UNDERLINE) != 0);
    font.setStrikeOut((skinFont.style & FONT_STRIKEOUT) != 0);
    return font;
}

}  // namespace j4::panel::skin
