#pragma once
// The simulated interfaces as a bus the driver opens devices on, with the pacing that
// steps them: in real time (each interface at its own frame rate, on one thread with
// absolute deadlines, so no rate drifts however late a frame is delivered; a rate
// change takes effect from the last frame sent) or by hand.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "driver/device_io.h"
#include "driver/interface_model.h"
#include "driver/sim/simulated_device.h"
#include "driver/sim/transcript.h"
#include "platform/event.h"

namespace j4::driver::sim {

class SimulatedBus : public DeviceBus {
  public:
    SimulatedBus();
    ~SimulatedBus() override;

    // An interface of `model` in `slot`; replaces what was there.
    std::shared_ptr<SimulatedDevice> addDevice(Model model, int slot);
    // The interface in `slot`, whatever its model; null when there is none.
    std::shared_ptr<SimulatedDevice> device(int slot) const;

    std::unique_ptr<DeviceIo> open(const std::string& deviceName) override;

    // Every interface one frame on.
    void stepAll(int frames = 1);
    bool startRealTime();
    void stopRealTime();

    Transcript& transcript() { return *transcript_; }

  private:
    void pace();

    mutable std::mutex mutex_;
    std::map<int, std::shared_ptr<SimulatedDevice>> devices_;
    std::shared_ptr<Transcript> transcript_;
    std::thread pacer_;
    platform::Event stopPacing_{platform::Event::Reset::Manual};
};

}  // namespace j4::driver::sim
