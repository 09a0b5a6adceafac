#include "panel/engine/crossfader.h"

namespace j4::panel {

void Crossfader::adjust(bool stopRate, double delta) {
    if (stopRate && rate_ != 0) {
        rate_ = 0;
        return;
    }
    position_ = clampLevel(position_ + delta);
}

std::pair<double, double> Crossfader::tick() {
    if (rate_ != 0) {
        position_ += rate_;
        if (position_ >= FULL || position_ <= 0) {
            position_ = clampLevel(position_);
            rate_ = 0;
        }
    }
    if (!active_) return {FULL, FULL};
    return {FULL - position_, position_};
}

}  // namespace j4::panel
