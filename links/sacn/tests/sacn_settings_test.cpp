// The sACN settings: the CID made once and kept, values read, bad values reported with
// the default used and the stored value left as it was.
#include "links/sacn/sacn_settings.h"

#include <gtest/gtest.h>

#include "common/settings_names.h"
#include "platform/settings_store.h"
#include "testing/temp_folder.h"

namespace j4::links {
namespace {

using common::SETTINGS_KEY_SACN;

TEST(SacnSettings, CidIsMadeOnceAndKept) {
    // Each store gets a fresh folder, so no stored value carries over between checks.
    j4::testing::TempFolder root;
    platform::SettingsStore user(platform::SettingsScope::User, root.path());
    // The first load of an empty store makes a CID without reporting a problem and writes it to
    // the store, where the next lines read it back.
    const LoadedSacnSettings first = loadSacnSettings(user);
    EXPECT_TRUE(first.problems.empty());
    EXPECT_EQ(first.settings.cid[6] >> 4, 4) << "a version 4 UUID";
    const auto stored = user.readBinary(SETTINGS_KEY_SACN, common::SETTING_SACN_CID);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, std::vector<uint8_t>(first.settings.cid.begin(), first.settings.cid.end()));
    // A second load reads the stored CID instead of making a new one.
    EXPECT_EQ(loadSacnSettings(user).settings.cid, first.settings.cid);

    // Another installation has another identity.
    j4::testing::TempFolder otherRoot;
    platform::SettingsStore other(platform::SettingsScope::User, otherRoot.path());
    // A separate store gets a different CID, so the value is made per store and not fixed.
    EXPECT_NE(loadSacnSettings(other).settings.cid, first.settings.cid);
}

TEST(SacnSettings, ReadsGoodValuesAndReportsBadOnesKeepingThem) {
    struct Case {
        const char* name;
        std::string text;  // written as a string, except Priority (a number)
        bool good;
    };
    // Good and bad values side by side. A repeated universe, priority 201, a multicast receiver, a
    // .255 receiver and an incomplete address are reported. An 80-character source name is
    // accepted and cut short.
    const Case cases[] = {
        {common::SETTING_UNIVERSES, "10, 11, -, 13", true},
        {common::SETTING_UNIVERSES, "10, 10", false},
        {common::SETTING_PRIORITY, "200", true},
        {common::SETTING_PRIORITY, "201", false},
        {common::SETTING_RECEIVERS, "127.0.0.2 127.0.0.3", true},
        {common::SETTING_RECEIVERS, "239.255.0.1", false},
        {common::SETTING_RECEIVERS, "127.0.0.255", false},
        {common::SETTING_RECEIVERS, "127.0.0", false},
        {common::SETTING_SOURCE_NAME, std::string(80, 'n'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        j4::testing::TempFolder root;
        platform::SettingsStore user(platform::SettingsScope::User, root.path());
        // Priority is stored as a number, so it is written, and read back at the end, as one.
        if (std::string(c.name) == common::SETTING_PRIORITY)
            ASSERT_TRUE(user.writeNumber(SETTINGS_KEY_SACN, c.name, std::stoul(c.text)));
        else
            ASSERT_TRUE(user.writeString(SETTINGS_KEY_SACN, c.name, c.text));
        const LoadedSacnSettings loaded = loadSacnSettings(user);
        EXPECT_EQ(loaded.problems.empty(), c.good);
        const SacnSettings& s = loaded.settings;
        const SacnSettings defaults;
        const std::string name = c.name;
        if (name == common::SETTING_UNIVERSES) {
            // A good map must equal what parseUniverseMap makes of the same text over 1 to 63999.
            // A bad one leaves the defaults.
            EXPECT_EQ(s.universes,
                      c.good ? *parseUniverseMap(c.text, 1, 63999).map : defaults.universes);
        } else if (name == common::SETTING_PRIORITY) {
            // A refused priority falls back to 100.
            EXPECT_EQ(s.priority, c.good ? 200 : 100);
        } else if (name == common::SETTING_RECEIVERS) {
            EXPECT_EQ(s.receivers.size(), c.good ? 2u : 0u);
        } else {
            // The 80-character name is cut to 63 characters without being reported.
            EXPECT_EQ(s.sourceName, std::string(63, 'n'));
        }
        if (!c.good) {
            // The first problem names the setting it is about.
            EXPECT_NE(loaded.problems[0].find(c.name), std::string::npos) << loaded.problems[0];
            // The refused value stays in the store exactly as written.
            if (name == common::SETTING_PRIORITY)
                EXPECT_EQ(user.readNumber(SETTINGS_KEY_SACN, c.name), std::stoul(c.text));
            else
                EXPECT_EQ(user.readString(SETTINGS_KEY_SACN, c.name), c.text) << "kept";
        }
    }

    // A CID of the wrong size is reported and left alone; the run has a CID of its own.
    j4::testing::TempFolder root;
    platform::SettingsStore user(platform::SettingsScope::User, root.path());
    const std::vector<uint8_t> broken = {1, 2, 3};
    ASSERT_TRUE(user.writeBinary(SETTINGS_KEY_SACN, common::SETTING_SACN_CID, broken));
    const LoadedSacnSettings loaded = loadSacnSettings(user);
    // Only the CID was written, so it is the only problem.
    EXPECT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(user.readBinary(SETTINGS_KEY_SACN, common::SETTING_SACN_CID), broken);
    EXPECT_NE(loaded.settings.cid, Cid{});
}

}  // namespace
}  // namespace j4::links
