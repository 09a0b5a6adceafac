// j4_skinbuilder: draws the panel's skins from their layout descriptions at build time,
// and renders them for review.
//
//   j4_skinbuilder LAYOUT.json SKIN.qsk          build the skin and write the skin file
//   j4_skinbuilder --check LAYOUT.json           build the skin, check its rules, count it
//   j4_skinbuilder --sheet LAYOUT.json OUT.png   every picture on one contact sheet
//   j4_skinbuilder --face LAYOUT.json OUT.png    the whole face composed at rest
//
// A layout that cannot be read, or a skin that breaks a rule (skin_rules.h), is reported
// on stderr and nothing is written; the exit code is then 1 (2 for a wrong command line).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "tools/skinbuilder/skin_builder.h"
#include "tools/skinbuilder/skin_face.h"
#include "tools/skinbuilder/skin_file.h"
#include "tools/skinbuilder/skin_inventory.h"
#include "tools/skinbuilder/skin_layout.h"
#include "tools/skinbuilder/skin_rules.h"
#include "tools/skinbuilder/skin_sheet.h"

namespace {

using namespace j4::tools::skinbuilder;

constexpr const char* USAGE =
    "usage: j4_skinbuilder LAYOUT.json SKIN.qsk\n"
    "       j4_skinbuilder --check LAYOUT.json\n"
    "       j4_skinbuilder --sheet LAYOUT.json OUT.png\n"
    "       j4_skinbuilder --face LAYOUT.json OUT.png\n"
    "Draws a skin of the panel from its layout description and writes the skin file,\n"
    "or renders it for review.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "j4_skinbuilder: %s\n", message.c_str());
    return 1;
}

int savePng(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) return fail("cannot write " + path.toStdString());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    std::string mode = "--write";
    if (!args.empty() && args[0].rfind("--", 0) == 0) {
        mode = args[0];
        args.erase(args.begin());
    }
    const std::size_t wanted = mode == "--check" ? 1 : 2;
    if ((mode != "--write" && mode != "--check" && mode != "--sheet" && mode != "--face") ||
        args.size() != wanted) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // The builder runs during the build, without a display or a session: text only
    // needs fonts, and a private runtime folder spares the toolkit's warning about it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const LayoutResult layout = loadSkinLayout(QString::fromStdString(args[0]));
    if (!layout.layout) return fail(layout.error);
    const j4::panel::skin::Skin skin = buildSkin(*layout.layout);
    const std::vector<std::string> problems = checkSkin(skin);
    if (!problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
        return fail(args[0] + ": the skin breaks " + std::to_string(problems.size()) +
                    " rule(s); nothing written");
    }
    const QString out = args.size() > 1 ? QString::fromStdString(args[1]) : QString();
    if (mode == "--check") {
        // What the skin amounts to, for its author: the panel hit-tests every shape.
        std::size_t pictures = 0;
        long rectangles = 0;
        for (const SkinItem& item : inventoryOf(skin)) {
            for (const SkinPicture& p : item.pictures) {
                ++pictures;
                rectangles += p.image->shape.rectCount();
            }
        }
        std::printf("%s: every rule kept; %zu pictures, %ld shape rectangles\n",
                    layout.layout->name.toUtf8().constData(), pictures, rectangles);
        return 0;
    }
    if (mode == "--sheet")
        return savePng(renderContactSheet(skin, layout.layout->name, layout.layout->palette.panel),
                       out);
    if (mode == "--face") return savePng(renderFace(skin), out);
    const std::string error = writeSkinFile(skin, args[1]);
    return error.empty() ? 0 : fail(error);
}
