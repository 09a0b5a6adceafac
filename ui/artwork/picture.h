#pragma once
// The names of every picture the console draws: the live controls' parts in each of
// their looks, the main window's background, the slider cursor, the menu check and the
// 16 x 16 command icons. Each picture has one fixed size (PictureInfo); Artwork draws
// them.
//
// Sizes and where the content sits, so that the widgets can place the pictures:
// - The fader and XY pictures are 64 wide and drawn centred on a column that is only
//   50 wide on a submaster strip or an XY column, so their content keeps to columns
//   7..56; the XY middle arrows keep to the middle 36 columns (the middle column is 40).
// - Arrows are 64 x 32 with their button in rows 2..29 (the 28 rows of an arrow slot);
//   the bump is 64 x 32 with its face in rows 4..27 (the 24 rows of the bump slot); the
//   knob fills its 32 rows.
// - The track is 64 x 128 and is meant to be stretched over the 150 rows of a track:
//   its scale runs from row 14 to row 114, where a knob's centre travels once
//   stretched (rows 16..134 of 150).
// - The XY band is 40 x 26: the middle column's width by the knob's height less 3 rows
//   at each end. The pad draws it with a vertical shear from the X knob to the Y knob;
//   its only details are horizontal edges and vertical grip lines, which stay sharp
//   under that shear. The XY knobs carry a lug on the side the band leaves from.
// - The round buttons of the bump-mode selector are 27 x 27, the button width of the
//   console's 90-wide selector.
// - The background is the main window's content, 766 x 566, on the content colour.
//
// All of this is plain data, usable from any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <QColor>
#include <QSize>

namespace j4::ui::artwork {

// The colours the console's windows share with the pictures.
inline constexpr QRgb BACKGROUND_COLOUR = 0xFF233746;  // content and strip background
inline constexpr QRgb FOCUSED_COLOUR = 0xFF729BB8;     // background of the focus target
inline constexpr QRgb LIGHT_BLUE = 0xFFB0EDFF;         // percent text, current list
inline constexpr QRgb STATUS_GREEN = 0xFF80D086;       // status lines of the other lists

// Every picture, grouped so that each family's looks follow one another in the order
// of Look (Normal, Hover, Pressed) or of the family's own look enum below.
enum class Picture : uint16_t {
    FaderArrowUpNormal,
    FaderArrowUpHover,
    FaderArrowUpPressed,
    FaderArrowDownNormal,
    FaderArrowDownHover,
    FaderArrowDownPressed,
    FaderTrackNormal,
    FaderTrackFocused,
    FaderKnobNormal,
    FaderKnobHover,
    FaderKnobPressed,
    BumpMomentaryIdle,
    BumpMomentaryHover,
    BumpMomentaryPressed,
    BumpToggleIdle,
    BumpToggleHover,
    BumpTogglePressed,
    BumpToggleLatched,
    XYArrowUpNormal,
    XYArrowUpHover,
    XYArrowUpPressed,
    XYArrowDownNormal,
    XYArrowDownHover,
    XYArrowDownPressed,
    XYKnobXNormal,
    XYKnobXHover,
    XYKnobXPressed,
    XYKnobYNormal,
    XYKnobYHover,
    XYKnobYPressed,
    XYBandIdle,
    XYBandHover,
    XYBandDragged,
    RadioIdle,
    RadioHover,
    RadioPressed,
    RadioLit,
    RadioLitHover,
    Background,
    SliderCursor,
    MenuCheck,
    IconNew,
    IconOpen,
    IconSave,
    IconEventList,
    IconDeviceManager,
    IconCueList,
    IconCueEditor,
    IconTemplateEditor,
    IconMain,
    IconPlay,
    IconStop,
    IconRecord,
    IconInternal,
    IconTimecode,
    IconStep,
    IconSetNextMarker,
    IconSetCurrentMarker,
    IconNewTemplate,
    IconNewFolder,
    IconPerformancePanel,
    IconDisableDisabled,
    IconDisableEnabledSelected,
    IconDisableEnabled,
    // The Event List window's transport strip: each button's normal, hover, pressed and
    // disabled looks followed by the frames of its active look; the clock-mode icons; the
    // timecode indicator's animation for each timecode status.
    TransportPlayNormal,
    TransportPlayHover,
    TransportPlayPressed,
    TransportPlayDisabled,
    TransportPlayFrame0,
    TransportPlayFrame1,
    TransportPlayFrame2,
    TransportPlayFrame3,
    TransportPlayFrame4,
    TransportPlayFrame5,
    TransportPlayFrame6,
    TransportPlayFrame7,
    TransportPlayFrame8,
    TransportPlayFrame9,
    TransportPlayFrame10,
    TransportPlayFrame11,
    TransportPlayFrame12,
    TransportPlayFrame13,
    TransportPlayFrame14,
    TransportStopNormal,
    TransportStopHover,
    TransportStopPressed,
    TransportStopDisabled,
    TransportStopActive,
    TransportRecordNormal,
    TransportRecordHover,
    TransportRecordPressed,
    TransportRecordDisabled,
    TransportRecordFrame0,
    TransportRecordFrame1,
    TransportRecordFrame2,
    TransportRecordFrame3,
    TransportRecordFrame4,
    TransportRecordFrame5,
    TransportRecordFrame6,
    TransportRecordFrame7,
    TransportRecordFrame8,
    TransportRecordFrame9,
    TransportRecordFrame10,
    TransportRecordFrame11,
    TransportRecordFrame12,
    TransportRecordFrame13,
    ClockModeInternal,
    ClockModeTimecode,
    ClockModeStep,
    TimecodeNoneFrame0,
    TimecodeNoneFrame1,
    TimecodeNoneFrame2,
    TimecodeNoneFrame3,
    TimecodeNoneFrame4,
    TimecodeNoneFrame5,
    TimecodeNoneFrame6,
    TimecodeNoneFrame7,
    TimecodeNoneFrame8,
    TimecodeNoneFrame9,
    TimecodeNoneFrame10,
    TimecodeReceivingFrame0,
    TimecodeReceivingFrame1,
    TimecodeReceivingFrame2,
    TimecodeReceivingFrame3,
    TimecodeReceivingFrame4,
    TimecodeReceivingFrame5,
    TimecodeReceivingFrame6,
    TimecodeLostFrame0,
    TimecodeLostFrame1,
    TimecodeLostFrame2,
    TimecodeLostFrame3,
    // The event table's marker column (ui/artwork/event_table_pictures.cpp): the current
    // and next Event markers are 18 x 18, the loop pictures 20 x 18 (a row high).
    EventCurrentMarker,
    EventNextMarker,
    EventLoopStart,
    EventLoopBody,
    EventLoopEnd,
    // The Device Manager: the library tree's folder and Template, and the universe tabs'
    // marks for a universe an interface serves and one it does not.
    DeviceTreeFolder,
    DeviceTreeTemplate,
    UniverseServed,
    UniverseNotServed,
    // The Cue Editor's value widgets and Device tree (ui/artwork/cue_editor_pictures.cpp):
    // a fader's arrows (40 x 14) and knob (40 x 18), a Device's marker on the pan/tilt
    // field (12 x 12), the Reverse switch off and on (14 x 14), the tree's Template group
    // and Device icons (16 x 16).
    CueArrowUp,
    CueArrowDown,
    CueKnob,
    CueMarker,
    CueSwitchOff,
    CueSwitchOn,
    CueTreeGroup,
    CueTreeDevice,
    // The Template Editor's tool strip (32 x 32 icons, ui/artwork/template_editor_pictures.cpp)
    // in the strip's order, and the insertion cursors of its four inserting tools (32 x 32,
    // hot spot TEMPLATE_CURSOR_HOT_SPOT).
    TemplateToolPointer,
    TemplateToolFader,
    TemplateToolPosition,
    TemplateToolSelect,
    TemplateToolMode,
    TemplateCursorFader,
    TemplateCursorPosition,
    TemplateCursorSelect,
    TemplateCursorMode,
};
inline constexpr int PICTURE_COUNT = static_cast<int>(Picture::TemplateCursorMode) + 1;

// Which pictures are looks of one thing; the contact sheet and the tests group by it.
enum class Family : uint8_t {
    FaderArrowUp,
    FaderArrowDown,
    FaderTrack,
    FaderKnob,
    BumpMomentary,
    BumpToggle,
    XYArrowUp,
    XYArrowDown,
    XYKnobX,
    XYKnobY,
    XYBand,
    Radio,
    Background,
    Cursor,
    MenuCheck,
    CommandIcon,
    DisableIcon,
    TransportPlay,
    TransportStop,
    TransportRecord,
    ClockMode,
    TimecodeNone,
    TimecodeReceiving,
    TimecodeLost,
    EventTableMarker,
    DeviceManager,
    CueWidget,
    TemplateTool,
    TemplateCursor,
};

struct PictureInfo {
    Picture id;
    std::string_view name;  // the enumerator's name, for the contact sheet and messages
    QSize size;
    Family family;
};

// Every picture in enumeration order (all(i).id == Picture(i)).
[[nodiscard]] std::span<const PictureInfo> allPictures();
// The entry of a picture, or nullptr for a value outside the enumeration.
[[nodiscard]] const PictureInfo* pictureInfo(Picture id);

// The look of a button-like part.
enum class Look : uint8_t { Normal, Hover, Pressed };
enum class BumpLook : uint8_t { Idle, Hover, Pressed, Latched };
enum class Axis : uint8_t { X, Y };

[[nodiscard]] Picture faderArrow(bool up, Look look);
[[nodiscard]] Picture faderTrack(bool focused);
[[nodiscard]] Picture faderKnob(Look look);
// A momentary bump has no latched look: Latched gives its pressed picture.
[[nodiscard]] Picture bumpButton(bool momentary, BumpLook look);
[[nodiscard]] Picture xyArrow(bool up, Look look);  // the middle column's arrows
[[nodiscard]] Picture xyKnob(Axis axis, Look look);
[[nodiscard]] Picture xyBand(Look look);  // Pressed is the dragged band
// The pressed look wins over lit: a click selects at once and shows pressed.
[[nodiscard]] Picture radioButton(Look look, bool lit);

// The 16 x 16 icon of a command or toolbar icon number (852 New, 851 Open, ...), or
// nothing for a number without an icon.
[[nodiscard]] std::optional<Picture> commandIcon(int number);
// The numbers commandIcon knows, in the order of the icons.
[[nodiscard]] std::span<const int> commandIconNumbers();

// The icon of an Event List's Disable command, chosen by the list's state.
enum class DisableIconState : uint8_t { Disabled, EnabledSelected, Enabled };
[[nodiscard]] Picture disableIcon(DisableIconState state);

// The Event List window's transport buttons (32 x 32): a look, or a frame of the active
// animation (Play 15 frames, Stop 1, Record 14; a frame number wraps around).
enum class TransportButton : uint8_t { Play, Stop, Record };
enum class TransportLook : uint8_t { Normal, Hover, Pressed, Disabled };
[[nodiscard]] Picture transportButton(TransportButton button, TransportLook look);
[[nodiscard]] Picture transportActiveFrame(TransportButton button, int frame);
[[nodiscard]] int transportActiveFrames(TransportButton button);
// The clock-mode selector's 24 x 24 icon for mode 0 Internal, 1 Timecode, 2 Step (any
// other value shows Internal).
[[nodiscard]] Picture clockModeIcon(int mode);
// The timecode indicator (24 x 24): status 0 none (11 frames), 1 receiving (7), 2 lost
// and running free (4); a frame number wraps around, another status shows none.
[[nodiscard]] Picture timecodeFrame(int status, int frame);
[[nodiscard]] int timecodeFrames(int status);

}  // namespace j4::ui::artwork
