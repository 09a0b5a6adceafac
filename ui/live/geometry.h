#pragma once
// Points and rectangles in a control's own pixel coordinates (origin at its top-left
// corner). Rectangles are half-open: a part that spans rows 16..44 holds rows 16 to 43,
// so neighbouring parts (arrow 16..44, track 44..194) never share a row.

namespace j4::ui::live {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace j4::ui::live
