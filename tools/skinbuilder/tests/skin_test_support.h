#pragma once
// Helpers of the skin builder's tests: the shipped layout descriptions, edits of a
// description by a dotted key path (to break one key at a time), and skins built once
// per test program. The QGuiApplication the drawing needs lives for the whole program
// (skin_test_support.cpp registers it).

#include <ostream>
#include <string>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "panel/skin/skin.h"
#include "tools/skinbuilder/skin_layout.h"

namespace j4::tools::skinbuilder::testing {

struct ShippedSkin {
    const char* file;
    const char* name;
};
// Test names and failure messages show the skin's name.
inline void PrintTo(const ShippedSkin& skin, std::ostream* out) {
    *out << skin.name;
}

inline constexpr ShippedSkin SHIPPED_SKINS[] = {{"graphite.json", "Graphite"},
                                                {"daylight.json", "Daylight"}};

std::string layoutPath(const char* file);
QJsonObject layoutJson(const char* file);
// The description with the value at `path` ("chaser.level.up") replaced, or removed
// when `value` is undefined. An index into a list is a number ("chaserAt.1").
QByteArray edited(QJsonObject root, const QString& path, const QJsonValue& value);
// The shipped layout, decoded; fails the test when it does not decode.
SkinLayout shippedLayout(const char* file);
// The skin built from a shipped layout, built once per program.
const panel::skin::Skin& shippedSkin(const char* file);
// The skin built from an edited description (must decode).
panel::skin::Skin builtFrom(const QByteArray& json);

}  // namespace j4::tools::skinbuilder::testing
