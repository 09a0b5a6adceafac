/*
 * Turns one queued automation command into a call on the engine's live controls, mixer layers or
 * Event Lists, and reports the result as a CommandOutcome. Each command is first checked by
 * automation::checkCommand against its code, arguments and show path. Only a valid command reaches
 * the switch. commandOutcomeText gives the log text for each outcome.
 */
#include "console/automation_commands.h"

#include <cstring>

#include "automation/commands.h"
#include "console/transport_actions.h"

namespace j4::console {

namespace {

using automation::CommandCode;

CommandOutcome outcome(bool ok) {
    return ok ? CommandOutcome::Done : CommandOutcome::Failed;
}

}  // namespace

CommandOutcome AutomationCommands::execute(const J4AutoCommand& c) {
    // The path field is read only up to its size: an unterminated field is refused.
    const void* end = std::memchr(c.path, '\0', sizeof c.path);
    // Without a terminator the length is 0. That view is never checked, because the test below
    // refuses the command first.
    const std::string_view path(c.path, end ? static_cast<const char*>(end) - c.path : 0);
    // Short-circuit order matters here: checkCommand only sees a path that ended inside the field.
    if (!end || automation::checkCommand(c.code, c.argument1, c.argument2, path) !=
                    automation::CommandCheck::Valid)
        return CommandOutcome::Refused;

    const int32_t a1 = c.argument1;
    const int32_t a2 = c.argument2;
    engine::Mixer& mixer = engine_.mixer();
    engine::EventLists& lists = engine_.eventLists();
    // The cast is only reached after checkCommand returned Valid for this code.
    switch (static_cast<CommandCode>(c.code)) {
        // The live controls take a number one above the command's argument, so argument1 0 names
        // submaster 1. RecallPreset below uses the same step.
        case CommandCode::SetSubmasterLevel:
            // Through the live controls, so the record hook logs a submaster at full.
            return outcome(engine_.live().setSubmasterLevel(a1 + 1, a2));
        case CommandCode::RecallPreset:
            // Not marked as a change of the show (unlike a recall from the DMX input).
            return outcome(engine_.live().loadPreset(a1 + 1));
        // setGrandMaster reports nothing back, so this command is always Done once it is valid.
        case CommandCode::SetGrandmasterLevel:
            engine_.live().setGrandMaster(a1);
            return CommandOutcome::Done;
        case CommandCode::SetXLevel:
            return outcome(mixer.setLayerLevel(common::xLayer(a1), a2));
        case CommandCode::SetYLevel:
            return outcome(mixer.setLayerLevel(common::yLayer(a1), a2));
        case CommandCode::SetSubmasterCue:
            return outcome(mixer.setLayerCue(common::submasterLayer(a1), a2));
        case CommandCode::SetXCue:
            return outcome(mixer.setLayerCue(common::xLayer(a1), a2));
        case CommandCode::SetYCue:
            return outcome(mixer.setLayerCue(common::yLayer(a1), a2));
        // A false result means the mode was not changed in this state. That is reported as Ignored
        // rather than Failed.
        case CommandCode::SetTransportMode:
            return lists.setModeWhenStopped(static_cast<common::ClockMode>(a1))
                       ? CommandOutcome::Done
                       : CommandOutcome::Ignored;
        case CommandCode::Play:
            return outcome(lists.play(a1));
        case CommandCode::Stop:
            return outcome(lists.stop());
        case CommandCode::Record:
            return outcome(lists.record(a1));
        case CommandCode::Automate:
            return outcome(automateSection(engine_, a1, a2));
        // This is Done as soon as the path is handed on, or dropped when no callback was given.
        // Whether the show then opens is not known here.
        case CommandCode::Load:
            if (openShow_) openShow_(std::string(path));
            return CommandOutcome::Done;
        case CommandCode::SetAuxSubLevel:
            return outcome(mixer.setLayerLevel(common::auxSubmasterLayer(a1), a2));
        case CommandCode::SetAuxSubCue:
            return outcome(mixer.setLayerCue(common::auxSubmasterLayer(a1), a2));
    }
    // Reached only for a code that no case above handles.
    return CommandOutcome::Refused;
}

const char* commandOutcomeText(CommandOutcome o) {
    switch (o) {
        case CommandOutcome::Done:
            return "done";
        case CommandOutcome::Refused:
            return "refused (malformed)";
        case CommandOutcome::Ignored:
            return "ignored";
        case CommandOutcome::Failed:
            return "failed";
    }
    // This covers a value outside the four enumerators.
    return "?";
}

}  // namespace j4::console
