// The "metronome" beat plug-in: beats at a settable tempo, so chasers can be locked to a
// beat without any audio input. The tempo (user setting "BPM", default 120) and the
// chasers it steps ("Chasers", a mask, default all four) are read from the key
// "Software\Corvanta\Quelvo\Metronome" when the plug-in starts; QuelvoMetronomeSetTempo
// changes the tempo while it runs.

#include <cstring>

#include "panel/plugins/metronome/metronome.h"
#include "panel/plugins/quelvo_plugin.h"
#include "platform/settings_store.h"

#define QUELVO_PI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* METRONOME_KEY = "Software\\Corvanta\\Quelvo\\Metronome";

j4::panel::plugins::Metronome& metronome() {
    static j4::panel::plugins::Metronome instance;
    return instance;
}

}  // namespace

QUELVO_PI_EXPORT int32_t QuelvoPIInitialize(int32_t /*reserved*/, QuelvoPIBeatSemaphore* semaphore,
                                            uint32_t* /*flags*/) {
    if (!semaphore || !semaphore->release) return -1;
    const j4::platform::SettingsStore user(j4::platform::SettingsScope::User);
    const uint32_t bpm =
        user.readNumber(METRONOME_KEY, "BPM").value_or(j4::panel::plugins::Metronome::DEFAULT_BPM);
    const uint32_t mask = user.readNumber(METRONOME_KEY, "Chasers").value_or(0x0F) & 0x0F;
    return metronome().start(*semaphore, static_cast<int>(bpm), static_cast<uint8_t>(mask)) ? 0
                                                                                            : -1;
}

QUELVO_PI_EXPORT int32_t QuelvoPICleanup(void) {
    metronome().stop();
    return 0;
}

QUELVO_PI_EXPORT int32_t QuelvoPIGetEventData(uint8_t* buffer) {
    uint8_t mask = 0;
    if (!buffer || !metronome().takeBeat(mask)) return 1;
    const int32_t type = QUELVO_PI_EVENT_BEAT;
    std::memcpy(buffer, &type, sizeof type);
    buffer[4] = mask;
    return 0;
}

// 0 when the tempo (beats per minute) was taken, -1 when it is out of range.
QUELVO_PI_EXPORT int32_t QuelvoMetronomeSetTempo(int32_t bpm) {
    return metronome().setTempo(bpm) ? 0 : -1;
}
