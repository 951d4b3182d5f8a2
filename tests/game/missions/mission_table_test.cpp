/*
 * Checks how mission tables are built, validated and replaced. Rows of numeric columns become
 * levels of three missions, with targets written into text templates, and checkTable answers with
 * an empty string or a description of the problem. The wire tests pass JSON to a booted
 * MissionManager, which takes a table whole or keeps the one in use and logs a single error.
 */
#include "game/missions/mission_table.h"

#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "mission_world.h"

namespace zoomaloo {
namespace {

using T = MissionData::MissionTypes;

TEST(MissionTableTest, ShippedAssetIsTheBuiltInTableAndPlayable) {
    auto loaded = loadMissionTable(missionTablePath());
    ASSERT_TRUE(loaded) << loaded.error().message;
    // The asset and the built-in table must stay equal, so a change to one has to be made in the
    // other as well.
    EXPECT_TRUE(*loaded == defaultMissionTable());
    EXPECT_EQ(checkTable(defaultMissionTable()), "");
}

TEST(MissionTableTest, RowBecomesMissionsInColumnOrder) {
    NewMission row;
    // Filled in a different order from the expected result, to show that the columns decide the
    // order and not the assignments.
    row.Fly = 3;
    row.Berries = 300;
    row.DoubleJump_1R = 20;
    const Missions level = levelFromRow(4, row, MissionTexts{});
    // The level index counts from 0 and the label from 1, so index 4 gives Mission 5.
    EXPECT_EQ(level.missionNumber, "Mission 5");
    ASSERT_EQ(level.MissionInfo.size(), 3u);
    EXPECT_EQ(level.MissionInfo[0],
              (MissionData{"Double Jump 20 times", T::DoubleJump, 20, false}));
    EXPECT_EQ(level.MissionInfo[1], (MissionData{"Collect 300 berries", T::Berries, 300, true}));
    EXPECT_EQ(level.MissionInfo[2], (MissionData{"Use 3 times fly power", T::Fly, 3, true}));
}

TEST(MissionTableTest, PairTakesThePlainTargetAndSingleColumnsAreCumulative) {
    NewMission row;
    row.FanCount = 900;
    // Four filled columns give three missions: FanCount and its _1R partner merge into one, where
    // 900 wins over 50 and stays cumulative. Magnet_1R has no filled partner, so its own target
    // counts and the mission is not cumulative.
    row.FanCount_1R = 50;
    row.MagnetBerries = 40;
    row.Magnet_1R = 2;
    const Missions level = levelFromRow(0, row, MissionTexts{});
    ASSERT_EQ(level.MissionInfo.size(), 3u);
    EXPECT_EQ(level.MissionInfo[0], (MissionData{"Make 900 fan count", T::FanCount, 900, true}));
    EXPECT_EQ(level.MissionInfo[1],
              (MissionData{"Collect 40 berries with Magnet", T::BerriesWithMagnet, 40, true}));
    EXPECT_EQ(level.MissionInfo[2], (MissionData{"Use 2 times Magnet power", T::Magnet, 2, false}));
}

TEST(MissionTableTest, FillTargetReplacesEveryPlaceholder) {
    EXPECT_EQ(fillTarget("Travel XXm distance", 500), "Travel 500m distance");
    EXPECT_EQ(fillTarget("XX and XX", 7), "7 and 7");
    EXPECT_EQ(fillTarget("no placeholder", 7), "no placeholder");
}

// The wire form of the built-in table's shape: 40 rows of three missions.
std::string wireRows(int rows, const std::string& lastRow) {
    std::string out = R"({"Missions":[)";
    for (int i = 0; i < rows; ++i) {
        if (i) out += ",";
        // Only the final row is swapped for lastRow, and an empty lastRow keeps the standard one.
        // Row i asks for a distance of 100 + i; the zero column adds no mission, which leaves
        // exactly three.
        out += i + 1 == rows && !lastRow.empty() ? lastRow
                                                 : R"({"Distance":)" + std::to_string(100 + i) +
                                                       R"(,"Fly":1,"Shield_x":0,"Berries_1R":5})";
    }
    return out + "]}";
}

TEST(MissionTableTest, WellFormedWireTableReplacesTheTable) {
    testing::MissionWorld app("wire-ok");
    MissionManager& m = app.boot();
    m.ParseMissions(wireRows(40, ""));
    ASSERT_EQ(m.MissionSetsData.MissionSet.size(), 40u);
    // The last row has i = 39, so its distance is 100 + 39 = 139. Berries come second although the
    // JSON names Fly before them, again by column order.
    EXPECT_EQ(m.MissionSetsData.MissionSet[39].MissionInfo[0].target, 139);
    EXPECT_EQ(m.MissionSetsData.MissionSet[0].MissionInfo[1].missionDesc, "Collect 5 berries");
}

struct RefusedCase {
    const char* name;
    std::string json;
};
class RefusedWireTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedWireTest, TableInUseStaysWithOneError) {
    testing::MissionWorld app(std::string("wire-") + GetParam().name);
    MissionManager& m = app.boot();
    const MissionSets before = m.MissionSetsData;
    // Cleared after the boot, so that the count below covers the parse alone.
    engine::log::clearCapture();
    m.ParseMissions(GetParam().json);
    EXPECT_TRUE(m.MissionSetsData == before);
    EXPECT_EQ(testing::MissionWorld::errorCount(), 1);
}

// Row counts of 39 and 41 sit on either side of the required 40, and two or four missions on
// either side of three. The mistyped row has three good columns besides the bad one, so skipping
// the bad value would leave a playable row; it must be refused for its type. The names become part
// of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Tables, RefusedWireTest,
    ::testing::Values(
        RefusedCase{"notjson", "mission_data"}, RefusedCase{"rows39", wireRows(39, "")},
        RefusedCase{"rows41", wireRows(41, "")},
        RefusedCase{"two", wireRows(40, R"({"Distance":100,"Fly":1})")},
        RefusedCase{"four", wireRows(40, R"({"Distance":1,"Fly":1,"Revive":1,"Shield":1})")},
        RefusedCase{"negative", wireRows(40, R"({"Distance":-5,"Fly":1,"Revive":1})")},
        RefusedCase{"mistyped",
                    wireRows(40, R"({"Distance":"far","Fly":1,"Revive":1,"Shield":1})")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionTableTest, CheckNamesTheFirstProblem) {
    MissionSets table = defaultMissionTable();
    table.MissionSet[3].MissionInfo[2].target = 0;
    EXPECT_NE(checkTable(table).find("MissionSet[3].MissionInfo[2].target 0"), std::string::npos);
    // Each check starts from a fresh default table, so only one problem is present at a time.
    table = defaultMissionTable();
    // Copying the first mission's type to the second makes a duplicate within one level.
    table.MissionSet[7].MissionInfo[1].missionType = table.MissionSet[7].MissionInfo[0].missionType;
    EXPECT_NE(checkTable(table).find("repeats"), std::string::npos);
    table = defaultMissionTable();
    table.MissionSet[0].MissionInfo[0].missionType = T::None;
    EXPECT_NE(checkTable(table).find("not a mission type"), std::string::npos);
}

}  // namespace
}  // namespace zoomaloo
