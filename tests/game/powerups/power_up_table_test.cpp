// The upgrade table: the shipped file is what the panels expect, and a damaged one is refused
// with a reason instead of charging or lasting amounts nobody chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/json/record.h"
#include "game/powerups/power_up_data.h"

namespace zoomaloo::powerups {
namespace {

// Loads the shipped upgrade table and holds it against the built-in one, then feeds damaged files
// through the same loadPowerUpTable(). Each damaged file but the one that is not JSON starts as
// the built-in table with a single change, is written to a temporary path and must come back as an
// error whose message points at the damage. A path that does not exist must be refused too.
TEST(PowerUpTable, ShippedFileHasTheDeclaredLevelsWithRisingPricesAndDurations) {
    auto loaded = loadPowerUpTable(powerUpTablePath());
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const PowerUpTable& t = *loaded;
    EXPECT_EQ(t, [&] {
        // The notes are copied over before comparing, so only the rest of the table has to match
        // the built-in one.
        PowerUpTable d = defaultPowerUpTable();
        d.notes = t.notes;
        return d;
    }()) << "the built-in fall-back is the shipped table";
    ASSERT_EQ(t.powerUpsData.size(), 3u);
    const char* names[] = {"Magnet", "Fly", "Shield"};
    for (std::size_t i = 0; i < 3; ++i) {
        const PowerUpData& d = t.powerUpsData[i];
        SCOPED_TRACE(d.powerName);
        EXPECT_EQ(d.powerName, names[i]);
        EXPECT_EQ(static_cast<int>(d.upgrades.size()), kDeclaredLevels[i]);
        // Starts at 1 because each entry is compared with the one before it. The comparison is
        // strict: two levels with the same price or duration fail.
        for (std::size_t n = 1; n < d.upgrades.size(); ++n) {
            EXPECT_GT(d.upgrades[n].cost, d.upgrades[n - 1].cost);
            EXPECT_GT(d.upgrades[n].upgrade, d.upgrades[n - 1].upgrade);
        }
        EXPECT_GE(d.upgrades.front().upgrade, 6) << "a power-up lasts long enough to notice";
    }
    EXPECT_FALSE(t.notes.empty()) << "the designer's notes travel with the table";
}

// The first string picks the damage and names the test; the second is a fragment the error message
// must contain.
class DamagedTable : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(DamagedTable, IsRefusedWithItsReason) {
    PowerUpTable t = defaultPowerUpTable();
    std::string text;
    const std::string which = GetParam().first;
    if (which == "not json") {
        text = "{powerUpsData: [";
    } else {
        if (which == "two power-ups") t.powerUpsData.pop_back();
        if (which == "fly with 9 levels") t.powerUpsData[1].upgrades.push_back({9000, 20});
        if (which == "zero seconds") t.powerUpsData[0].upgrades[3].upgrade = 0;
        if (which == "falling price") t.powerUpsData[2].upgrades[5].cost = 10;
        if (which == "no name") t.powerUpsData[1].powerName.clear();
        text = engine::json::write(t);
        // The cost field is a number in the struct, so this damage can only be made in the written
        // text. It relies on the writer putting no space after the colon and on a price of 300 in
        // the table; the 10 replaced characters are exactly "cost":300 with its quotes.
        if (which == "text for a number") {
            const auto at = text.find("\"cost\":300");
            text.replace(at, 10, "\"cost\":\"300\"");
        }
    }
    // The process id keeps test processes running side by side from sharing a file. The
    // "powerups-" prefix is also what the "not json" case looks for, so that message has to name
    // the file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("powerups-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(path) << text;
    auto loaded = loadPowerUpTable(path);
    // Removed before the assertions, so a failing case leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(loaded.ok()) << which;
    EXPECT_NE(loaded.error().message.find(GetParam().second), std::string::npos)
        << loaded.error().message;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedTable,
                         ::testing::Values(std::pair{"not json", "powerups-"},
                                           std::pair{"two power-ups", "not 3"},
                                           std::pair{"fly with 9 levels", "not 8"},
                                           std::pair{"zero seconds", "upgrades[3].upgrade"},
                                           std::pair{"falling price", "below the last"},
                                           std::pair{"no name", "powerName is empty"},
                                           std::pair{"text for a number", "cost"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "two
                             // power-ups" becomes two_power_ups.
                             std::string n = info.param.first;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(PowerUpTable, AMissingFileIsRefused) {
    EXPECT_FALSE(loadPowerUpTable("/nonexistent/powerups.json").ok());
}

}  // namespace
}  // namespace zoomaloo::powerups
