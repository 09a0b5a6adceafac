/*
 * Renders a Template's control list as indented text. controlsText hands each top-level control to
 * describe, which writes one line for the control's kind; for a mode control, describe recurses
 * into each page's sub-controls. Everything goes into one shared ostringstream, so the callers
 * place the line breaks: controlsText ends each top-level control with a newline, and the mode
 * case starts each page line and sub-control line with one.
 */
#include "show/fixture_import/control_text.h"

#include <sstream>

#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"

namespace j4::show::fixture_import {

namespace {

// Writes no trailing newline. The indent comes first so that nested sub-controls line up under
// their page line.
void describe(const Control& c, std::ostringstream& out, const std::string& indent) {
    out << indent;
    switch (c.kind()) {
        case ControlKind::Fader: {
            const auto& f = static_cast<const FaderControl&>(c);
            // A two-channel fader prints the high (coarse) offset before the slash and the fine
            // offset after it, e.g. coarse 7 and fine 8 give "fader16 7/8".
            if (f.twoChannels())
                out << "fader16 " << f.highChannelOffset() << "/" << f.channelOffset();
            else
                out << "fader " << f.channelOffset();
            out << (f.grandMasterControlled() ? " gm " : " ") << f.name() << " " << f.minimum()
                << ".." << f.maximum();
            break;
        }
        case ControlKind::Select: {
            const auto& s = static_cast<const SelectControl&>(c);
            out << "select " << s.channelOffset() << " " << s.name() << ":";
            for (const SelectItem& item : s.items())
                out << " " << int(item.value) << " " << item.description << "|";
            break;
        }
        case ControlKind::Position: {
            const auto& p = static_cast<const PositionControl&>(c);
            if (p.fourChannels())
                out << "position " << p.panOffset() << "," << p.panFineOffset() << ","
                    << p.tiltOffset() << "," << p.tiltFineOffset();
            else
                out << "position " << p.panOffset() << "," << p.tiltOffset();
            out << " " << p.name();
            break;
        }
        case ControlKind::Mode: {
            const auto& m = static_cast<const PagedModeControl&>(c);
            out << "mode " << m.channelOffset() << (m.active() ? " active " : " ") << m.name();
            for (const ModePage& page : m.pages()) {
                out << "\n"
                    << indent << "  page " << int(page.modeValue) << " " << int(page.rangeLow)
                    << ".." << int(page.rangeHigh) << " " << page.tabText;
                for (const auto& sub : page.controls) {
                    out << "\n";
                    // Sub-controls get four more spaces than the mode line, which is two more than
                    // their page line.
                    describe(*sub, out, indent + "    ");
                }
            }
            break;
        }
    }
}

}  // namespace

std::string controlsText(const ControlList& controls) {
    std::ostringstream out;
    for (const auto& c : controls) {
        describe(*c, out, "");
        out << "\n";
    }
    return out.str();
}

}  // namespace j4::show::fixture_import
