#pragma once
// SkinLayout: what a skin's readable layout description (data/skins/*.json) says - the
// window's size and outline, the colours, the fonts and the place of every control of
// every panel - decoded and checked for completeness, before anything is drawn.
//
// Places inside a panel are relative to that panel's frame, so a panel moves as a
// whole; the four chaser panels share one template placed at four origins, the two
// crossfader panels another at two.
//
// Threads: plain data, read by the builder on whichever thread runs it.
// Failure: `readSkinLayout` names the first missing or malformed key with its full path
// ("chaser.level.up.rect") and returns no layout, so a broken description is never
// drawn half.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace j4::tools::skinbuilder {

// The colours of a skin by their role.
struct Palette {
    QColor face;            // the window's body
    QColor faceEdge;        // the window's outline
    QColor panel;           // a panel's plate
    QColor panelEdge;       // a panel's frame (crossfader/chaser: InActive)
    QColor activeEdge;      // a crossfader/chaser frame while it holds the active chaser
    QColor caption;         // panel headings
    QColor title;           // the window's title
    QColor well;            // the recessed field behind a label's text
    QColor button;          // a button's face
    QColor buttonEdge;      // a button's rim
    QColor buttonText;      // captions drawn into buttons
    QColor hover;           // the rim and glow of a button under the mouse
    QColor pressed;         // a button's face while held
    QColor accent;          // lit lamps, selected toggles
    QColor lampOff;         // an unlit lamp
    QColor meterOff;        // an unlit meter segment
    QColor meterLow;        // a lit segment at the bottom of the travel
    QColor meterHigh;       // a lit segment at the top of the travel
    QColor sequenceUsed;    // "Default Used"
    QColor sequenceUnused;  // "Default Unused"
};

struct LayoutFont {
    QString family;
    double points = 9.0;
    bool bold = false;
    QColor colour;
};

struct Fonts {
    LayoutFont title;     // the window's title, drawn into the background
    LayoutFont caption;   // panel headings, drawn into the backgrounds
    LayoutFont button;    // captions drawn into buttons and toggles
    LayoutFont label;     // the panel's value labels (levels, speeds)
    LayoutFont display;   // submaster cue numbers, the cue strip
    LayoutFont sequence;  // sequence names
};

// A button or toggle: its rectangle and what is drawn on it. A caption starting with
// '@' names a drawn symbol instead of text (@up, @down, @left, @right, @close,
// @minimize, @help).
struct ControlPlace {
    QRect rect;
    QString caption;
};

// Toggles draw a lamp beside their caption, or (key style) fill their whole face
// with the accent colour when selected - the look of small numbered keys.
enum class ToggleLook { Lamp, Key };

struct TogglePlace {
    QRect rect;
    QString caption;
    ToggleLook look = ToggleLook::Lamp;
};

// A panel's plate on the window: its frame and its heading.
struct PanelFrame {
    QRect frame;
    QString caption;
};

struct TitleStripLayout {
    QRect frame;
    QPoint titleAt;  // left end of the title's baseline
    QRect focus;     // "Focus" / "Non-Focus" lamp
    QRect lock;      // "Locked" / "Unlocked" (required, not drawn by the panel)
    ControlPlace saveSequence, clearSequence, tap, config, help, minimize, close, addLink, assign;
};

struct SubmastersLayout {
    PanelFrame panel;
    QPoint step;         // from one submaster to the next
    TogglePlace toggle;  // submaster 1; its caption may hold %1 for the number
    QRect display;       // submaster 1's cue-number label
};

struct GrandmasterLayout {
    PanelFrame panel;
    ControlPlace up, down, full, off;
    QRect meter;
    QRect label;
};

struct RandomLayout {
    PanelFrame panel;
    ControlPlace up, down, full, off, step;
    TogglePlace none;
    std::array<TogglePlace, 4> row;
    QRect meter;
    QRect label;
};

// The 48 sequence buttons: 4 rows of 12 cells from `origin`, each text rectangle the
// cell less `textInset` on every side.
struct SequencesLayout {
    PanelFrame panel;
    QPoint origin;
    QSize cell;
    QSize gap;
    int textInset = 0;
};

// The 24 page toggles in rows of `columns`, and the page arrows (General's buttons).
struct PagesLayout {
    PanelFrame panel;
    ControlPlace left, right;
    QPoint origin;
    QSize cell;
    QSize gap;
    int columns = 24;
    ToggleLook look = ToggleLook::Key;
};

// A small heading drawn into a crossfader's or chaser's plate ("LEVEL", "SPEED").
struct Note {
    QRect rect;
    QString text;
};

// One crossfader panel, relative to its origin.
struct CrossfaderLayout {
    QSize size;
    QString caption;  // %1: the crossfader's number
    ControlPlace left, right, full, off;
    TogglePlace disabled, lockExternal;
    QRect meter;
    QRect label1, label2;
    std::vector<Note> notes;
};

struct FaderGroupLayout {
    ControlPlace up, down, full, off;
    QRect meter;
};

// One chaser panel, relative to its origin.
struct ChaserLayout {
    QSize size;
    QString caption;  // %1: the chaser's number
    FaderGroupLayout level, speed;
    TogglePlace reverse, forward, bally, stop, fade, once, bpmLock, songLink;
    ControlPlace cues, step;
    QRect indicator;
    QRect levelLabel, speedInSec, speedInBpm, cuesDisplay;
    std::vector<Note> notes;
};

struct SkinLayout {
    QString name;
    QSize window;
    int cornerRadius = 0;
    Palette palette;
    Fonts fonts;
    TitleStripLayout titleStrip;
    SubmastersLayout submasters;
    GrandmasterLayout grandmaster;
    RandomLayout random;
    SequencesLayout sequences;
    PagesLayout pages;
    CrossfaderLayout crossfader;
    std::array<QPoint, 2> crossfaderAt;
    ChaserLayout chaser;
    std::array<QPoint, 4> chaserAt;
};

struct LayoutResult {
    std::optional<SkinLayout> layout;
    std::string error;  // empty on success
};

// The largest window or picture a description may ask for: a skin is drawn whole in
// memory, and no screen the panel runs on is larger.
inline constexpr int MAX_PIXELS = 4096;
inline constexpr double MAX_POINTS = 200.0;

// A caption given for several panels ("CHASER %1") with the panel's number in it.
[[nodiscard]] QString numbered(const QString& caption, int number);

// Decodes a layout description (JSON text). `source` names it in the error.
[[nodiscard]] LayoutResult readSkinLayout(const QByteArray& json, const QString& source);
// Reads and decodes the file at `path`.
[[nodiscard]] LayoutResult loadSkinLayout(const QString& path);

}  // namespace j4::tools::skinbuilder
