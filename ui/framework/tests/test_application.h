#pragma once
// The Qt application a windows test needs, with the argument list Qt keeps a reference
// to living as long as it does. Make one per test (or per test suite) and let it go
// before the program exits, so the toolkit frees its caches while it still can.

#include <QApplication>

namespace j4::ui::testing {

struct TestApplication {
    int argc = 1;
    char name[8] = "j4-test";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

}  // namespace j4::ui::testing
