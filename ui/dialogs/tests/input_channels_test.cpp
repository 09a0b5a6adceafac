// The DMX input dialog's rules: the channel captions for a start address, the field kept
// in range while it is edited, the address taken on OK, and the table agreeing with the
// console's input map.

#include "ui/dialogs/input_channels.h"

#include <gtest/gtest.h>

#include "console/dmx_input.h"

namespace j4::ui::dialogs {
namespace {

TEST(InputChannels, CaptionsForAStartAddress) {
    struct Case {
        int base;
        std::array<const char*, INPUT_FUNCTION_COUNT> captions;
    };
    const Case cases[] = {
        {1,
         {"(Channel 1 - 24)", "(Channel 25)", "(Channel 26)", "(Channel 27 - 34)",
          "(Channel 35 - 38)", "(Channel 39 - 47)"}},
        {100,
         {"(Channel 100 - 123)", "(Channel 124)", "(Channel 125)", "(Channel 126 - 133)",
          "(Channel 134 - 137)", "(Channel 138 - 146)"}},
        // The captions say where the channels would be, even past the universe's end.
        {512,
         {"(Channel 512 - 535)", "(Channel 536)", "(Channel 537)", "(Channel 538 - 545)",
          "(Channel 546 - 549)", "(Channel 550 - 558)"}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i)
            EXPECT_EQ(inputChannelsCaption(c.base, inputFunctions()[i]), c.captions[i])
                << "base " << c.base << ", function " << i;
}

TEST(InputChannels, FunctionsMatchTheConsolesInputMap) {
    const auto& f = inputFunctions();
    const int32_t flags[] = {console::INPUT_SUBMASTERS,   console::INPUT_PRESETS,
                             console::INPUT_GRAND_MASTER, console::INPUT_XY_FADERS,
                             console::INPUT_TRANSPORT,    console::INPUT_AUTOMATION_TRANSPORT};
    int32_t all = 0;
    for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i) {
        EXPECT_EQ(f[i].flag, flags[i]) << i;
        all |= f[i].flag;
    }
    EXPECT_EQ(all, INPUT_ALL_FUNCTIONS);
    // Each group starts where the console reads it, and together they cover the input
    // channels without gaps or overlaps.
    EXPECT_EQ(f[1].firstOffset, console::INPUT_PRESET);
    EXPECT_EQ(f[2].firstOffset, console::INPUT_GRAND_MASTER_LEVEL);
    EXPECT_EQ(f[3].firstOffset, console::INPUT_FIRST_XY);
    EXPECT_EQ(f[4].firstOffset, console::INPUT_PLAY);
    EXPECT_EQ(f[4].lastOffset, console::INPUT_MODE);
    EXPECT_EQ(f[5].firstOffset, console::INPUT_AUTOMATE);
    EXPECT_EQ(f[5].lastOffset, console::INPUT_STOP_TIME + 3);  // hours .. frames
    EXPECT_EQ(f[0].firstOffset, 0);
    for (int i = 1; i < INPUT_FUNCTION_COUNT; ++i)
        EXPECT_EQ(f[i].firstOffset, f[i - 1].lastOffset + 1) << i;
    EXPECT_LE(f[5].lastOffset, console::INPUT_CHANNELS - 1);
}

TEST(InputChannels, FieldWhileEditing) {
    struct Case {
        const char* text;
        InputFieldEdit edit;
    };
    const Case cases[] = {
        {"", {1, std::nullopt}},
        {"0", {1, "1"}},
        {"000", {1, "1"}},
        {"1", {1, std::nullopt}},
        {"07", {7, std::nullopt}},  // in range: the text stays as typed
        {"512", {512, std::nullopt}},
        {"513", {512, "512"}},
        {"999", {512, "512"}},
        {"99999999999999999999", {512, "512"}},
        {"x", {1, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(editInputBaseField(c.text), c.edit) << c.text;
}

TEST(InputChannels, AddressOnOk) {
    struct Case {
        const char* text;
        std::optional<int> base;  // nothing: message 537
    };
    const Case cases[] = {{"", std::nullopt},  {"0", std::nullopt},   {"1", 1},
                          {"512", 512},        {"513", std::nullopt}, {" 48 ", 48},
                          {"4x", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(inputBaseFromField(c.text), c.base) << c.text;
}

}  // namespace
}  // namespace j4::ui::dialogs
