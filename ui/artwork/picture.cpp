/*
 * Holds the fixed description of every picture (its enumerator, name, size and family) and turns
 * widget states into pictures. The table is checked at compile time to follow the enumeration
 * order, so a picture's description is found by indexing with its enum value. Most state lookups
 * add a look's index to the first picture of a family, which only works because each family's
 * looks sit next to one another in the enumeration. The command icons come from a second table
 * that is searched by number; its numbers are also copied into a compile-time array so the list of
 * known numbers can be handed out.
 */
#include "ui/artwork/picture.h"

#include <array>

namespace j4::ui::artwork {

namespace {

// The shared sizes: PART is used by the fader arrows and knob, both bump families and the XY
// arrows and knobs. Changing one resizes every picture that names it.
constexpr QSize PART{64, 32};
constexpr QSize TRACK{64, 128};
constexpr QSize BAND{40, 26};
constexpr QSize RADIO{27, 27};
constexpr QSize BACKGROUND{766, 566};
constexpr QSize CURSOR{32, 32};
constexpr QSize ICON{16, 16};
constexpr QSize BUTTON{32, 32};     // a transport button
constexpr QSize MODE_ICON{24, 24};  // the clock-mode selector's icon
constexpr QSize INDICATOR{24, 24};  // the timecode indicator
constexpr QSize EVENT_MARKER{18, 18};
constexpr QSize EVENT_LOOP{20, 18};
constexpr QSize CUE_ARROW{40, 14};
constexpr QSize CUE_KNOB{40, 18};
constexpr QSize CUE_MARKER{12, 12};
constexpr QSize CUE_SWITCH{14, 14};

// Builds one PictureInfo from an enumerator name; #id turns the name into the string literal held
// by `name`. For example, J4_PICTURE(MenuCheck, ICON, MenuCheck) gives {Picture::MenuCheck,
// "MenuCheck", 16 x 16, Family::MenuCheck}.
#define J4_PICTURE(id, size, family)           \
    PictureInfo {                              \
        Picture::id, #id, size, Family::family \
    }

// One row per enumerator, at the enumerator's own position. A new picture needs its enumerator and
// its row added at the same place, or the static_assert below fails.
constexpr std::array<PictureInfo, PICTURE_COUNT> PICTURES{{
    J4_PICTURE(FaderArrowUpNormal, PART, FaderArrowUp),
    J4_PICTURE(FaderArrowUpHover, PART, FaderArrowUp),
    J4_PICTURE(FaderArrowUpPressed, PART, FaderArrowUp),
    J4_PICTURE(FaderArrowDownNormal, PART, FaderArrowDown),
    J4_PICTURE(FaderArrowDownHover, PART, FaderArrowDown),
    J4_PICTURE(FaderArrowDownPressed, PART, FaderArrowDown),
    J4_PICTURE(FaderTrackNormal, TRACK, FaderTrack),
    J4_PICTURE(FaderTrackFocused, TRACK, FaderTrack),
    J4_PICTURE(FaderKnobNormal, PART, FaderKnob),
    J4_PICTURE(FaderKnobHover, PART, FaderKnob),
    J4_PICTURE(FaderKnobPressed, PART, FaderKnob),
    J4_PICTURE(BumpMomentaryIdle, PART, BumpMomentary),
    J4_PICTURE(BumpMomentaryHover, PART, BumpMomentary),
    J4_PICTURE(BumpMomentaryPressed, PART, BumpMomentary),
    J4_PICTURE(BumpToggleIdle, PART, BumpToggle),
    J4_PICTURE(BumpToggleHover, PART, BumpToggle),
    J4_PICTURE(BumpTogglePressed, PART, BumpToggle),
    J4_PICTURE(BumpToggleLatched, PART, BumpToggle),
    J4_PICTURE(XYArrowUpNormal, PART, XYArrowUp),
    J4_PICTURE(XYArrowUpHover, PART, XYArrowUp),
    J4_PICTURE(XYArrowUpPressed, PART, XYArrowUp),
    J4_PICTURE(XYArrowDownNormal, PART, XYArrowDown),
    J4_PICTURE(XYArrowDownHover, PART, XYArrowDown),
    J4_PICTURE(XYArrowDownPressed, PART, XYArrowDown),
    J4_PICTURE(XYKnobXNormal, PART, XYKnobX),
    J4_PICTURE(XYKnobXHover, PART, XYKnobX),
    J4_PICTURE(XYKnobXPressed, PART, XYKnobX),
    J4_PICTURE(XYKnobYNormal, PART, XYKnobY),
    J4_PICTURE(XYKnobYHover, PART, XYKnobY),
    J4_PICTURE(XYKnobYPressed, PART, XYKnobY),
    J4_PICTURE(XYBandIdle, BAND, XYBand),
    J4_PICTURE(XYBandHover, BAND, XYBand),
    J4_PICTURE(XYBandDragged, BAND, XYBand),
    J4_PICTURE(RadioIdle, RADIO, Radio),
    J4_PICTURE(RadioHover, RADIO, Radio),
    J4_PICTURE(RadioPressed, RADIO, Radio),
    J4_PICTURE(RadioLit, RADIO, Radio),
    J4_PICTURE(RadioLitHover, RADIO, Radio),
    J4_PICTURE(Background, BACKGROUND, Background),
    J4_PICTURE(SliderCursor, CURSOR, Cursor),
    J4_PICTURE(MenuCheck, ICON, MenuCheck),
    J4_PICTURE(IconNew, ICON, CommandIcon),
    J4_PICTURE(IconOpen, ICON, CommandIcon),
    J4_PICTURE(IconSave, ICON, CommandIcon),
    J4_PICTURE(IconEventList, ICON, CommandIcon),
    J4_PICTURE(IconDeviceManager, ICON, CommandIcon),
    J4_PICTURE(IconCueList, ICON, CommandIcon),
    J4_PICTURE(IconCueEditor, ICON, CommandIcon),
    J4_PICTURE(IconTemplateEditor, ICON, CommandIcon),
    J4_PICTURE(IconMain, ICON, CommandIcon),
    J4_PICTURE(IconPlay, ICON, CommandIcon),
    J4_PICTURE(IconStop, ICON, CommandIcon),
    J4_PICTURE(IconRecord, ICON, CommandIcon),
    J4_PICTURE(IconInternal, ICON, CommandIcon),
    J4_PICTURE(IconTimecode, ICON, CommandIcon),
    J4_PICTURE(IconStep, ICON, CommandIcon),
    J4_PICTURE(IconSetNextMarker, ICON, CommandIcon),
    J4_PICTURE(IconSetCurrentMarker, ICON, CommandIcon),
    J4_PICTURE(IconNewTemplate, ICON, CommandIcon),
    J4_PICTURE(IconNewFolder, ICON, CommandIcon),
    J4_PICTURE(IconPerformancePanel, ICON, CommandIcon),
    J4_PICTURE(IconDisableDisabled, ICON, DisableIcon),
    J4_PICTURE(IconDisableEnabledSelected, ICON, DisableIcon),
    J4_PICTURE(IconDisableEnabled, ICON, DisableIcon),
    J4_PICTURE(TransportPlayNormal, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayHover, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayPressed, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayDisabled, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame0, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame1, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame2, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame3, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame4, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame5, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame6, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame7, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame8, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame9, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame10, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame11, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame12, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame13, BUTTON, TransportPlay),
    J4_PICTURE(TransportPlayFrame14, BUTTON, TransportPlay),
    J4_PICTURE(TransportStopNormal, BUTTON, TransportStop),
    J4_PICTURE(TransportStopHover, BUTTON, TransportStop),
    J4_PICTURE(TransportStopPressed, BUTTON, TransportStop),
    J4_PICTURE(TransportStopDisabled, BUTTON, TransportStop),
    J4_PICTURE(TransportStopActive, BUTTON, TransportStop),
    J4_PICTURE(TransportRecordNormal, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordHover, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordPressed, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordDisabled, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame0, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame1, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame2, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame3, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame4, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame5, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame6, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame7, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame8, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame9, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame10, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame11, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame12, BUTTON, TransportRecord),
    J4_PICTURE(TransportRecordFrame13, BUTTON, TransportRecord),
    J4_PICTURE(ClockModeInternal, MODE_ICON, ClockMode),
    J4_PICTURE(ClockModeTimecode, MODE_ICON, ClockMode),
    J4_PICTURE(ClockModeStep, MODE_ICON, ClockMode),
    J4_PICTURE(TimecodeNoneFrame0, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame1, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame2, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame3, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame4, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame5, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame6, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame7, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame8, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame9, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeNoneFrame10, INDICATOR, TimecodeNone),
    J4_PICTURE(TimecodeReceivingFrame0, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeReceivingFrame1, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeReceivingFrame2, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeReceivingFrame3, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeReceivingFrame4, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeReceivingFrame5, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeReceivingFrame6, INDICATOR, TimecodeReceiving),
    J4_PICTURE(TimecodeLostFrame0, INDICATOR, TimecodeLost),
    J4_PICTURE(TimecodeLostFrame1, INDICATOR, TimecodeLost),
    J4_PICTURE(TimecodeLostFrame2, INDICATOR, TimecodeLost),
    J4_PICTURE(TimecodeLostFrame3, INDICATOR, TimecodeLost),
    J4_PICTURE(EventCurrentMarker, EVENT_MARKER, EventTableMarker),
    J4_PICTURE(EventNextMarker, EVENT_MARKER, EventTableMarker),
    J4_PICTURE(EventLoopStart, EVENT_LOOP, EventTableMarker),
    J4_PICTURE(EventLoopBody, EVENT_LOOP, EventTableMarker),
    J4_PICTURE(EventLoopEnd, EVENT_LOOP, EventTableMarker),
    J4_PICTURE(DeviceTreeFolder, ICON, DeviceManager),
    J4_PICTURE(DeviceTreeTemplate, ICON, DeviceManager),
    J4_PICTURE(UniverseServed, ICON, DeviceManager),
    J4_PICTURE(UniverseNotServed, ICON, DeviceManager),
    J4_PICTURE(CueArrowUp, CUE_ARROW, CueWidget),
    J4_PICTURE(CueArrowDown, CUE_ARROW, CueWidget),
    J4_PICTURE(CueKnob, CUE_KNOB, CueWidget),
    J4_PICTURE(CueMarker, CUE_MARKER, CueWidget),
    J4_PICTURE(CueSwitchOff, CUE_SWITCH, CueWidget),
    J4_PICTURE(CueSwitchOn, CUE_SWITCH, CueWidget),
    J4_PICTURE(CueTreeGroup, ICON, CueWidget),
    J4_PICTURE(CueTreeDevice, ICON, CueWidget),
    J4_PICTURE(TemplateToolPointer, BUTTON, TemplateTool),
    J4_PICTURE(TemplateToolFader, BUTTON, TemplateTool),
    J4_PICTURE(TemplateToolPosition, BUTTON, TemplateTool),
    J4_PICTURE(TemplateToolSelect, BUTTON, TemplateTool),
    J4_PICTURE(TemplateToolMode, BUTTON, TemplateTool),
    J4_PICTURE(TemplateCursorFader, CURSOR, TemplateCursor),
    J4_PICTURE(TemplateCursorPosition, CURSOR, TemplateCursor),
    J4_PICTURE(TemplateCursorSelect, CURSOR, TemplateCursor),
    J4_PICTURE(TemplateCursorMode, CURSOR, TemplateCursor),
}};

#undef J4_PICTURE

// Runs at compile time and compares each entry's id with its index, so the first out-of-place row
// makes it return false.
constexpr bool tableInEnumOrder() {
    for (int i = 0; i < PICTURE_COUNT; ++i)
        if (static_cast<int>(PICTURES[i].id) != i) return false;
    return true;
}
// This check lets pictureInfo index the array by enum value instead of searching. For example,
// MenuCheck is enumerator 40 and is read from PICTURES[40].
static_assert(tableInEnumOrder(), "the picture table follows the enumeration");

// Pairs a menu or toolbar icon number with the picture drawn for it.
struct CommandIcon {
    int number;
    Picture icon;
};

// The icon numbers of the menus and the toolbar.
constexpr std::array<CommandIcon, 20> COMMAND_ICONS{{
    {852, Picture::IconNew},
    {851, Picture::IconOpen},
    {850, Picture::IconSave},
    {855, Picture::IconEventList},
    {854, Picture::IconDeviceManager},
    {853, Picture::IconCueList},
    {860, Picture::IconCueEditor},
    {859, Picture::IconTemplateEditor},
    {100, Picture::IconMain},
    {818, Picture::IconPlay},
    {820, Picture::IconStop},
    {816, Picture::IconRecord},
    {432, Picture::IconInternal},
    {430, Picture::IconTimecode},
    {431, Picture::IconStep},
    {817, Picture::IconSetNextMarker},
    {819, Picture::IconSetCurrentMarker},
    {579, Picture::IconNewTemplate},
    {580, Picture::IconNewFolder},
    {889, Picture::IconPerformancePanel},
}};

// Copies the numbers out in table order at compile time, so commandIconNumbers can return a span
// over a static array rather than build a list on each call.
constexpr std::array<int, COMMAND_ICONS.size()> commandNumbers() {
    std::array<int, COMMAND_ICONS.size()> numbers{};
    for (size_t i = 0; i < COMMAND_ICONS.size(); ++i) numbers[i] = COMMAND_ICONS[i].number;
    return numbers;
}
// Has static storage, so the span returned by commandIconNumbers stays valid for the whole
// program.
constexpr auto COMMAND_NUMBERS = commandNumbers();

// A family's first picture plus the look's place in it.
Picture offset(Picture first, int look) {
    // There is no range check, so the caller must keep `look` below the family's number of looks.
    // For example, FaderKnobNormal (8) + 2 gives 10, FaderKnobPressed.
    return static_cast<Picture>(static_cast<int>(first) + look);
}

// Gives a Look's position within a three-look family: Normal 0, Hover 1, Pressed 2.
int lookIndex(Look look) {
    switch (look) {
        case Look::Hover:
            return 1;
        case Look::Pressed:
            return 2;
        case Look::Normal:
            break;
    }
    // Reached by Normal and by any value outside the enumeration, which therefore shows the normal
    // look.
    return 0;
}

}  // namespace

// A view of the static table in enumeration order, valid for the whole program.
std::span<const PictureInfo> allPictures() {
    return PICTURES;
}

const PictureInfo* pictureInfo(Picture id) {
    const int index = static_cast<int>(id);
    // A Picture cast from a number past the last enumerator gets nullptr instead of reading past
    // the table.
    if (index < 0 || index >= PICTURE_COUNT) return nullptr;
    return &PICTURES[index];
}

// For example, a down arrow in hover gives FaderArrowDownNormal (3) + 1 = 4, FaderArrowDownHover.
Picture faderArrow(bool up, Look look) {
    return offset(up ? Picture::FaderArrowUpNormal : Picture::FaderArrowDownNormal,
                  lookIndex(look));
}

Picture faderTrack(bool focused) {
    return focused ? Picture::FaderTrackFocused : Picture::FaderTrackNormal;
}

Picture faderKnob(Look look) {
    return offset(Picture::FaderKnobNormal, lookIndex(look));
}

// Uses its own index because the toggle family has four looks while the momentary family has
// three.
Picture bumpButton(bool momentary, BumpLook look) {
    int index = 0;
    switch (look) {
        case BumpLook::Idle:
            index = 0;
            break;
        case BumpLook::Hover:
            index = 1;
            break;
        case BumpLook::Pressed:
            index = 2;
            break;
        case BumpLook::Latched:
            // Mapping a momentary Latched to 2 keeps the offset inside its three pictures:
            // BumpMomentaryIdle (11) + 2 = 13, BumpMomentaryPressed. Index 3 would land on
            // BumpToggleIdle.
            index = momentary ? 2 : 3;
            break;
    }
    // A look outside the enumeration leaves the index at 0, so the idle picture is shown.
    return offset(momentary ? Picture::BumpMomentaryIdle : Picture::BumpToggleIdle, index);
}

Picture xyArrow(bool up, Look look) {
    return offset(up ? Picture::XYArrowUpNormal : Picture::XYArrowDownNormal, lookIndex(look));
}

// Any axis other than X picks the Y family.
Picture xyKnob(Axis axis, Look look) {
    return offset(axis == Axis::X ? Picture::XYKnobXNormal : Picture::XYKnobYNormal,
                  lookIndex(look));
}

// The band's three pictures follow Look's order, so Pressed (2) gives XYBandDragged.
Picture xyBand(Look look) {
    return offset(Picture::XYBandIdle, lookIndex(look));
}

// Picks pictures by name rather than by offset, because the lit looks follow Pressed in the
// enumeration. Pressed returns before `lit` is read.
Picture radioButton(Look look, bool lit) {
    switch (look) {
        case Look::Pressed:
            return Picture::RadioPressed;
        case Look::Hover:
            return lit ? Picture::RadioLitHover : Picture::RadioHover;
        case Look::Normal:
            break;
    }
    // Reached by Normal and by any value outside the enumeration.
    return lit ? Picture::RadioLit : Picture::RadioIdle;
}

// Scans all 20 entries in turn and returns the first match. The table's numbers are all different,
// so at most one entry can match. For example, 818 gives IconPlay, and 0 gives nothing.
std::optional<Picture> commandIcon(int number) {
    for (const CommandIcon& entry : COMMAND_ICONS)
        if (entry.number == number) return entry.icon;
    return std::nullopt;
}

// Lists the numbers in the same order as COMMAND_ICONS, so the n-th number belongs to the n-th
// icon.
std::span<const int> commandIconNumbers() {
    return COMMAND_NUMBERS;
}

// Picks each picture by name, so the result does not depend on the two enums keeping the same
// order.
Picture disableIcon(DisableIconState state) {
    switch (state) {
        case DisableIconState::EnabledSelected:
            return Picture::IconDisableEnabledSelected;
        case DisableIconState::Enabled:
            return Picture::IconDisableEnabled;
        case DisableIconState::Disabled:
            break;
    }
    // Reached by Disabled and by any value outside the enumeration.
    return Picture::IconDisableDisabled;
}

}  // namespace j4::ui::artwork
