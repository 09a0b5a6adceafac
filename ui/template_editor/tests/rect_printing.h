#pragma once
// Layout rectangles in test failures as (left, top, right, bottom).

#include <ostream>

#include "show/control.h"

namespace j4::show {

inline std::ostream& operator<<(std::ostream& out, const LayoutRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace j4::show
