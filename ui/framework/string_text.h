#pragma once
// A text of the console's string table as a QString (empty for an unknown number).

#include <QString>

#include "common/string_table.h"

namespace j4::ui {

inline QString tableText(int id) {
    const char* t = common::stringText(id);
    return QString::fromUtf8(t ? t : "");
}

}  // namespace j4::ui
