#pragma once
// Results of the skin reader and writer: errors are values. An error names the element
// it is about by its path in the skin file ("General/Tap/Idle/Region: ...") so a skin
// author can find it.

#include <memory>
#include <string>
#include <utility>

#include "panel/skin/skin.h"

namespace j4::panel::skin {

struct [[nodiscard]] SkinStatus {
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    static SkinStatus failure(std::string why) { return {std::move(why)}; }
};

// A whole skin, or why there is none. The skin is on the heap: it holds some 1,500
// pictures and is moved into place by the caller only when it loaded completely.
struct [[nodiscard]] LoadedSkin {
    std::unique_ptr<Skin> skin;  // set on success
    std::string error;           // why not, otherwise

    bool ok() const { return skin != nullptr; }
};

}  // namespace j4::panel::skin
