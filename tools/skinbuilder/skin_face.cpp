/*
 * Draws a preview image of a skin's whole face by walking its inventory in order and painting each
 * item that `shown` accepts. Slots are drawn as their used or unused tile with a sample sequence
 * name. Labels are drawn as sample text in their own font. Every other item is drawn as the
 * picture whose name matches a sample state chosen from its panel and name. Later items paint over
 * earlier ones, so the window background, which the inventory lists first, lies beneath
 * everything.
 */
#include "tools/skinbuilder/skin_face.h"

#include <iterator>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "tools/skinbuilder/control_pictures.h"
#include "tools/skinbuilder/skin_inventory.h"

namespace j4::tools::skinbuilder {

namespace {

using panel::skin::SkinFont;

// Converts the points to a pixel size through pixelsOf, and reads the bold and italic bits of
// style independently, so a style with both bits set gives a bold italic font.
QFont fontOf(const SkinFont& f) {
    QFont font(QString::fromStdString(f.family));
    font.setPixelSize(pixelsOf(f.points));
    font.setBold((f.style & panel::skin::FONT_BOLD) != 0);
    font.setItalic((f.style & panel::skin::FONT_ITALIC) != 0);
    return font;
}

// Active pictures show only for chaser 1 and crossfader 1, and InActive pictures only for the
// others. Among shared items, the lock pair and the two slot templates are left out; drawSlot
// paints the templates itself, once per slot.
bool shown(const SkinItem& item) {
    const bool first = item.panel.startsWith(QLatin1String("Chasers/1/")) ||
                       item.panel.startsWith(QLatin1String("Crossfaders/1/"));
    if (item.set == PictureSet::Active) return first;
    if (item.set == PictureSet::InActive) return !first;
    return item.kind != ItemKind::Hidden && item.kind != ItemKind::Template;
}

// Sample values, so the preview shows lit meters, selected toggles and filled labels.
QString samplePicture(const SkinItem& item) {
    // "Chasers/" is eight characters long, so the character after it is the chaser number; every
    // other panel gets 0.
    const bool chaser = item.panel.startsWith(QLatin1String("Chasers/"));
    const int chaserNumber = chaser ? item.panel.mid(8, 1).toInt() : 0;
    if (item.name == QLatin1String("Focus lamp")) return QStringLiteral("Focus");
    // Meter names end in "Level" (Level, Level/Level, Speed/Level). Speed meters step down from 55
    // on chaser 1 to 10 on chaser 4. Level meters give 80, 60 and 40 on chasers 1 to 3, and 0 on
    // chaser 4. Every value is a multiple of 5, as meter picture names are.
    if (item.name.endsWith(QLatin1String("Level"))) {
        if (item.panel == QLatin1String("Grandmaster")) return QStringLiteral("Percent 100");
        if (item.panel == QLatin1String("Random")) return QStringLiteral("Percent 35");
        if (item.panel.startsWith(QLatin1String("Crossfaders/")))
            return QStringLiteral("Percent 40");
        if (item.name.startsWith(QLatin1String("Speed")))
            return QStringLiteral("Percent %1").arg(70 - 15 * chaserNumber);
        return QStringLiteral("Percent %1").arg(chaserNumber == 4 ? 0 : 100 - 20 * chaserNumber);
    }
    // Chaser 1 shows frame 2 and the others frame 10. If no picture has that name, renderFace
    // keeps the first frame.
    if (item.name == QLatin1String("Indicator"))
        return chaserNumber == 1 ? QStringLiteral("Frame 2") : QStringLiteral("Frame 10");
    const bool selected =
        (item.panel == QLatin1String("Pages") && item.name == QLatin1String("3")) ||
        (item.panel == QLatin1String("Random") && item.name == QLatin1String("None")) ||
        item.name == QLatin1String("Submaster 2") ||
        (chaser && item.name == QLatin1String("Forward") && chaserNumber != 3) ||
        (chaser && item.name == QLatin1String("Bally") && chaserNumber == 3) ||
        (chaser && item.name == QLatin1String("Fade") && chaserNumber == 1);
    // Plain buttons have no Selected/ or Unselected/ pictures, so this name matches nothing for
    // them and renderFace draws their first picture, Idle.
    return selected ? QStringLiteral("Selected/Idle") : QStringLiteral("Unselected/Idle");
}

QString sampleText(const SkinItem& item) {
    const QString& n = item.name;
    if (n == QLatin1String("Level Label"))
        return item.panel == QLatin1String("Random") ? QStringLiteral("2.0 s")
                                                     : QStringLiteral("80.0%");
    if (n == QLatin1String("Level Label 1")) return QStringLiteral("60.0%");
    if (n == QLatin1String("Level Label 2")) return QStringLiteral("40.0%");
    if (n == QLatin1String("Speed In Sec")) return QStringLiteral("0.50sec");
    if (n == QLatin1String("Speed In bpm")) return QStringLiteral("120bpm");
    if (n == QLatin1String("Cues Display")) return QStringLiteral("3   4   5   6   7   ...");
    // The character after "Submaster " is the submaster number, times 11. For example, "Submaster
    // 3 Display" shows "33". Any label not listed here gets empty text.
    if (n.startsWith(QLatin1String("Submaster"))) return QString::number(n.mid(10, 1).toInt() * 11);
    return {};
}

// Slots 1 up to the count of this list take these names in order. drawSlot counts the entries, so
// adding a name marks one more slot as used.
const char* const SEQUENCE_NAMES[] = {"Intro wash", "Verse warm", "Chorus hit", "Strobe 4/4",
                                      "Blue chase", "Ballad",     "Blackout",   "Audience",
                                      "1,2,3,4,5",  "Drop",       "Sweep L>R",  "Outro",
                                      "Fog look",   "Spots only", "Encore"};

// Slot names are their numbers counted from 1. A slot counts as used if it has an entry in
// SEQUENCE_NAMES or is slot 30 or 31, which show as "Song 1" and "Song 2" (number minus 29).
void drawSlot(QPainter& p, const panel::skin::Skin& skin, const SkinItem& item) {
    const int number = item.name.toInt();
    const int named = static_cast<int>(std::size(SEQUENCE_NAMES));
    const bool used = number <= named || number == 30 || number == 31;
    const panel::skin::SkinImage& tile =
        used ? skin.sequences.defaultUsed : skin.sequences.defaultUnused;
    // Drawing into the button rectangle stretches the template tile to that rectangle's size.
    p.drawImage(item.button, tile.picture);
    if (!used) return;
    const QString text = number <= named ? QString::fromLatin1(SEQUENCE_NAMES[number - 1])
                                         : QStringLiteral("Song %1").arg(number - 29);
    const QFont font = fontOf(skin.sequences.font);
    p.setFont(font);
    p.setPen(QColor::fromRgba(skin.sequences.font.colour));
    // The name is shortened with an ellipsis to the text rectangle's width before drawing, so a
    // long name stays on one line rather than wrapping.
    p.drawText(item.text, Qt::TextWordWrap,
               QFontMetrics(font).elidedText(text, Qt::ElideRight, item.text.width()));
}

}  // namespace

QImage renderFace(const panel::skin::Skin& skin) {
    // The image takes the skin's window size and starts transparent, so only the painted pictures
    // show and the window's shape appears as the outline.
    QImage face(skin.windowSize(), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const SkinItem& item : inventoryOf(skin)) {
        if (!shown(item)) continue;
        if (item.kind == ItemKind::Slot) {
            drawSlot(p, skin, item);
            continue;
        }
        if (item.kind == ItemKind::Label) {
            // Label items always carry the font pointer the inventory set when collecting them.
            p.setFont(fontOf(*item.font));
            p.setPen(QColor::fromRgba(item.font->colour));
            p.drawText(item.text, Qt::AlignCenter, sampleText(item));
            continue;
        }
        // Starting from the first picture means an item whose pictures match no sample name,
        // including a single unnamed picture, is still drawn.
        const panel::skin::SkinImage* image = item.pictures.front().image;
        const QString wanted = samplePicture(item);
        for (const SkinPicture& picture : item.pictures)
            if (picture.name == wanted) image = picture.image;
        p.drawImage(image->origin, image->picture);
    }
    return face;
}

}  // namespace j4::tools::skinbuilder
