// The starter Template library. Channel offsets count from 0 (the fixture's first
// channel); layouts place controls side by side on the Template Editor's grid.
#include <initializer_list>

#include "data/library_sources.h"
#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"

namespace j4::data {

using show::ControlList;
using show::FaderControl;
using show::ModePage;
using show::PagedModeControl;
using show::PositionControl;
using show::SelectControl;
using show::SelectItem;

namespace {

// These options are read positionally, so {false} only drops grand-master control, and {false,
// true} also reverses the fader.
struct FaderOptions {
    bool grandMaster = true;  // intensity follows the grand master; speeds and fans don't
    bool reverse = false;
    int32_t minimum = 0;
    int32_t maximum = 255;
};

// This is an 8-bit fader on one channel, by default 0 to 255 under the grand master.
std::unique_ptr<FaderControl> fader(const char* name, int32_t offset, FaderOptions o = {}) {
    auto f = std::make_unique<FaderControl>();
    f->setName(name);
    f->setChannelOffset(offset);
    f->setRange(o.minimum, o.maximum);
    f->setReverse(o.reverse);
    f->setGrandMasterControlled(o.grandMaster);
    return f;
}

// The low byte's channel becomes the main channel offset and the high byte's is set beside it, and
// the range is set again after the switch to two channels. The default options give 0 to 65535
// without the grand master, so the spot Dimmer passes true.
std::unique_ptr<FaderControl> fader16(const char* name, int32_t high, int32_t low,
                                      FaderOptions o = {0, false, 0, 65535}) {
    auto f = fader(name, low, o);
    f->setTwoChannels(true);
    f->setHighChannelOffset(high);
    f->setRange(o.minimum, o.maximum);
    return f;
}

std::unique_ptr<SelectControl> select(const char* name, int32_t offset,
                                      std::initializer_list<SelectItem> items) {
    auto s = std::make_unique<SelectControl>();
    s->setName(name);
    s->setChannelOffset(offset);
    s->setItems(items);
    return s;
}

// Only two channels are used: the fine offsets are 0 and four-channel mode stays off.
std::unique_ptr<PositionControl> position8(int32_t pan, int32_t tilt) {
    auto p = std::make_unique<PositionControl>();
    p->setName("Pan/Tilt");
    p->setOffsets(pan, 0, tilt, 0);
    return p;
}

std::unique_ptr<PositionControl> position16(int32_t pan, int32_t panFine, int32_t tilt,
                                            int32_t tiltFine) {
    auto p = std::make_unique<PositionControl>();
    p->setName("Pan/Tilt");
    p->setFourChannels(true);
    p->setOffsets(pan, panFine, tilt, tiltFine);
    return p;
}

// modeValue is the value the page writes, and rangeLow to rangeHigh is the span of channel values
// that belong to it, for example 10 inside 0 to 127 for the colour wheel.
ModePage page(const char* tab, uint8_t value, uint8_t low, uint8_t high, ControlList controls) {
    ModePage p;
    p.tabText = tab;
    p.modeValue = value;
    p.rangeLow = low;
    p.rangeHigh = high;
    p.controls = std::move(controls);
    return p;
}

// The fold expression moves the controls in argument order, so the list keeps the order written;
// the demo relies on this for its index 0.
template <class... C>
ControlList list(std::unique_ptr<C>... controls) {
    ControlList out;
    (out.push_back(std::move(controls)), ...);
    return out;
}

// Lays the controls out at the sizes the Template Editor gives them: pan/tilt pads and
// faders left to right on one row, select controls stacked in a column after them, and
// mode controls after that, each with its pages' controls inside it below the tabs.
constexpr int32_t MARGIN = 10;
constexpr int32_t GAP = 10;
constexpr int32_t FADER_WIDTH = 40, FADER_HEIGHT = 200;
constexpr int32_t SELECT_WIDTH = 140, SELECT_HEIGHT = 25;
constexpr int32_t PAD_WIDTH = 200, PAD_HEIGHT = 155;
constexpr int32_t MODE_WIDTH = 300, MODE_HEIGHT = 250, MODE_TABS = 20;

// Places `controls` from (left, top): pads and faders in a row, then the selects in a
// column; returns the right edge of what was placed.
int32_t placeRow(const ControlList& controls, int32_t left, int32_t top, int32_t faderHeight) {
    // Pads and faders are placed first and advance x, so the select column starts one GAP after
    // the last of them.
    int32_t x = left;
    for (const auto& c : controls) {
        if (c->kind() == show::ControlKind::Position) {
            c->setLayout({x, top, x + PAD_WIDTH, top + PAD_HEIGHT});
            x += PAD_WIDTH + GAP;
        } else if (c->kind() == show::ControlKind::Fader) {
            c->setLayout({x, top, x + FADER_WIDTH, top + faderHeight});
            x += FADER_WIDTH + GAP;
        }
    }
    int32_t y = top;
    bool selects = false;
    for (const auto& c : controls)
        if (c->kind() == show::ControlKind::Select) {
            c->setLayout({x, y, x + SELECT_WIDTH, y + SELECT_HEIGHT});
            y += SELECT_HEIGHT + GAP;
            selects = true;
        }
    // With selects, the result is their column's right side; otherwise the trailing GAP is taken
    // back. For Dimmer Pack 4ch, faders at 10–50, 60–100, 110–150 and 160–200 leave x at 210, so
    // it returns 200, and with nothing placed the result is left minus GAP.
    return selects ? x + SELECT_WIDTH : x - GAP;
}

// For Spot 16-bit, the pad spans 10 to 210 and the speed, focus and dimmer faders start at 220,
// 270 and 320. The four selects sit at x 370 (y 10, 45, 80, 115) and end at 510, so the wheel mode
// box spans 520 to 820.
ControlList laidOut(ControlList controls) {
    int32_t x = placeRow(controls, MARGIN, MARGIN, FADER_HEIGHT) + GAP;
    for (auto& c : controls) {
        // Only Mode controls get a box here, because placeRow skips them; every Mode control built
        // in this file is a PagedModeControl, which the cast below relies on.
        if (c->kind() != show::ControlKind::Mode) continue;
        c->setLayout({x, MARGIN, x + MODE_WIDTH, MARGIN + MODE_HEIGHT});
        // Every page is placed in the same area below the tabs, with top 40 (10 + 20 + 10) and
        // fader height 210.
        for (const ModePage& page : static_cast<const PagedModeControl&>(*c).pages())
            placeRow(page.controls, x + GAP, MARGIN + MODE_TABS + GAP,
                     MODE_HEIGHT - MODE_TABS - 2 * GAP);
        x += MODE_WIDTH + GAP;
    }
    return controls;
}

// The spot and scanner shutters share these value/name pairs, and the demo's shutter value 32 is
// "Open".
const std::initializer_list<SelectItem> SHUTTER = {
    {0, "Closed"},  {32, "Open"},           {64, "Strobe slow"}, {96, "Strobe fast"},
    {128, "Pulse"}, {192, "Random strobe"}, {255, "Open"}};

}  // namespace

// The demo show finds Dimmers/Dimmer, LED/RGBW Par and Moving Heads/Spot 16-bit by these folder
// and name strings.
std::vector<StarterTemplate> starterTemplates() {
    std::vector<StarterTemplate> t;
    const FaderOptions notMastered{false};
    const FaderOptions speed{false, true};  // speed channels: 0 is fastest

    t.push_back({"Dimmers", "Dimmer", laidOut(list(fader("Intensity", 0)))});
    t.push_back({"Dimmers", "Dimmer Pack 4ch",
                 laidOut(list(fader("Dimmer 1", 0), fader("Dimmer 2", 1), fader("Dimmer 3", 2),
                              fader("Dimmer 4", 3)))});

    t.push_back(
        {"LED", "RGB Par", laidOut(list(fader("Red", 0), fader("Green", 1), fader("Blue", 2)))});
    t.push_back(
        {"LED", "RGBW Par",
         laidOut(list(fader("Red", 0), fader("Green", 1), fader("Blue", 2), fader("White", 3)))});
    t.push_back({"LED", "RGBW Par 8ch",
                 laidOut(list(fader("Dimmer", 0), fader("Red", 1), fader("Green", 2),
                              fader("Blue", 3), fader("White", 4), fader("Strobe", 5, notMastered),
                              select("Program", 6,
                                     {{0, "Manual"},
                                      {51, "Colour jump"},
                                      {102, "Colour fade"},
                                      {153, "Colour pulse"},
                                      {204, "Sound"}}),
                              fader("Program speed", 7, notMastered)))});

    // A 16-bit spot: the wheel mode channel decides what the wheel effect channel does
    // (colour wheel rotation or gobo rotation with a shake choice).
    ControlList colourPage = list(fader("Colour rotation", 13, notMastered));
    // The gobo page reuses offset 13 from the colour page, so one channel means colour or gobo
    // rotation depending on the page the wheel mode value selects.
    ControlList goboPage =
        list(fader("Gobo rotation", 13, notMastered),
             select("Gobo shake", 14, {{0, "Off"}, {64, "Slow"}, {128, "Medium"}, {192, "Fast"}}));
    auto wheelMode = std::make_unique<PagedModeControl>();
    wheelMode->setName("Wheel mode");
    // Channel offset 12 carries the mode value; the demo writes 10 there, which falls in the
    // colour wheel page.
    wheelMode->setChannelOffset(12);
    wheelMode->setActive(true);
    std::vector<ModePage> pages;
    pages.push_back(page("Colour wheel", 10, 0, 127, std::move(colourPage)));
    pages.push_back(page("Gobo wheel", 200, 128, 255, std::move(goboPage)));
    wheelMode->setPages(std::move(pages));
    t.push_back(
        {"Moving Heads", "Spot 16-bit",
         laidOut(list(position16(0, 1, 2, 3), fader("Pan/Tilt speed", 4, speed),
                      select("Colour", 5,
                             {{0, "White"},
                              {14, "Red"},
                              {28, "Yellow"},
                              {42, "Blue"},
                              {56, "Green"},
                              {70, "Orange"},
                              {84, "Magenta"},
                              {98, "Light blue"},
                              {112, "UV"}}),
                      select("Gobo", 6,
                             {{0, "Open"},
                              {16, "Dots"},
                              {32, "Star"},
                              {48, "Triangle"},
                              {64, "Rings"},
                              {80, "Leaves"},
                              {96, "Cone"}}),
                      select("Prism", 7, {{0, "Off"}, {128, "3-facet"}}),
                      fader("Focus", 8, notMastered), select("Shutter", 9, SHUTTER),
                      fader16("Dimmer", 10, 11, {true, false, 0, 65535}), std::move(wheelMode)))});

    t.push_back(
        {"Scanners", "Scanner",
         laidOut(
             list(position8(0, 1),
                  select("Colour", 2,
                         {{0, "White"}, {32, "Red"}, {64, "Green"}, {96, "Blue"}, {128, "Amber"}}),
                  select("Gobo", 3, {{0, "Open"}, {40, "Circle"}, {80, "Star"}}),
                  select("Shutter", 4, SHUTTER), fader("Dimmer", 5)))});

    t.push_back(
        {"Effects", "Strobe", laidOut(list(fader("Intensity", 0), fader("Rate", 1, notMastered)))});
    // Haze output is not light: the grand master leaves it alone.
    t.push_back({"Effects", "Hazer",
                 laidOut(list(fader("Haze", 0, notMastered), fader("Fan", 1, notMastered)))});
    return t;
}

// The result depends only on the "folder/name" text, so the same starter Template gets the same
// bytes on every call.
common::Identity starterIdentity(const std::string& folder, const std::string& name) {
    // Two FNV-1a passes with different offsets fill the 16 bytes.
    const std::string key = folder + "/" + name;
    common::Identity id;
    // Unsigned multiplication wraps modulo 2^64, both in this start value and in each hash step.
    uint64_t hashes[2] = {14695981039346656037ull, 1099511628211ull * 31};
    for (uint64_t& h : hashes)
        for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    // Byte i comes from hash i / 8 shifted right by 8 × (i % 8), so bytes 0 to 7 take the first
    // hash low byte first and bytes 8 to 15 take the second.
    for (int i = 0; i < 16; ++i) id.bytes[i] = static_cast<uint8_t>(hashes[i / 8] >> (8 * (i % 8)));
    // The low four bits of byte 7 are kept and its high four are set to 0101.
    id.bytes[7] = static_cast<uint8_t>((id.bytes[7] & 0x0F) | 0x50);  // name-based
    // The low six bits of byte 8 are kept and its top two are set to 10.
    id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3F) | 0x80);
    return id;
}

}  // namespace j4::data
