#pragma once
// Where things are in the Event List window's header, and what a click there means. The
// header is 47 pixels high across the window; the four tabs are 105 wide from the left
// (tab i at x = 105 i), the selected one drawn 2 pixels wider on each side and 2 taller,
// raised above the others; the transport strip sits at (440, 0)-(800, 38).
//
// Inside a tab (offsets from its unraised top-left corner): the caption "Event List n" at
// (10, 5), the "disabled" check box at x 11..26 with its label at (28, 21), and the
// 16 x 16 state picture at (83, 8).
//
// Plain data and functions, any thread.

#include <optional>

#include "common/clock_fields.h"

namespace j4::ui::event_list {

// A rectangle [left, right) x [top, bottom).
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Box&) const = default;
};

inline constexpr int HEADER_HEIGHT = 47;
inline constexpr int TAB_COUNT = 4;
inline constexpr int TAB_WIDTH = 105;
inline constexpr int TAB_TOP = 4;  // an unselected tab; the selected one starts at 2

// The tab frame as drawn: the selected tab 2 wider on each side and 2 taller.
[[nodiscard]] Box tabFrame(int tab, bool selected);
// The caption's top-left corner, the check box and its label's top-left corner, the
// state picture, all in header coordinates.
struct TabParts {
    int captionX, captionY;
    Box checkBox;
    int labelX, labelY;
    Box statePicture;
};
[[nodiscard]] TabParts tabParts(int tab);

// What a left click in the header hits: a tab's check box, a tab elsewhere, or nothing
// (right of the tabs, or outside the header).
struct HeaderHit {
    enum Kind { Nothing, Tab, CheckBox } kind = Nothing;
    int tab = -1;
    bool operator==(const HeaderHit&) const = default;
};
[[nodiscard]] HeaderHit hitHeader(int x, int y);

// A click on tab `clicked`: nothing when it is already the selected one; otherwise the
// recording (if any) is stopped first and the tab becomes the current list.
struct TabSelection {
    bool select = false;
    bool stopRecordingFirst = false;
    bool operator==(const TabSelection&) const = default;
};
[[nodiscard]] TabSelection selectTab(int clicked, int selected, common::ClockState state);

// The transport strip and its parts, in strip coordinates.
inline constexpr Box TRANSPORT_STRIP{440, 0, 800, 38};
inline constexpr Box PLAY_BUTTON{0, 3, 32, 35};
inline constexpr Box STOP_BUTTON{38, 3, 70, 35};
inline constexpr Box RECORD_BUTTON{76, 3, 108, 35};
inline constexpr Box MODE_SELECTOR{118, 5, 158, 50};
inline constexpr Box TIME_FIELD{166, 10, 260, 32};
inline constexpr Box TIMECODE_INDICATOR{270, 8, 294, 32};

}  // namespace j4::ui::event_list
