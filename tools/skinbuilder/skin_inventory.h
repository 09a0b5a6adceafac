#pragma once
// The inventory of a skin: every element of the model, named by its path in the skin
// file ("Chasers/2/Active", "Speed/Up"), with the pictures it is drawn from. The rules
// check it, the contact sheet and the face preview draw from it, so none of them walks
// the model's tree on its own.
//
// Threads: any thread; the items point into the skin, which must outlive them.

#include <vector>

#include <QRect>
#include <QString>

#include "panel/skin/skin.h"

namespace j4::tools::skinbuilder {

enum class ItemKind {
    Window,    // General "Background": the window's face and shape
    Plate,     // a crossfader's or chaser's "Background"; its own controls lie on it
    Control,   // a button, toggle, meter, indicator or lamp: must not overlap others
    Hidden,    // "Locked"/"Unlocked": required, never drawn
    Template,  // "Default Used"/"Default Unused": stretched onto every sequence slot
    Label,     // a label's text rectangle
    Slot,      // a sequence slot: its button rectangle, its text inside
};

// Which picture set of a crossfader or chaser an item belongs to.
enum class PictureSet { Shared, Active, InActive };

struct SkinPicture {
    QString name;  // "Idle", "Selected/Hover", "Percent 35", "Frame 4"
    const panel::skin::SkinImage* image;
};

struct SkinItem {
    QString panel;  // "General", "Sequences", "Crossfaders/1/Active", ...
    QString name;   // "Save Sequence", "Level/Up", "Level", ...
    ItemKind kind = ItemKind::Control;
    PictureSet set = PictureSet::Shared;
    int owner = 0;  // the panel instance: a plate and the controls on it share it
    std::vector<SkinPicture> pictures;
    QRect text;                                   // Label, Slot: the text rectangle
    QRect button;                                 // Slot: the button rectangle
    const panel::skin::SkinFont* font = nullptr;  // Label: its font

    // The window area the item covers: its pictures' shapes, or its rectangle.
    [[nodiscard]] QRegion area() const;
};

[[nodiscard]] std::vector<SkinItem> inventoryOf(const panel::skin::Skin& skin);

}  // namespace j4::tools::skinbuilder
