// Writes the demo show from the built-in libraries:
//
//   j4_make_demo_show TEMPLATE_FOLDER EFFECT_FOLDER OUT.j4

#include <cstdio>

#include "common/program_usage.h"
#include "data/demo/demo_show.h"
#include "engine/manual_clock.h"

namespace {
// printUsage prints this on a help request or a wrong argument count.
constexpr const char* USAGE =
    "usage: j4_make_demo_show TEMPLATE_FOLDER EFFECT_FOLDER OUT.j4\n"
    "Writes the demo show, built from the Templates and effects of the two folders.\n";
}  // namespace

int main(int argc, char** argv) {
    using namespace j4;
    // asksForHelp is passed again so printUsage can tell a help request from a wrong count, e.g.
    // two arguments.
    if (common::asksForHelp(argc, argv) || argc != 4)
        return common::printUsage(USAGE, common::asksForHelp(argc, argv));
    show::TemplateStore templates;
    show::EffectLibrary effects;
    // Any message from either scan ends the program with status 1 before a show is built.
    if (templates.scanFolder(argv[1]) != show::MessageId::None ||
        effects.scanFolder(argv[2]) != show::MessageId::None) {
        std::fprintf(stderr, "j4_make_demo_show: the libraries do not scan cleanly\n");
        return 1;
    }
    engine::ManualClock clock;
    show::CueStore cues;
    show::DeviceStore devices;
    engine::Engine engine(clock, cues);
    engine.initialise();
    const console::ShowObjects objects{engine, devices, cues, effects};
    // The document wraps the same objects the build fills below, so save() writes what
    // buildDemoShow left in them.
    console::ShowDocument document(objects, nullptr);
    std::string error;
    if (!data::buildDemoShow(objects, templates, &error)) {
        std::fprintf(stderr, "j4_make_demo_show: %s\n", error.c_str());
        return 1;
    }
    // A failed save prints its reason and gives status 1; success gives 0.
    const console::SaveResult saved = document.save(argv[3]);
    if (!saved.ok()) {
        std::fprintf(stderr, "j4_make_demo_show: %s\n", saved.reason.c_str());
        return 1;
    }
    return 0;
}
