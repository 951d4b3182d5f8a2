/*
 * Drives the mission manager through a test app whose store outlives each boot, so a second boot
 * stands for a restart. LoadData fills three mission slots from the set of the stored level, and
 * checkAchievementProgress adds a report to the matching slot and to that type's counter in
 * playerStats. When the third slot completes, the counters are cleared at once, but the level
 * rises only at the next LoadData. Several tests turn on that gap, so the order of reports, loads
 * and boots in them matters. The rest cover skips, icons and stored records that are damaged.
 */
#include "game/missions/mission_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json/json_text.h"
#include "engine/json/record.h"
#include "mission_world.h"

namespace zoomaloo {
namespace {

using T = MissionData::MissionTypes;
using testing::MissionWorld;
using testing::open;
using testing::setMissions;

// Each type advances its own member of the stored record, and only that one.
struct CounterCase {
    // The member is the key in the stored JSON. It is written out for each type because it cannot
    // be derived from the type's name: FireballBreakingStones is stored as StoneBreakCount.
    T type;
    const char* member;
};
class MissionCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(MissionCounterTest, ReportAdvancesTheTypesCounterOnly) {
    MissionWorld app("counter" + std::to_string(static_cast<int>(GetParam().type)));
    MissionManager& m = app.boot();
    // The target of 1000 is far above the report of 2.5, so the mission stays open and no
    // completion can clear the counter before it is read.
    setMissions(m, open(GetParam().type, 1000), open(T::None, 1), open(T::None, 1));
    m.checkAchievementProgress(GetParam().type, 2.5f);
    m.SaveMissionsData();
    auto stored = engine::json::parse(app.store().getString("MissionsData"));
    ASSERT_TRUE(stored);
    // Adds up every floating-point member of the record. A second counter raised by the same
    // report would make the sum 5 instead of 2.5.
    float sum = 0;
    for (auto& [key, value] : stored->items())
        if (value.is_number_float()) sum += value.get<float>();
    EXPECT_FLOAT_EQ((*stored)[GetParam().member].get<float>(), 2.5f);
    EXPECT_FLOAT_EQ(sum, 2.5f);
    EXPECT_FLOAT_EQ(m.GetProgress(static_cast<int>(GetParam().type)), 2.5f);
    EXPECT_FLOAT_EQ(m.mission1.progress, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, MissionCounterTest,
    ::testing::Values(
        CounterCase{T::Berries, "BerriesCount"},
        CounterCase{T::BerriesWhileFlying, "BerriesWhileFlying"},
        CounterCase{T::BerriesWithMagnet, "BerriesWithMagnet"},
        CounterCase{T::DestroyByFireball, "DestroyByFireball"},
        CounterCase{T::Distance, "DistanceCount"},
        CounterCase{T::DistanceWithShield, "DistanceWithShieldCount"},
        CounterCase{T::DoubleJump, "NoOfDoubleJumpCount"}, CounterCase{T::FanCount, "FanCount"},
        CounterCase{T::FireballBreakingStones, "StoneBreakCount"},
        CounterCase{T::FireballBreakingCasper, "CasperBreakCount"},
        CounterCase{T::FireballBreakingEyeCandy, "EyeCandyBreakCount"},
        CounterCase{T::FireballBreakingInsect, "InsectBreakCount"},
        CounterCase{T::FireballBreakingScareBox, "ScareBoxBreakCount"},
        CounterCase{T::FireballBreakingSpider, "SpiderBreakCount"}, CounterCase{T::Fly, "FlyCount"},
        CounterCase{T::Magnet, "MagnetPowerUseCount"}, CounterCase{T::Revive, "ReviveCount"},
        CounterCase{T::Shield, "ShieldPowerUseCount"},
        CounterCase{T::ShootFireball, "FireballShootCount"},
        CounterCase{T::SingleJump, "NoOfSingleJumpCount"}));

TEST(MissionManagerTest, ReportWithoutOpenMissionOfTheTypeCountsNothing) {
    MissionWorld app("nomatch");
    MissionManager& m = app.boot();
    setMissions(m, open(T::Berries, 10), open(T::Fly, 1), open(T::Magnet, 1));
    // None of the three slots has this type, so the report is dropped for the counter as well. The
    // next two calls do the same with None and with a value outside the enum.
    m.checkAchievementProgress(T::Distance, 50);
    m.checkAchievementProgress(T::None, 50);
    m.checkAchievementProgress(static_cast<T>(99), 50);
    EXPECT_EQ(m.playerStats.DistanceCount, 0);
    EXPECT_EQ(m.mission1.progress, 0);
}

TEST(MissionManagerTest, FreshRecordIsLevelOneWrittenBack) {
    MissionWorld app("fresh");
    MissionManager& m = app.boot();
    m.LoadData();
    EXPECT_EQ(app.record().MissionNumber, 1);
    // Reads the raw stored text, not the record in memory, to show that the new level was really
    // written.
    EXPECT_NE(app.store().getString("PlayerData").find("\"MissionNumber\":1"), std::string::npos);
    const MissionData& first = m.MissionSetsData.MissionSet[0].MissionInfo[0];
    // Level 1 uses set 0, and slot 1 uses entry 0 of it. The slot keeps its type as an int and its
    // target as a float, hence the casts.
    EXPECT_EQ(m.mission1.missionType, static_cast<int>(first.missionType));
    EXPECT_EQ(m.mission1.target, static_cast<float>(first.target));
}

TEST(MissionManagerTest, DamagedLevelStaysWithinOneToFortyOne) {
    // 41 is the value after the last level, so 57 is cut to 41 and counts as everything complete,
    // while -4 becomes 1.
    for (auto [stored, expected] : {std::pair{-4, 1}, std::pair{57, 41}, std::pair{41, 41}}) {
        MissionWorld app("clamp" + std::to_string(stored));
        MissionManager& m = app.boot();
        // Set after the boot and before LoadData, which is the call that brings the level into
        // range.
        app.record().MissionNumber = stored;
        m.LoadData();
        EXPECT_EQ(app.record().MissionNumber, expected) << stored;
        EXPECT_EQ(m.isAllMissionComplete, expected == 41) << stored;
    }
}

TEST(MissionManagerTest, CumulativeMissionAlreadyReachedCompletesOnLoad) {
    MissionWorld app("cumulative");
    MissionManager& m = app.boot();
    // The last member marks the mission as cumulative: it is measured against the lifetime
    // counter. With 520 collected and a target of 500 it is done on load, without any report.
    m.MissionSetsData.MissionSet[0].MissionInfo[0] = {"Collect XX berries", T::Berries, 500, true};
    m.playerStats.BerriesCount = 520;
    m.LoadData();
    EXPECT_TRUE(m.mission1.done);
    EXPECT_TRUE(m.playerStats.IsMission1Completed);
    EXPECT_FALSE(m.mission2.done);
}

TEST(MissionManagerTest, OneRunMissionStartsAgainAtEveryLoad) {
    MissionWorld app("onerun");
    MissionManager& m = app.boot();
    // Not cumulative, so the slot counts for itself. After 15 jumps a new load sets its progress
    // back to 0, while the counter in playerStats stays at 15.
    m.MissionSetsData.MissionSet[0].MissionInfo[1] = {"Double Jump XX times", T::DoubleJump, 20,
                                                      false};
    m.LoadData();
    for (int i = 0; i < 15; ++i)
        m.checkAchievementProgress(T::DoubleJump, 1);
    EXPECT_EQ(m.mission2.progress, 15);
    m.LoadData();
    EXPECT_EQ(m.mission2.progress, 0);
    EXPECT_EQ(m.playerStats.NoOfDoubleJumpCount, 15);
}

TEST(MissionManagerTest, ThirdCompletionResetsCountersAndNextLoadRaisesTheLevel) {
    MissionWorld app("third");
    MissionManager& m = app.boot();
    m.LoadData();
    // Any value but zero will do; it makes the reset by the third completion visible.
    m.playerStats.CheckpointPassed = 4;
    for (int n = 1; n <= 3; ++n)
        m.checkAchievementProgress(static_cast<T>(m.mission(n).missionType), m.mission(n).target);
    EXPECT_TRUE(m.allDone());
    EXPECT_EQ(m.playerStats.CheckpointPassed, 0);
    EXPECT_EQ(m.GetProgress(m.mission1.missionType), 0);
    // The stored flags are already cleared here although allDone() is still true: until the next
    // load, only the slots in memory know that the level was finished.
    EXPECT_FALSE(m.playerStats.IsMission1Completed || m.playerStats.IsMission3Completed);
    EXPECT_EQ(app.record().MissionNumber, 1);
    m.LoadData();
    EXPECT_EQ(app.record().MissionNumber, 2);
    EXPECT_FALSE(m.mission1.done || m.mission2.done || m.mission3.done);
}

// A restart between the third completion and the next load neither loses the level nor
// completes the next one at once.
TEST(MissionManagerTest, RestartAfterThirdCompletionKeepsTheLevelAndSkipsNone) {
    MissionWorld app("restart");
    MissionManager& m = app.boot();
    m.LoadData();
    for (int n = 1; n <= 3; ++n)
        m.checkAchievementProgress(static_cast<T>(m.mission(n).missionType), m.mission(n).target);
    // The new manager starts from the same store. The finished slots were only in memory, so the
    // level must come back as done at the first load.
    MissionManager& again = app.boot();
    again.LoadData();  // the scene start after the restart: level 1 is done again
    EXPECT_TRUE(again.allDone());
    again.LoadData();  // the next run: level 2, nothing done
    EXPECT_EQ(app.record().MissionNumber, 2);
    EXPECT_FALSE(again.mission1.done || again.mission2.done || again.mission3.done);
    // A further restart checks that level 2 was stored with nothing left over that would finish it
    // at once.
    MissionManager& third = app.boot();
    third.LoadData();
    EXPECT_EQ(app.record().MissionNumber, 2);
    EXPECT_FALSE(third.mission1.done || third.mission2.done || third.mission3.done);
}

TEST(MissionManagerTest, CountersSavedOnFocusLossSurviveARestart) {
    MissionWorld app("focus");
    MissionManager& m = app.boot();
    m.LoadData();
    // Taken from the loaded slot, so the test does not depend on which mission the table puts
    // first.
    const T type = static_cast<T>(m.mission1.missionType);
    m.checkAchievementProgress(type, 3);
    // Losing focus is the only save asked for here; the test never calls SaveMissionsData itself.
    m.onApplicationFocus(false);
    MissionManager& again = app.boot();
    EXPECT_EQ(again.GetProgress(static_cast<int>(type)), 3);
}

TEST(MissionManagerTest, LevelUpsUnlockNightThenSnowPortal) {
    MissionWorld app("portals");
    MissionManager& m = app.boot();
    for (int from : {2, 5}) {
        app.record().MissionNumber = from;
        // LoadData looks at these flags before it refills the slots, so setting them by hand is
        // enough to raise the level. Going from 2 to 3 opens the night portal, from 5 to 6 the
        // snow portal.
        m.mission1.done = m.mission2.done = m.mission3.done = true;
        m.LoadData();
        EXPECT_EQ(app.record().MissionNumber, from + 1);
    }
    EXPECT_TRUE(app.record().isNightPortalUnloked);
    EXPECT_TRUE(app.record().isSnowPortalUnloked);
}

TEST(MissionManagerTest, LastLevelDoneIgnoresLaterReports) {
    MissionWorld app("last");
    MissionManager& m = app.boot();
    app.record().MissionNumber = 40;
    m.LoadData();
    for (int n = 1; n <= 3; ++n)
        m.checkAchievementProgress(static_cast<T>(m.mission(n).missionType), m.mission(n).target);
    m.LoadData();
    EXPECT_EQ(app.record().MissionNumber, 41);
    EXPECT_TRUE(m.isAllMissionComplete);
    // A copy, compared below as JSON text, so a change to any written member would show and not
    // just one to the reported counter.
    const PlayerStats before = m.playerStats;
    m.checkAchievementProgress(static_cast<T>(m.mission1.missionType), 5);
    EXPECT_EQ(engine::json::write(m.playerStats), engine::json::write(before));
}

TEST(MissionManagerTest, GrantedSkipCompletesTheSlotButNotItsCounter) {
    MissionWorld app("skip");
    MissionManager& m = app.boot();
    setMissions(m, open(T::Berries, 10), open(T::Fly, 3), open(T::Magnet, 2));
    std::vector<int> raised;
    m.onMissionSkipped.subscribe(&raised, [&](int n) { raised.push_back(n); });
    m.tmpMission = 2;
    m.MissionSkipped();
    EXPECT_TRUE(m.mission2.done);
    EXPECT_EQ(m.playerStats.FlyCount, 0);
    // There is no slot 7: no further mission completes, but the event is still raised with the
    // number, so subscribers have to expect values outside 1 to 3.
    m.tmpMission = 7;
    m.MissionSkipped();
    EXPECT_FALSE(m.mission1.done || m.mission3.done);
    EXPECT_EQ(raised, (std::vector<int>{2, 7}));
}

TEST(MissionManagerTest, IconsFollowTheSharedPictures) {
    MissionWorld app("icons");
    MissionManager& m = app.boot();
    // Variants of a mission type share one picture: berries with a magnet use the berries icon.
    // None and numbers without a type give an empty name.
    EXPECT_EQ(m.GetMissionIcon(static_cast<int>(T::BerriesWithMagnet)), m.MissionIcons.Berries);
    EXPECT_EQ(m.GetMissionIcon(static_cast<int>(T::DestroyByFireball)),
              m.MissionIcons.ShootFireball);
    EXPECT_EQ(m.GetMissionIcon(static_cast<int>(T::DistanceWithShield)), m.MissionIcons.Distance);
    EXPECT_EQ(m.GetMissionIcon(0), "");
    EXPECT_EQ(m.GetMissionIcon(42), "");
}

// Stored statistics that cannot be read are kept aside and replaced, with one error line.
class BadStatsTest : public ::testing::TestWithParam<std::string> {};

// Every member present, one of the wrong type.
std::string mistyped() {
    std::string text = engine::json::write(PlayerStats{});
    const std::string member = "\"BerriesCount\":";
    // Points just past the colon, and the replacement runs to the next comma. This needs the
    // writer to put no space before the colon and another member after this one.
    const auto at = text.find(member) + member.size();
    text.replace(at, text.find(',', at) - at, "\"many\"");
    return text;
}

TEST_P(BadStatsTest, KeptAsideAndReplacedByAFreshRecordWithOneError) {
    // The records contain quotes and brackets, so a hash of the text names the test world instead.
    MissionWorld app("bad" + std::to_string(std::hash<std::string>{}(GetParam())));
    const std::string bad = GetParam();
    engine::log::clearCapture();
    // The callback puts the bad text in the store during boot, before the manager reads its
    // statistics.
    MissionManager& m = app.boot([&](engine::Settings& s) { s.setString("MissionsData", bad); });
    int missionErrors = 0;
    for (const auto& line : engine::log::capturedErrors())
        if (line.text.find("MissionsData") != std::string::npos) ++missionErrors;
    EXPECT_EQ(missionErrors, 1);
    // The unreadable text is kept word for word under a second key, and the original key gets a
    // fresh record, so the next start reads cleanly.
    EXPECT_EQ(app.store().getString("MissionsData.unreadable"), bad);
    EXPECT_EQ(app.store().getString("MissionsData"), engine::json::write(PlayerStats{}));
    EXPECT_EQ(m.playerStats.BerriesCount, 0);
}

// The cases are broken text, valid JSON that is not an object, an object lacking members and one
// member of the wrong type. An object that lacks members is refused as a whole, not filled in with
// defaults.
INSTANTIATE_TEST_SUITE_P(Records, BadStatsTest,
                         ::testing::Values("not json at all", "{", "[1, 2, 3]",
                                           R"({"FanCount": 3})", mistyped()));

TEST(MissionManagerTest, WellFormedStatsAreRead) {
    MissionWorld app("good");
    PlayerStats stats;
    stats.BerriesCount = 77;
    stats.IsMission2Completed = true;
    MissionManager& m = app.boot(
        [&](engine::Settings& s) { s.setString("MissionsData", engine::json::write(stats)); });
    EXPECT_EQ(m.playerStats.BerriesCount, 77);
    EXPECT_TRUE(m.playerStats.IsMission2Completed);
    // A good record must leave no copy aside, or the key would no longer mark a failed read.
    EXPECT_FALSE(app.store().hasKey("MissionsData.unreadable"));
}

}  // namespace
}  // namespace zoomaloo
