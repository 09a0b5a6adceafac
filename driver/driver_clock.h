#pragma once
// The driver's show clock: the shared clock fields and rules (common::ClockRules) plus
// what only the driver has, following the interface's timecode: the offset, the frame
// rate and the rate of the last timecode, and one update per status packet. Plain data
// and logic; the Driver holds the clock lock and sends the transport packet when asked to.

#include <cstdint>

#include "common/clock_rules.h"
#include "driver/device_io.h"

namespace j4::driver {

class DriverClock : public common::ClockRules {
  public:
    int32_t offset = 0;
    int32_t frameRateCode = 1;
    uint8_t lastTimecodeFlags = 0;

    // One status packet. `keepRunningWhenLost` is the lost-timecode switch. Returns
    // true when a stop time ended playback (the state changed to 0 and the caller must
    // send the transport packet).
    bool onStatusPacket(const Packet& status, bool keepRunningWhenLost);

    // DMXDllGetFrameRate: the stored code until timecode is locked, then the rate of
    // the last decoded timecode.
    int32_t reportedFrameRate() const;

  private:
    void advanceFreeRunning();
};

}  // namespace j4::driver
