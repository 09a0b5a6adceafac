/*
 * Flattens a skin model into a list of items, one per element. Each item is tagged with its panel
 * path, kind, picture set and owning instance, and holds pointers to the model's pictures. A
 * Collector carries the current panel, set and owner. Each section function first sets these with
 * enter, then adds that panel's elements, so the enter calls decide where every item is filed. The
 * crossfader and chaser functions only add items; inventoryOf enters each instance's Active and
 * InActive panel before calling them. The list keeps call order, which is also the order the face
 * preview paints in.
 */
#include "tools/skinbuilder/skin_inventory.h"

namespace j4::tools::skinbuilder {

namespace {

using namespace panel::skin;

// Owner of every single-instance panel; crossfaders and chasers take owners from 1 upward.
constexpr int GENERAL_OWNER = 0;

// Appends items to a caller-owned vector. Each item takes the panel, set and owner from the last
// enter call; before any call these are an empty panel, Shared and the general owner.
class Collector {
  public:
    explicit Collector(std::vector<SkinItem>& items) : items_(items) {}

    void enter(const QString& panel, PictureSet set, int owner) {
        panel_ = panel;
        set_ = set;
        owner_ = owner;
    }

    // Adds one picture with an empty name. The default Control kind suits lamps; backgrounds and
    // templates pass their own kind.
    void image(const QString& name, const SkinImage& image, ItemKind kind = ItemKind::Control) {
        add(name, kind).pictures.push_back({QString(), &image});
    }

    // The two pictures keep the given order, so the first one, such as Focus or Locked, is what a
    // reader falling back to the first picture gets.
    void pair(const QString& name, const QString& first, const SkinImage& a, const QString& second,
              const SkinImage& b, ItemKind kind) {
        SkinItem& item = add(name, kind);
        item.pictures.push_back({first, &a});
        item.pictures.push_back({second, &b});
    }

    void button(const QString& name, const SkinButton& b) {
        SkinItem& item = add(name, ItemKind::Control);
        addButton(item, QString(), b);
    }

    // Adds six pictures: Selected Idle, Pressed and Hover first, then the same three Unselected.
    void toggle(const QString& name, const SkinToggle& t) {
        SkinItem& item = add(name, ItemKind::Control);
        addButton(item, QStringLiteral("Selected/"), t.selected);
        addButton(item, QStringLiteral("Unselected/"), t.unselected);
    }

    void meter(const QString& name, const SkinMeter& m) {
        SkinItem& item = add(name, ItemKind::Control);
        // Picture i is named for i times 5 percent; for example, step 7 is "Percent 35".
        for (int i = 0; i < METER_STEPS; ++i)
            item.pictures.push_back({QStringLiteral("Percent %1").arg(i * 5), &m[i]});
    }

    void indicator(const QString& name, const SkinIndicator& frames) {
        SkinItem& item = add(name, ItemKind::Control);
        // Frames are named from 1, so picture 0 is "Frame 1".
        for (int i = 0; i < INDICATOR_FRAMES; ++i)
            item.pictures.push_back({QStringLiteral("Frame %1").arg(i + 1), &frames[i]});
    }

    // A label has no pictures. Its area is its text rectangle, and it points at the skin's font
    // rather than holding a copy.
    void label(const QString& name, const SkinLabel& l) {
        SkinItem& item = add(name, ItemKind::Label);
        item.text = l.textRect;
        item.font = &l.font;
    }

    // A slot has no pictures of its own either. It keeps only its button and text rectangles; the
    // templates fill them when drawn.
    void slot(const QString& name, const SequenceSlot& s) {
        SkinItem& item = add(name, ItemKind::Slot);
        item.button = s.button;
        item.text = s.text;
    }

  private:
    // The returned reference points into the vector and is valid only until the next push, so
    // every caller finishes with its item before adding another.
    SkinItem& add(const QString& name, ItemKind kind) {
        items_.push_back({panel_, name, kind, set_, owner_, {}, {}, {}, nullptr});
        return items_.back();
    }
    // Names are the prefix followed by Idle, Pressed and Hover in that order, so Idle is always a
    // plain button's first picture.
    static void addButton(SkinItem& item, const QString& prefix, const SkinButton& b) {
        item.pictures.push_back({prefix + QStringLiteral("Idle"), &b.idle});
        item.pictures.push_back({prefix + QStringLiteral("Pressed"), &b.pressed});
        item.pictures.push_back({prefix + QStringLiteral("Hover"), &b.hover});
    }

    std::vector<SkinItem>& items_;
    QString panel_;
    PictureSet set_ = PictureSet::Shared;
    int owner_ = GENERAL_OWNER;
};

void general(Collector& c, const GeneralSkin& g) {
    c.enter(QStringLiteral("General"), PictureSet::Shared, GENERAL_OWNER);
    // The window background is the very first item of the whole inventory.
    c.image(QStringLiteral("Background"), g.background, ItemKind::Window);
    c.pair(QStringLiteral("Focus lamp"), QStringLiteral("Focus"), g.focus,
           QStringLiteral("Non-Focus"), g.nonFocus, ItemKind::Control);
    // The lock pictures are listed as Hidden, so they count as part of the skin but the preview
    // never draws them.
    c.pair(QStringLiteral("Lock"), QStringLiteral("Locked"), g.locked, QStringLiteral("Unlocked"),
           g.unlocked, ItemKind::Hidden);
    const std::pair<const char*, const SkinButton*> buttons[] = {
        {"Save Sequence", &g.saveSequence},
        {"Clear Sequence", &g.clearSequence},
        {"Tap", &g.tap},
        {"Config", &g.config},
        {"Help", &g.help},
        {"Minimize", &g.minimize},
        {"Close", &g.close},
        {"PagesLeft", &g.pagesLeft},
        {"PagesRight", &g.pagesRight},
        {"Add Link", &g.addLink},
        {"Assign", &g.assign}};
    for (const auto& [name, button] : buttons) c.button(QString::fromLatin1(name), *button);
    // Each submaster adds its toggle and then its display label, such as "Submaster 2" followed by
    // "Submaster 2 Display".
    for (int i = 0; i < 4; ++i) {
        c.toggle(QStringLiteral("Submaster %1").arg(i + 1), g.submaster[i]);
        c.label(QStringLiteral("Submaster %1 Display").arg(i + 1), g.submasterDisplay[i]);
    }
}

// "Up", "Down", "Full", "Off" (after `prefix`): the level buttons of the grandmaster,
// the random amount and a chaser's Level and Speed groups.
void levelButtons(Collector& c, const QString& prefix, const SkinButton& up, const SkinButton& down,
                  const SkinButton& full, const SkinButton& off) {
    c.button(prefix + QStringLiteral("Up"), up);
    c.button(prefix + QStringLiteral("Down"), down);
    c.button(prefix + QStringLiteral("Full"), full);
    c.button(prefix + QStringLiteral("Off"), off);
}

void grandmaster(Collector& c, const GrandmasterSkin& s) {
    c.enter(QStringLiteral("Grandmaster"), PictureSet::Shared, GENERAL_OWNER);
    // An empty prefix gives the bare names Up, Down, Full and Off.
    levelButtons(c, QString(), s.up, s.down, s.full, s.off);
    c.meter(QStringLiteral("Level"), s.level);
    c.label(QStringLiteral("Level Label"), s.levelLabel);
}

void random(Collector& c, const RandomSkin& s) {
    c.enter(QStringLiteral("Random"), PictureSet::Shared, GENERAL_OWNER);
    levelButtons(c, QString(), s.up, s.down, s.full, s.off);
    c.button(QStringLiteral("Step"), s.step);
    c.toggle(QStringLiteral("None"), s.none);
    for (int i = 0; i < 4; ++i) c.toggle(QStringLiteral("Row/%1").arg(i + 1), s.row[i]);
    c.meter(QStringLiteral("Level"), s.level);
    c.label(QStringLiteral("Level Label"), s.levelLabel);
}

void sequences(Collector& c, const SequencesSkin& s) {
    c.enter(QStringLiteral("Sequences"), PictureSet::Shared, GENERAL_OWNER);
    // The two templates are items of their own with Template kind; each slot below records only
    // its rectangles.
    c.image(QStringLiteral("Default Used"), s.defaultUsed, ItemKind::Template);
    c.image(QStringLiteral("Default Unused"), s.defaultUnused, ItemKind::Template);
    for (int i = 0; i < SEQUENCE_BUTTONS; ++i) c.slot(QString::number(i + 1), s.slot[i]);
}

void pages(Collector& c, const PagesSkin& s) {
    c.enter(QStringLiteral("Pages"), PictureSet::Shared, GENERAL_OWNER);
    for (int i = 0; i < PAGE_COUNT; ++i) c.toggle(QString::number(i + 1), s.page[i]);
}

// enter must already have set this instance's panel and set. The same function serves both the
// Active and the InActive pictures.
void crossfader(Collector& c, const CrossfaderSet& s) {
    c.image(QStringLiteral("Background"), s.background, ItemKind::Plate);
    c.button(QStringLiteral("Left"), s.left);
    c.button(QStringLiteral("Right"), s.right);
    c.button(QStringLiteral("Full"), s.full);
    c.button(QStringLiteral("Off"), s.off);
    c.toggle(QStringLiteral("Disabled"), s.disabled);
    c.toggle(QStringLiteral("Lock External"), s.lockExternal);
    c.meter(QStringLiteral("Level"), s.level);
    c.label(QStringLiteral("Level Label 1"), s.levelLabel1);
    c.label(QStringLiteral("Level Label 2"), s.levelLabel2);
}

void faderGroup(Collector& c, const QString& group, const FaderGroupSkin& s) {
    // The group name prefixes every element. For example, group Speed gives Speed/Up through
    // Speed/Off and the meter Speed/Level.
    levelButtons(c, group + QLatin1Char('/'), s.up, s.down, s.full, s.off);
    c.meter(group + QStringLiteral("/Level"), s.meter);
}

void chaser(Collector& c, const ChaserSet& s) {
    c.image(QStringLiteral("Background"), s.background, ItemKind::Plate);
    faderGroup(c, QStringLiteral("Level"), s.level);
    faderGroup(c, QStringLiteral("Speed"), s.speed);
    const std::pair<const char*, const SkinToggle*> toggles[] = {
        {"Reverse", &s.reverse},  {"Forward", &s.forward},   {"Bally", &s.bally},
        {"Stop", &s.stop},        {"Fade", &s.fade},         {"Once", &s.once},
        {"BPM Lock", &s.bpmLock}, {"Song Link", &s.songLink}};
    for (const auto& [name, toggle] : toggles) c.toggle(QString::fromLatin1(name), *toggle);
    c.button(QStringLiteral("Cues"), s.cues);
    c.button(QStringLiteral("Step"), s.step);
    c.indicator(QStringLiteral("Indicator"), s.indicator);
    c.label(QStringLiteral("Level Label"), s.levelLabel);
    c.label(QStringLiteral("Speed In Sec"), s.speedInSec);
    c.label(QStringLiteral("Speed In bpm"), s.speedInBpm);
    c.label(QStringLiteral("Cues Display"), s.cuesDisplay);
}

}  // namespace

// For pictured items the area is the union of every picture's shape. A toggle therefore covers
// each place any of its six states can paint.
QRegion SkinItem::area() const {
    if (kind == ItemKind::Slot) return QRegion(button);
    if (kind == ItemKind::Label) return QRegion(text);
    QRegion covered;
    for (const SkinPicture& p : pictures) covered += p.image->shape;
    return covered;
}

// Panels come in a fixed order: the single-instance panels, then both crossfaders, then the four
// chasers. Within each instance, the Active set comes before the InActive set.
std::vector<SkinItem> inventoryOf(const Skin& skin) {
    std::vector<SkinItem> items;
    Collector c(items);
    general(c, skin.general);
    grandmaster(c, skin.grandmaster);
    random(c, skin.random);
    sequences(c, skin.sequences);
    pages(c, skin.pages);
    // Owners 1, 2: the crossfaders; 3..6: the chasers.
    for (int q = 0; q < 2; ++q) {
        // The panel path ends in a slash so the set name follows directly, as in
        // "Crossfaders/2/InActive". This is the prefix the face preview's `shown` test matches.
        const QString panel = QStringLiteral("Crossfaders/%1/").arg(q + 1);
        c.enter(panel + QStringLiteral("Active"), PictureSet::Active, 1 + q);
        crossfader(c, skin.crossfaders[q].active);
        c.enter(panel + QStringLiteral("InActive"), PictureSet::InActive, 1 + q);
        crossfader(c, skin.crossfaders[q].inactive);
    }
    for (int i = 0; i < 4; ++i) {
        const QString panel = QStringLiteral("Chasers/%1/").arg(i + 1);
        c.enter(panel + QStringLiteral("Active"), PictureSet::Active, 3 + i);
        chaser(c, skin.chasers[i].active);
        c.enter(panel + QStringLiteral("InActive"), PictureSet::InActive, 3 + i);
        chaser(c, skin.chasers[i].inactive);
    }
    return items;
}

}  // namespace j4::tools::skinbuilder
