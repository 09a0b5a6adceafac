/*
 * Collects every rule breach of a built skin as one text each, in a fixed order. It first lists
 * the skin's items with `inventoryOf`, then checks each item alone: filled pictures, text and
 * font, and pictures sharing a frame. Each item except the window itself must also lie inside the
 * window's background shape, and a slot's text inside its button. After the sequences font it
 * checks whole sets: overlaps and plate containment once for Active and once for InActive, then
 * Active/InActive agreement. Problems are gathered as Qt strings and turned into `std::string`
 * only at the end.
 */
#include "tools/skinbuilder/skin_rules.h"

#include <map>

#include "tools/skinbuilder/skin_inventory.h"

namespace j4::tools::skinbuilder {

namespace {

QString where(const SkinItem& item) {
    return item.panel + QLatin1Char('/') + item.name;
}

QString rectText(const QRect& r) {
    return QStringLiteral("[%1, %2, %3, %4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Subtracts the outer region and tests for leftovers, so an empty `inner` always counts as within.
bool within(const QRegion& inner, const QRegion& outer) {
    return (inner - outer).isEmpty();
}

void checkFilled(const SkinItem& item, QStringList& problems) {
    for (const SkinPicture& p : item.pictures) {
        // Pictures with no name of their own are reported under the item's path alone, e.g.
        // "Grandmaster/Up" rather than "Grandmaster/Up/".
        const QString name =
            p.name.isEmpty() ? where(item) : where(item) + QLatin1Char('/') + p.name;
        if (p.image->picture.isNull())
            problems << name + QStringLiteral(" has no picture");
        else if (p.image->shape.isEmpty())
            problems << name + QStringLiteral(" has an empty shape");
    }
    // Only labels and slots carry text, so only they need a non-empty text rectangle.
    if ((item.kind == ItemKind::Label || item.kind == ItemKind::Slot) && item.text.isEmpty())
        problems << where(item) + QStringLiteral(" has an empty text rectangle");
    if (item.font && (item.font->family.empty() || item.font->points <= 0.0))
        problems << where(item) + QStringLiteral(" has no font family or size");
}

void checkSameFrame(const SkinItem& item, QStringList& problems) {
    for (const SkinPicture& p : item.pictures) {
        // Every picture is compared with the first, the first with itself included, so one
        // differing picture gives one line. Callers must not pass an item without pictures,
        // because `front()` needs one.
        const SkinPicture& first = item.pictures.front();
        if (p.image->origin != first.image->origin ||
            p.image->picture.size() != first.image->picture.size())
            problems << QStringLiteral("%1: %2 and %3 differ in place or size")
                            .arg(where(item), first.name, p.name);
    }
}

// Plates (index by owner) of one picture set.
std::map<int, QRegion> platesOf(const std::vector<SkinItem>& items, PictureSet set) {
    std::map<int, QRegion> plates;
    for (const SkinItem& item : items)
        if (item.kind == ItemKind::Plate && item.set == set) plates[item.owner] = item.area();
    return plates;
}

bool takesPart(const SkinItem& item, PictureSet set) {
    // Shared items take part in both the Active and the InActive pass. Window and template items
    // are never compared.
    if (item.set != PictureSet::Shared && item.set != set) return false;
    return item.kind != ItemKind::Window && item.kind != ItemKind::Template;
}

// A control lying on its own panel's plate is where it belongs.
bool onOwnPlate(const SkinItem& a, const SkinItem& b) {
    // Skips only a plate paired with a control of the same owner. Two plates, or two controls, of
    // one owner are still compared.
    return a.owner == b.owner && (a.kind == ItemKind::Plate) != (b.kind == ItemKind::Plate);
}

void checkOverlaps(const std::vector<SkinItem>& items, PictureSet set, bool sharedPairsToo,
                   QStringList& problems) {
    std::vector<std::pair<const SkinItem*, QRegion>> parts;
    for (const SkinItem& item : items)
        if (takesPart(item, set)) parts.emplace_back(&item, item.area());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [a, areaA] = parts[i];
        const QRect boundsA = areaA.boundingRect();
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const auto& [b, areaB] = parts[j];
            // Shared pairs were already compared in the Active pass, which is called with `true`.
            // Without this skip, every overlap between two shared items would be reported twice.
            if (!sharedPairsToo && a->set == PictureSet::Shared && b->set == PictureSet::Shared)
                continue;
            // The bounding-rectangle test is a cheap rejection before the exact region
            // intersection.
            if (onOwnPlate(*a, *b) || !boundsA.intersects(areaB.boundingRect())) continue;
            if (areaA.intersects(areaB))
                problems << QStringLiteral("%1 overlaps %2").arg(where(*a), where(*b));
        }
    }
}

void checkOnPlates(const std::vector<SkinItem>& items, PictureSet set, QStringList& problems) {
    const std::map<int, QRegion> plates = platesOf(items, set);
    for (const SkinItem& item : items) {
        // Only items of exactly this set are checked, so Shared items are never held to a plate.
        // An item whose owner has no plate in the set is reported as reaching outside.
        if (item.set != set || item.kind == ItemKind::Plate) continue;
        const auto plate = plates.find(item.owner);
        if (plate == plates.end() || !within(item.area(), plate->second))
            problems << where(item) + QStringLiteral(" reaches outside its panel's plate");
    }
}

// The Active and InActive sets are drawn at the same places: a panel switching sets
// must cover exactly what the other set covered.
void checkTwins(const std::vector<SkinItem>& items, QStringList& problems) {
    std::map<std::pair<int, QString>, QRegion> active;
    // Keyed by owner and name, so a twin is the same control of the same panel.
    for (const SkinItem& item : items)
        if (item.set == PictureSet::Active) active[{item.owner, item.name}] = item.area();
    for (const SkinItem& item : items) {
        if (item.set != PictureSet::InActive) continue;
        const auto twin = active.find({item.owner, item.name});
        // Checked in one direction only: an Active item with no InActive twin is not reported.
        if (twin == active.end() || twin->second != item.area())
            problems << where(item) + QStringLiteral(" is not where its Active twin is");
    }
}

}  // namespace

std::vector<std::string> checkSkin(const panel::skin::Skin& skin) {
    const std::vector<SkinItem> items = inventoryOf(skin);
    QStringList problems;
    const QRegion window = skin.general.background.shape;
    for (const SkinItem& item : items) {
        checkFilled(item, problems);
        // Guarded because `checkSameFrame` reads the first picture.
        if (!item.pictures.empty()) checkSameFrame(item, problems);
        // The window item is the shape the others are measured against, so it skips the
        // containment checks.
        if (item.kind == ItemKind::Window) continue;
        if (!within(item.area(), window))
            problems << where(item) + QStringLiteral(" reaches outside the window's shape");
        if (!item.text.isEmpty() && !within(QRegion(item.text), window))
            problems << where(item) + QStringLiteral(" has its text outside the window: ") +
                            rectText(item.text);
        // The text rectangle must lie wholly inside the button. With a button of [0, 0, 60, 20], a
        // text of [2, 2, 56, 16] passes, but [2, 2, 60, 16] ends at x 61 and fails.
        if (item.kind == ItemKind::Slot && !item.button.contains(item.text))
            problems << where(item) + QStringLiteral(" has its text outside its button");
    }
    const panel::skin::SkinFont& font = skin.sequences.font;
    if (font.family.empty() || font.points <= 0.0)
        problems << QStringLiteral("Sequences/Font has no family or size");
    // Shared pairs are compared here, so the InActive pass below leaves them out.
    checkOverlaps(items, PictureSet::Active, true, problems);
    checkOverlaps(items, PictureSet::InActive, false, problems);
    checkOnPlates(items, PictureSet::Active, problems);
    checkOnPlates(items, PictureSet::InActive, problems);
    checkTwins(items, problems);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(problems.size()));
    for (const QString& p : problems) out.push_back(p.toStdString());
    return out;
}

}  // namespace j4::tools::skinbuilder
