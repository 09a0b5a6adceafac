#pragma once
// Skin: everything the panel's face is drawn from, decoded once and held in memory.
// A skin file (a compound file) is read into one of these by the skin reader, a skin
// is written from one by the skin writer, and the skin builder draws one in code.
//
// Every picture sits at its own place on the window (`origin`) at its own size; its
// `shape` (a region already moved to the window's coordinates) is where a click hits
// the element and the clip under which the background is redrawn before it.
//
// The tree mirrors the file: "General", "Grandmaster", "Random", "Sequences", "Pages",
// "Crossfaders" (1, 2; each Active and InActive) and "Chasers" (1..4; each Active and
// InActive). A crossfader or chaser panel draws its Active set while it holds the
// active chaser (crossfader q holds chasers 2q and 2q+1), its InActive set otherwise.
//
// Threads: a Skin is plain data, used by the window thread. Copying shares the decoded
// pictures (QImage is implicitly shared).

#include <array>
#include <cstdint>
#include <string>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>

namespace j4::panel::skin {

inline constexpr int SKIN_VERSION = 257;
inline constexpr int METER_STEPS = 21;       // "Percent 0" .. "Percent 100" in fives
inline constexpr int INDICATOR_FRAMES = 10;  // "Frame 1" .. "Frame 10"
inline constexpr int SEQUENCE_BUTTONS = 48;  // "1" .. "48": row r, column c is r x 12 + c + 1
inline constexpr int PAGE_COUNT = 24;

// A picture placed on the window, with its shape.
struct SkinImage {
    QImage picture;
    QPoint origin;
    QRegion shape;

    bool contains(QPoint p) const { return shape.contains(p); }
};

// A button's three pictures: Pressed while the mouse button or key is held on it, else
// Hover while the mouse is over it, else Idle.
struct SkinButton {
    SkinImage idle;     // "Idle"
    SkinImage pressed;  // "Pressed"
    SkinImage hover;    // "Hover"
};

// A toggle picks its button by its value, then the button its picture by the state.
struct SkinToggle {
    SkinButton selected;    // "Selected"
    SkinButton unselected;  // "Unselected"
};

// "Level": "Percent 0", "Percent 5", ..., "Percent 100".
using SkinMeter = std::array<SkinImage, METER_STEPS>;
// "Indicator": "Frame 1" .. "Frame 10".
using SkinIndicator = std::array<SkinImage, INDICATOR_FRAMES>;

// The "Font" stream: size in points, colour as 0xAARRGGBB, style as the sum of 1 bold,
// 2 italic, 4 underline, 8 strikeout, and the family name (UTF-8 here).
struct SkinFont {
    double points = 10.0;
    QRgb colour = 0xff000000;
    int32_t style = 0;
    std::string family;
};
inline constexpr int32_t FONT_BOLD = 1;
inline constexpr int32_t FONT_ITALIC = 2;
inline constexpr int32_t FONT_UNDERLINE = 4;
inline constexpr int32_t FONT_STRIKEOUT = 8;

// A text shown by the panel: its font ("Font") and its layout rectangle ("Text Position").
struct SkinLabel {
    SkinFont font;
    QRect textRect;
};

struct GeneralSkin {
    SkinImage background;  // the window's face and its shape
    SkinImage focus;       // drawn while the window is active
    SkinImage nonFocus;    // drawn while it is not
    SkinImage locked;      // required, not drawn
    SkinImage unlocked;    // required, not drawn
    SkinButton saveSequence, clearSequence, tap, config, help, minimize, close, pagesLeft,
        pagesRight, addLink, assign;
    std::array<SkinToggle, 4> submaster;        // "Submaster 1" .. "Submaster 4"
    std::array<SkinLabel, 4> submasterDisplay;  // "Submaster 1 Display" .. 4
};

struct GrandmasterSkin {
    SkinButton up, down, full, off;
    SkinMeter level;
    SkinLabel levelLabel;  // "Level Label"
};

struct RandomSkin {
    SkinButton up, down, full, off, step;
    SkinToggle none;
    std::array<SkinToggle, 4> row;  // "Row" / "1" .. "4"
    SkinMeter level;
    SkinLabel levelLabel;
};

// One sequence button: where its picture is stretched to and where its text goes.
struct SequenceSlot {
    QRect button;
    QRect text;
};

struct SequencesSkin {
    SkinFont font;  // the "Font" stream: every sequence name
    SkinImage defaultUsed;
    SkinImage defaultUnused;
    // "1" .. "48". Not named "slots": Qt defines that word as a macro.
    std::array<SequenceSlot, SEQUENCE_BUTTONS> slot;
};

struct PagesSkin {
    std::array<SkinToggle, PAGE_COUNT> page;  // "1" .. "24"
};

struct CrossfaderSet {
    SkinImage background;
    SkinButton left, right, full, off;
    SkinToggle disabled, lockExternal;  // "Disabled", "Lock External"
    SkinMeter level;
    SkinLabel levelLabel1, levelLabel2;  // "Level Label 1", "Level Label 2"
};

struct CrossfaderSkin {
    CrossfaderSet active;    // "Active"
    CrossfaderSet inactive;  // "InActive"
};

// A chaser's "Level" or "Speed" group: four buttons and the meter "Level".
struct FaderGroupSkin {
    SkinButton up, down, full, off;
    SkinMeter meter;
};

struct ChaserSet {
    SkinImage background;
    FaderGroupSkin level;  // "Level"
    FaderGroupSkin speed;  // "Speed"
    SkinToggle reverse, forward, bally, stop, fade, once, bpmLock, songLink;
    SkinButton cues, step;
    SkinIndicator indicator;
    SkinLabel levelLabel, speedInSec, speedInBpm, cuesDisplay;
};

struct ChaserSkin {
    ChaserSet active;
    ChaserSet inactive;
};

struct Skin {
    GeneralSkin general;
    GrandmasterSkin grandmaster;
    RandomSkin random;
    SequencesSkin sequences;
    PagesSkin pages;
    std::array<CrossfaderSkin, 2> crossfaders;
    std::array<ChaserSkin, 4> chasers;

    // The window's client size: right and bottom of the background shape's bounds.
    QSize windowSize() const {
        const QRect b = general.background.shape.boundingRect();
        return b.isEmpty() ? QSize() : QSize(b.x() + b.width(), b.y() + b.height());
    }
};

}  // namespace j4::panel::skin
