/*
 * Starts the driver. On any outcome but Ready, it shows the matching message with a warning icon
 * and OK, then finishes the driver and returns false.
 */
#include "diag/diag_startup.h"

#include "diag/diag_texts.h"

namespace j4::diag {

bool startDiagnostic(DiagDriver& driver, const std::string& library, int slot,
                     common::Prompt& prompt) {
    const StartOutcome outcome = driver.start(library, slot);
    if (outcome == StartOutcome::Ready) return true;
    common::PromptRequest request;
    request.text = startMessage(outcome);
    request.captionId = 0;
    request.caption = TEXT_FATAL_ERROR;
    request.buttons = common::PromptButtons::Ok;
    request.icon = common::PromptIcon::Warning;
    prompt.ask(request);
    // Cleanup runs after a failed start too, because start() may already have initialised the
    // slot.
    driver.finish();
    return false;
}

}  // namespace j4::diag
