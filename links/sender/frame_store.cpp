#include "links/sender/frame_store.h"

#include <algorithm>
#include <cstring>

#include "common/frame_sink.h"

namespace j4::links {

int FrameStore::store(int firstChannel, int length, const uint8_t* bytes) {
    if (!common::isFrameRange(firstChannel, length)) return -1;
    if (length > 0 && bytes == nullptr) return -1;
    {
        std::lock_guard lock(mutex_);
        if (length > 0) std::memcpy(frame_.data() + (firstChannel - 1), bytes, length);
    }
    frameEvent_.set();
    return 0;
}

void FrameStore::snapshot(common::DmxFrame& out,
                          const std::array<int, common::UNIVERSES>& lengths) const {
    std::lock_guard lock(mutex_);
    for (int k = 0; k < common::UNIVERSES; ++k) {
        const int n = std::clamp(lengths[k], 0, common::CHANNELS_PER_UNIVERSE);
        const size_t at = static_cast<size_t>(k) * common::CHANNELS_PER_UNIVERSE;
        if (n > 0) std::memcpy(out.data() + at, frame_.data() + at, static_cast<size_t>(n));
    }
}

void FrameStore::clear() {
    std::lock_guard lock(mutex_);
    frame_.fill(0);
}

}  // namespace j4::links
