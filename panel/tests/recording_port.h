#pragma once
// A console that records every call the panel makes, in order, and can refuse them
// (a console that is not running).

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "panel/engine/console_port.h"

namespace j4::panel::testing {

struct Call {
    std::string what;  // XCue YCue XLevel YLevel GM AuxCue AuxLevel
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Call& c) {
    return o << c.what << "(" << c.a << "," << c.b << ")";
}

class RecordingPort final : public ConsolePort {
  public:
    bool setXCue(int32_t f, int32_t c) override { return add("XCue", f, c); }
    bool setYCue(int32_t f, int32_t c) override { return add("YCue", f, c); }
    bool setXLevel(int32_t f, int32_t l) override { return add("XLevel", f, l); }
    bool setYLevel(int32_t f, int32_t l) override { return add("YLevel", f, l); }
    bool setGrandmasterLevel(int32_t l) override { return add("GM", l, 0); }
    bool setAuxSubCue(int32_t s, int32_t c) override { return add("AuxCue", s, c); }
    bool setAuxSubLevel(int32_t s, int32_t l) override { return add("AuxLevel", s, l); }

    // The calls since the last take.
    std::vector<Call> take() { return std::exchange(calls, {}); }
    // Only the calls of one kind (and fader, unless -1).
    std::vector<Call> of(const std::string& what, int fader = -1) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what && (fader < 0 || c.a == fader)) out.push_back(c);
        return out;
    }

    std::vector<Call> calls;
    bool accepting = true;

  private:
    bool add(const char* what, int32_t a, int32_t b) {
        calls.push_back({what, a, b});
        return accepting;
    }
};

}  // namespace j4::panel::testing
