#include "midi/stream_parser.h"

namespace j4::midi {

int dataLength(uint8_t status) {
    if (!isStatusByte(status)) return -1;
    switch (status & 0xF0) {
        case 0x80:
        case 0x90:
        case 0xA0:
        case 0xB0:
        case 0xE0:
            return 2;
        case 0xC0:
        case 0xD0:
            return 1;
        default:
            break;
    }
    switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 1;
        case 0xF2:  // song position
            return 2;
        case 0xF6:  // tune request
        case 0xF8:
        case 0xFA:
        case 0xFB:
        case 0xFC:
        case 0xFE:
        case 0xFF:
            return 0;
        default:  // 0xF0 and 0xF7 (SysEx), undefined 0xF4 0xF5 0xF9 0xFD
            return -1;
    }
}

void StreamParser::reset() {
    runningStatus_ = 0;
    status_ = 0;
    have_ = need_ = 0;
    inSysex_ = false;
    strayRun_ = false;
}

void StreamParser::startMessage(uint8_t status) {
    status_ = status;
    need_ = dataLength(status);
    have_ = 0;
}

bool StreamParser::take(uint8_t b, ShortMessage& out) {
    if (isRealTime(b)) {
        // Real-time bytes may appear anywhere, even inside SysEx, and disturb nothing.
        if (dataLength(b) < 0) {
            ++counts_.malformed;
            return false;
        }
        out = ShortMessage{b, 0, 0, 0};
        return true;
    }
    if (isStatusByte(b)) {
        strayRun_ = false;
        if (inSysex_) {
            inSysex_ = false;
            ++counts_.sysex;  // ended by 0xF7 or cut short by this status: skipped either way
            if (b == 0xF7) return false;
        } else if (status_ != 0) {
            ++counts_.malformed;  // a message cut short by a new status byte
            status_ = 0;
        }
        if (b == 0xF0) {
            inSysex_ = true;
            runningStatus_ = 0;
            return false;
        }
        const int n = dataLength(b);
        if (b < 0xF0) {
            runningStatus_ = b;
        } else {
            runningStatus_ = 0;  // system common messages cancel running status
            if (n < 0) {
                ++counts_.malformed;  // 0xF7 without SysEx, undefined 0xF4/0xF5
                return false;
            }
        }
        if (n == 0) {
            out = ShortMessage{b, 0, 0, 0};
            return true;
        }
        startMessage(b);
        return false;
    }
    // A data byte.
    if (inSysex_) return false;
    if (strayRun_) return false;
    if (status_ == 0) {
        if (runningStatus_ == 0) {
            ++counts_.malformed;  // stray data: the whole run up to a status byte is one fault
            strayRun_ = true;
            return false;
        }
        startMessage(runningStatus_);
    }
    data_[have_++] = b;
    if (have_ < need_) return false;
    out = ShortMessage{status_, data_[0], need_ == 2 ? data_[1] : uint8_t(0), 0};
    status_ = 0;
    have_ = need_ = 0;
    return true;
}

void StreamParser::endChunk() {
    // A message still waiting for data bytes at the end of a chunk is broken: the
    // backend delivers whole messages, so its rest would come from an unrelated one.
    strayRun_ = false;
    if (status_ != 0) {
        ++counts_.malformed;
        status_ = 0;
        have_ = need_ = 0;
    }
}

}  // namespace j4::midi
