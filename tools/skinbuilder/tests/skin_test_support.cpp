/*
 * Backs the test helpers. A global gtest environment creates one QGuiApplication before any test
 * runs and destroys it after the last. Layout files are read from J4_SKIN_LAYOUT_DIR. edited()
 * rewrites one value reached by a dotted path through nested JSON objects and arrays. Shipped
 * skins are built once each and kept in a static map, so tests share them by reference.
 * shippedLayout and builtFrom fail the current test on a decode error and go on with an empty
 * SkinLayout.
 */
#include "tools/skinbuilder/tests/skin_test_support.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include "tools/skinbuilder/skin_builder.h"

namespace j4::tools::skinbuilder::testing {

namespace {

// One application for the whole program, made before the first test and gone after
// the last, while the toolkit can still free its caches.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Run by hand as under CTest: no display is needed, only fonts.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    // argc_ and argv_ are members because QGuiApplication keeps referring to the argc and argv it
    // was given for as long as it lives.
    int argc_ = 1;
    char name_[16] = "skinbuilder";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// Registered during static initialization, before main runs the tests. gtest takes ownership of
// the environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Rebuilds each level on the way back up, because QJsonValue copies cannot be edited in place. For
// example, "chaserAt.1" takes chaserAt from the root object and then sets index 1 of that array.
// Removing a value with Undefined works only on object keys.
QJsonValue editedValue(const QJsonValue& node, QStringList keys, const QJsonValue& value) {
    const QString key = keys.takeFirst();
    if (node.isArray()) {
        QJsonArray a = node.toArray();
        const int i = key.toInt();
        if (keys.isEmpty())
            a[i] = value;
        else
            a[i] = editedValue(a[i], keys, value);
        return a;
    }
    // Any node that is not an array, including a key that is absent, is treated as an object. A
    // path through missing keys therefore creates empty objects along the way.
    QJsonObject o = node.toObject();
    if (keys.isEmpty()) {
        if (value.isUndefined())
            o.remove(key);
        else
            o[key] = value;
    } else {
        o[key] = editedValue(o[key], keys, value);
    }
    return o;
}

}  // namespace

std::string layoutPath(const char* file) {
    return std::string(J4_SKIN_LAYOUT_DIR) + "/" + file;
}

QJsonObject layoutJson(const char* file) {
    QFile f(QString::fromStdString(layoutPath(file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << layoutPath(file);
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray edited(QJsonObject root, const QString& path, const QJsonValue& value) {
    const QJsonValue out = editedValue(root, path.split(QLatin1Char('.')), value);
    return QJsonDocument(out.toObject()).toJson();
}

SkinLayout shippedLayout(const char* file) {
    const LayoutResult result = loadSkinLayout(QString::fromStdString(layoutPath(file)));
    EXPECT_TRUE(result.layout.has_value()) << result.error;
    // value_or lets the test continue, already marked failed, instead of throwing.
    return result.layout.value_or(SkinLayout{});
}

const panel::skin::Skin& shippedSkin(const char* file) {
    // Keyed by file name. std::map never moves its entries, so references handed out earlier stay
    // valid as more skins are added.
    static std::map<std::string, panel::skin::Skin> built;
    auto found = built.find(file);
    if (found == built.end()) found = built.emplace(file, buildSkin(shippedLayout(file))).first;
    return found->second;
}

panel::skin::Skin builtFrom(const QByteArray& json) {
    const LayoutResult result = readSkinLayout(json, QStringLiteral("edited"));
    EXPECT_TRUE(result.layout.has_value()) << result.error;
    return buildSkin(result.layout.value_or(SkinLayout{}));
}

}  // namespace j4::tools::skinbuilder::testing
