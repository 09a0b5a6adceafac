/*
 * Encodes and decodes the fixed 44-byte placement record, and reads and writes it per window under
 * the window-position settings key. decodePlacement refuses anything whose size, length field,
 * state or rectangle it cannot trust, so loadPlacement returns either a usable rectangle or
 * nothing.
 */
#include "ui/framework/window_placement.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/settings_names.h"

namespace j4::ui {

namespace {
// A rectangle no screen shows: beyond it a stored placement is taken as damaged.
constexpr int32_t LARGEST_COORDINATE = 100'000;
constexpr int32_t SMALLEST_SIDE = 50;
}  // namespace

std::vector<uint8_t> encodePlacement(const WindowPlacement& p) {
    common::ByteWriter out;
    out.int32(static_cast<int32_t>(PLACEMENT_RECORD_BYTES));
    out.int32(0);  // flags
    out.int32(static_cast<int32_t>(p.state));
    // Decode reads these four fields and discards them, so only the state and the normal rectangle
    // round-trip.
    for (int i = 0; i < 4; ++i) out.int32(-1);  // minimised and maximised positions: default
    out.int32(p.left);
    out.int32(p.top);
    out.int32(p.right);
    out.int32(p.bottom);
    return out.take();
}

std::optional<WindowPlacement> decodePlacement(const std::vector<uint8_t>& record) {
    if (record.size() != PLACEMENT_RECORD_BYTES) return std::nullopt;
    common::ByteReader in(record);
    const int32_t length = in.int32();
    (void)in.int32();  // flags
    const int32_t state = in.int32();
    for (int i = 0; i < 4; ++i) (void)in.int32();
    WindowPlacement p;
    p.left = in.int32();
    p.top = in.int32();
    p.right = in.int32();
    p.bottom = in.int32();
    // The reader's failure flag and the embedded length are checked after every field has been
    // read, so one test covers both.
    if (!in.ok() || length != static_cast<int32_t>(PLACEMENT_RECORD_BYTES)) return std::nullopt;
    if (state < 1 || state > 3) return std::nullopt;
    p.state = static_cast<ShowState>(state);
    for (const int32_t c : {p.left, p.top, p.right, p.bottom})
        if (c < -LARGEST_COORDINATE || c > LARGEST_COORDINATE) return std::nullopt;
    // A rectangle that is inverted or too small is refused: left 100 and right 120 give a width of
    // 20, which is below 50.
    if (p.width() < SMALLEST_SIDE || p.height() < SMALLEST_SIDE) return std::nullopt;
    return p;
}

std::optional<WindowPlacement> loadPlacement(const platform::SettingsStore& user,
                                             const std::string& window) {
    const auto record = user.readBinary(common::SETTINGS_KEY_WINDOW_POS, window);
    return record ? decodePlacement(*record) : std::nullopt;
}

bool savePlacement(platform::SettingsStore& user, const std::string& window,
                   const WindowPlacement& placement) {
    return user.writeBinary(common::SETTINGS_KEY_WINDOW_POS, window, encodePlacement(placement));
}

}  // namespace j4::ui
