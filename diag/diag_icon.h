#pragma once
// The diagnostic program's icon, drawn in code: a DMX connector's five pins on a
// dark face with a test signal. Thread: the user-interface thread.

#include <QIcon>

namespace j4::diag {

QIcon diagIcon();

}  // namespace j4::diag
