/*
 * Builds a QFont from a skin font. It uses the named family when the font database knows it, else
 * the system's general font with a sans-serif hint. It sets a point size only when finite and
 * strictly between 0 and 1000, and one style flag per style bit.
 */
#include "panel/face/label_font.h"

#include <QFontDatabase>
#include <QString>
#include <cmath>

namespace j4::panel::face {

QFont labelFont(const skin::SkinFont& font) {
    QFont f;
    const QString family = QString::fromStdString(font.family);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        f.setFamily(family);
    } else {
        f.setStyleHint(QFont::SansSerif);
        f.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
    // A size the skin reader let through but the toolkit refuses keeps the default.
    if (std::isfinite(font.points) && font.points > 0 && font.points < 1000)
        f.setPointSizeF(font.points);
    f.setBold((font.style & skin::FONT_BOLD) != 0);
    f.setItalic((font.style & skin::FONT_ITALIC) != 0);
    f.setUnderline((font.style & skin::FONT_UNDERLINE) != 0);
    f.setStrikeOut((font.style & skin::FONT_STRIKEOUT) != 0);
    return f;
}

}  // namespace j4::panel::face
