#include "installcheck/osgate.h"

#include "installcheck/refusal.h"
#include "installcheck/system_check.h"

extern "C" int32_t EntryPoint1(int32_t) {
    using namespace j4::installcheck;
    try {
        const auto missing = missingRequirements(readSystemFacts());
        if (missing.empty()) return 1;
        showRefusal(processRefusalOutput(), missing);
    } catch (...) {
        // No exception leaves the library; a check that could not be made refuses.
    }
    return 0;
}
