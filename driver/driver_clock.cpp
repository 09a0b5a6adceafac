/*
 * Advances the driver's show clock once per status packet from the interface. A packet with valid
 * timecode sets the clock to that time, adding the offset when the packet's flag asks for it, and
 * records the packet's rate. Once locked, packets without usable timecode make the clock count
 * frames on its own at the last rate seen. When the count of such packets passes three, the
 * caller's switch either moves the clock to lost-timecode free running or drops the lock.
 * reportedFrameRate turns the last rate back into a rate code.
 */
#include "driver/driver_clock.h"

#include "driver/packets.h"

namespace j4::driver {

void DriverClock::advanceFreeRunning() {
    // The rate comes from the last decoded timecode. Plain 30 fps falls through to the shared
    // stepFrame.
    switch (lastTimecodeFlags & FLAG_RATE_MASK) {
        case FLAG_RATE_24:
            // The index wraps after 23, so INC24 is only read at 0-23 and each 24 steps add
            // exactly 1000 ms.
            if (++frameIndex > 23) frameIndex = 0;
            addToTime(INC24[frameIndex]);
            break;
        case FLAG_RATE_25:
            if (++frameIndex > 24) frameIndex = 0;
            // Every 25 fps frame lasts exactly 40 ms, and 25 × 40 = 1000.
            addToTime(40);
            break;
        case FLAG_RATE_30_DROP:
            // Drop-frame labels keep real time by skipping numbers; counting frames
            // free, each lasts 1001/30 ms.
            if (++frameIndex > 29) frameIndex = 0;
            addToTime(INC2997[frameIndex]);
            break;
        default:
            stepFrame();
            break;
    }
}

bool DriverClock::onStatusPacket(const Packet& status, bool keepRunningWhenLost) {
    const auto timecode = decodeTimecode(status);
    // A packet whose digits are out of range carries no usable timecode.
    noteTimecode((status[0] & FLAG_TIMECODE) && (timecode || (status[1] & STATUS_SKIP_TIMECODE)));
    // A stopped clock neither advances nor reaches a stop time, so there is no transport packet to
    // send.
    if (!running()) return false;

    // Step mode ignores incoming timecode and moves one frame per packet.
    if (mode == static_cast<int32_t>(common::ClockMode::Step)) {
        stepFrame();
    } else if (timecodeStatus == static_cast<int32_t>(common::TimecodeStatus::LostFreeRunning)) {
        advanceFreeRunning();
    } else if (timecode) {
        lastTimecodeFlags = timecode->flags;
        // For example, 01:00:00:15 at 25 fps gives 3600 × 1000 + 40 × 15 = 3 600 600 ms.
        int64_t t = int64_t{1000} * timecode->seconds +
                    frameMilliseconds(timecode->flags, timecode->frameIndex);
        if (timecode->flags & FLAG_ADD_OFFSET) t += offset;
        takeTimecode(t, timecode->frameIndex);
    } else if (locked) {
        advanceFreeRunning();
        if (++freeRunCount > 3) {
            if (keepRunningWhenLost) {
                timecodeStatus = static_cast<int32_t>(common::TimecodeStatus::LostFreeRunning);
            } else {
                locked = false;
                // The count restarts, so a later lock and loss again allows three more packets
                // before acting.
                freeRunCount = 0;
            }
        }
    }
    return endAtStopTimes();
}

int32_t DriverClock::reportedFrameRate() const {
    if (!locked) return frameRateCode;
    // These codes are the inverse of the simulated device's rateFlagsOfCode: 2 drop-frame, 3 for
    // 25, 4 for 24 and 1 otherwise.
    switch (lastTimecodeFlags & FLAG_RATE_MASK) {
        case FLAG_RATE_30_DROP:
            return 2;
        case FLAG_RATE_25:
            return 3;
        case FLAG_RATE_24:
            return 4;
        default:
            return 1;
    }
}

}  // namespace j4::driver
