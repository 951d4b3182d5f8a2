/*
 * Turns gameplay reports into progress on the three missions of the current level and moves the
 * player up when all three are done. A report adds to a stored counter and to the matching slot; a
 * slot that reaches its target is marked done, saved and announced. The level itself rises only in
 * the following load, which then refills the slots from the level table. Counters and completed
 * flags live in the settings store, the level number in the player record. Creation reads the
 * table and the statistics, so it has to come before the first load of a level.
 */
#include "game/missions/mission_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/json/record.h"
#include "engine/store/settings.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {

constexpr const char* kStatsKey = "MissionsData";
// Where an unreadable "MissionsData" text is kept before a fresh record replaces it.
constexpr const char* kUnreadableStatsKey = "MissionsData.unreadable";
constexpr int kLastLevel = kMissionLevels + 1;  // 41: every level done

// The first member of the record that the stored object lacks, or empty.
std::string firstMissingMember(const engine::json::Json& stored) {
    std::string missing;
    PlayerStats probe;
    // The record's own field list supplies the names, so a member added to PlayerStats is checked
    // here without further work. Only the first missing name is kept, for the log line.
    auto visit = [&](std::string_view name, auto&) {
        if (missing.empty() && !stored.contains(std::string(name))) missing = std::string(name);
    };
    probe.fields(visit);
    return missing;
}

void savePlayerRecord() {
    if (BackendManager::instance) BackendManager::instance->SavePlayerData();
}

}  // namespace

void MissionManager::onCreate() {
    // A second copy leaves before it loads anything, so it neither survives scene loads nor
    // touches the stored statistics.
    if (!instance.claim(*this)) {
        world().destroy(&gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
    MissionSetsData = loadMissionTableOrDefaults();
    loadStats();
}

void MissionManager::onDestroy() {
    instance.release(*this);
}

// The instance check matters for a second copy waiting to be destroyed: it holds default
// statistics and would write them over the real ones.
void MissionManager::onApplicationFocus(bool focused) {
    // Counters gathered since the last completion would otherwise live in memory only.
    if (!focused && instance.is(*this)) SaveMissionsData();
}

// Takes the stored text as a whole or not at all. It must parse, be an object, hold every member
// and read without a warning; any failure sets the text aside and starts a fresh record. An empty
// text means there is nothing to keep, so that case writes nothing.
void MissionManager::loadStats() {
    engine::Settings& s = Constants::Instance().store();
    const std::string stored = s.getString(kStatsKey);
    if (stored.empty()) {
        playerStats = PlayerStats{};
        return;
    }
    auto parsed = engine::json::parse(stored);
    if (!parsed || !parsed->is_object()) {
        keepUnreadable(stored, parsed ? "not a JSON object" : parsed.error().message);
        return;
    }
    if (std::string missing = firstMissingMember(*parsed); !missing.empty()) {
        keepUnreadable(stored, "member \"" + missing + "\" is missing");
        return;
    }
    engine::json::Warnings warnings;
    // Read into a local first, so a half-read record never becomes the live one.
    PlayerStats fresh;
    auto status = engine::json::readInto(*parsed, fresh, warnings);
    if (!status || !warnings.empty()) {
        keepUnreadable(stored, status ? warnings.front() : status.error().message);
        return;
    }
    playerStats = fresh;
}

void MissionManager::keepUnreadable(const std::string& text, const std::string& why) {
    engine::Settings& s = Constants::Instance().store();
    spdlog::error("mission statistics under \"{}\" are unreadable ({}); kept under \"{}\"",
                  kStatsKey, why, kUnreadableStatsKey);
    // The old text is copied before its key is overwritten, and one flush follows both writes.
    // There is a single place for it: a later unreadable text replaces the one kept before.
    s.setString(kUnreadableStatsKey, text);
    playerStats = PlayerStats{};
    s.setString(kStatsKey, engine::json::write(playerStats));
    s.flush();
}

void MissionManager::inspect(engine::Inspector& in) {
    in.field("isAllMissionComplete", isAllMissionComplete);
    in.field("tmpMission", tmpMission);
    for (int n = 1; n <= 3; ++n) {
        MissionInfo& m = mission(n);
        const std::string p = "mission" + std::to_string(n) + ".";
        in.field(p + "missionType", m.missionType);
        in.field(p + "missionDesc", m.missionDesc);
        in.field(p + "target", m.target);
        in.field(p + "progress", m.progress);
        in.field(p + "done", m.done);
        in.field(p + "isCarryForward", m.isCarryForward);
    }
    in.record("playerStats", playerStats);
    in.op("LoadData", [this] { LoadData(); });
    in.op("SaveMissionsData", [this] { SaveMissionsData(); });
    in.op("SkipMission", [this](int n) { SkipMission(n); });
    in.op("MissionSkipped", [this] { MissionSkipped(); });
    // The number typed in the inspector may lie outside the enum; the range test in
    // checkAchievementProgress drops it.
    in.op("checkAchievementProgress", [this](int type, float value) {
        checkAchievementProgress(static_cast<MissionData::MissionTypes>(type), value);
    });
}

void MissionManager::checkAchievementProgress(MissionData::MissionTypes type, float value) {
    const int t = static_cast<int>(type);
    if (isAllMissionComplete || t < 1 || t >= kMissionTypeCount) return;
    // Reports count only while a mission of the type is open. Once that mission is done its
    // counter stops rising too, even though the level goes on.
    if (!DoesMissionMatch(t)) return;
    // The counter is raised before the mission check because a completion saves the statistics,
    // and the third one also resets them. Adding afterwards would leave this report out of the
    // save or carry it past the reset.
    if (float* counter = playerStats.counterFor(t)) *counter += value;
    CheckMissionSet(t, value);
}

bool MissionManager::DoesMissionMatch(int type) const {
    return (mission1.missionType == type && !mission1.done) ||
           (mission2.missionType == type && !mission2.done) ||
           (mission3.missionType == type && !mission3.done);
}

float MissionManager::GetProgress(int type) {
    const float* counter = playerStats.counterFor(type);
    return counter ? *counter : 0.0f;
}

// The common path for gameplay, granted skips and the refill on load. With a target of 50 and
// progress at 45, a value of 10 gives 55 and completes the slot; the excess stays in progress.
// Later calls may still add to a done slot, but the done test keeps the save and the banner from
// repeating.
void MissionManager::CheckMissionSet(int type, float value) {
    int slot = 0;
    for (int n = 1; n <= 3 && slot == 0; ++n)
        if (mission(n).missionType == type) slot = n;
    if (slot == 0) return;
    MissionInfo& m = mission(slot);
    m.progress += value;
    if (m.target <= m.progress && !m.done) {
        m.done = true;
        playerStats.completedFlag(slot) = true;
        SaveMissionsData();
        if (LevelManager::Instance) LevelManager::Instance->MissionCompletedBanner(m);
    }
    if (allDone() && (playerStats.IsMission1Completed || playerStats.IsMission2Completed ||
                      playerStats.IsMission3Completed)) {
        // The stored record keeps the three completed flags until the next load raises the
        // level and stores the cleared record with it, so an exit in between neither loses
        // the level nor skips the next one.
        SaveMissionsData();
        ResetLevelsData(true);
    }
}

// Writes the whole record, not just the changed counter. A failed flush is logged and not reported
// to the caller.
void MissionManager::SaveMissionsData() {
    engine::Settings& s = Constants::Instance().store();
    s.setString(kStatsKey, engine::json::write(playerStats));
    if (!s.flush()) spdlog::error("mission statistics stored in memory but not yet on disk");
}

void MissionManager::ResetLevelsData(bool hard) {
    playerStats.resetCounters(hard);
}

// Saves first, so the store keeps the values from before the reset; the cleared ones reach it with
// the next save.
void MissionManager::Reset(bool hard) {
    SaveMissionsData();
    ResetLevelsData(hard);
}

void MissionManager::SkipMission(int missionNumber) {
    // The advert request carries only a tag, so the slot has to be remembered here until the
    // reward arrives.
    tmpMission = missionNumber;
    if (LevelManager::Instance) LevelManager::Instance->showrewardvideoAds("skipmission");
}

void MissionManager::MissionSkipped() {
    if (tmpMission >= 1 && tmpMission <= 3) {
        const MissionInfo& m = mission(tmpMission);
        // Adding the full target completes the slot whatever its progress: 7 of 20 becomes 27. The
        // event follows, so its handlers already see the slot as done.
        CheckMissionSet(m.missionType, m.target);
    }
    onMissionSkipped.raise(tmpMission);
}

std::string MissionManager::GetMissionIcon(int type) const {
    const std::string* icon = MissionIcons.forType(type);
    return icon ? *icon : std::string();
}

// The steps depend on their order: the level is brought into range before it is raised, and raised
// before the slots are refilled. The level-up relies on the slots still holding the done marks of
// the level just finished.
void MissionManager::LoadData() {
    PlayerData& record = Constants::Instance().record();
    // 1. A level kept by an earlier version of the statistics record.
    if (playerStats.currentMissionSet > 1) {
        record.MissionNumber = playerStats.currentMissionSet;
        playerStats.currentMissionSet = -1;
        savePlayerRecord();
    }
    // 2. A fresh record holds 0, "not yet initialised"; a damaged one anything. Level 41 means
    // every level is done.
    if (record.MissionNumber < 1 || record.MissionNumber > kLastLevel) {
        if (record.MissionNumber != 0)
            spdlog::error("mission level {} is outside 1..{}; playing level {}",
                          record.MissionNumber, kLastLevel,
                          record.MissionNumber < 1 ? 1 : kLastLevel);
        // A level of 0 becomes 1 without a log line, while 57 becomes 41 with one.
        record.MissionNumber = std::clamp(record.MissionNumber, 1, kLastLevel);
        savePlayerRecord();
    }
    // 3. Level-up after the third completion: the cleared statistics and the new level go to
    // the store in one commit (the player record's save flushes both).
    if (allDone()) {
        record.MissionNumber = std::min(record.MissionNumber + 1, kLastLevel);
        playerStats.IsMission1Completed = playerStats.IsMission2Completed =
            playerStats.IsMission3Completed = false;
        // The refill below also clears these marks, but level 41 returns before reaching it. Left
        // set, they would trigger another level-up on the next load.
        mission1.done = mission2.done = mission3.done = false;
        Constants::Instance().store().setString(kStatsKey, engine::json::write(playerStats));
        savePlayerRecord();
        Constants& c = Constants::Instance();
        using P = Constants::portals;
        // A portal opens once its unlock level has been completed, not when it is reached: with an
        // unlock level of 10, the record must show 11. Comparing with >= also opens a portal whose
        // exact level was passed earlier.
        if (record.MissionNumber >= c.nightPortalUnlockLevel + 1 && !c.isPortalUnlocked(P::Night))
            c.SetPortalUnlocked(P::Night);
        if (record.MissionNumber >= c.snowPortalUnlockLevel + 1 && !c.isPortalUnlocked(P::Snow))
            c.SetPortalUnlocked(P::Snow);
    }
    // 4.
    if (record.MissionNumber >= kLastLevel) {
        // The slots are not refilled here; this flag makes checkAchievementProgress drop every
        // report from now on.
        isAllMissionComplete = true;
        return;
    }
    isAllMissionComplete = false;
    // 5. A cumulative mission starts from its stored counter, a one-run mission from 0.
    const auto& levels = MissionSetsData.MissionSet;
    // Level 1 is element 0. The size test that follows is needed even with a checked table, since
    // FillMissions puts in a level without running checkTable.
    const auto index = static_cast<std::size_t>(record.MissionNumber - 1);
    if (index >= levels.size() || levels[index].MissionInfo.size() < 3) {
        spdlog::error("mission table has no level {}", record.MissionNumber);
        return;
    }
    for (int n = 1; n <= 3; ++n) {
        const MissionData& e = levels[index].MissionInfo[static_cast<std::size_t>(n - 1)];
        MissionInfo& m = mission(n);
        m.missionDesc = e.missionDesc;
        m.missionType = static_cast<int>(e.missionType);
        m.isCarryForward = e.carryForward;
        m.target = static_cast<float>(e.target);
        // Progress restarts at 0 because the second loop adds the stored amount; keeping the old
        // value would count it twice on a reload.
        m.progress = 0;
        m.done = false;
    }
    // The three slots are filled before any completes, so a completion (and the reset after
    // the third) never looks at a slot of the previous level.
    for (int n = 1; n <= 3; ++n) {
        MissionInfo& m = mission(n);
        // A slot completed earlier gets its full target again, which sets its done mark. Otherwise
        // a cumulative mission with 320 counted towards 500 resumes at 320, and a one-run mission
        // starts at 0.
        if (playerStats.completedFlag(n))
            CheckMissionSet(m.missionType, m.target);
        else
            CheckMissionSet(m.missionType, m.isCarryForward ? GetProgress(m.missionType) : 0.0f);
    }
}

// Only a table that passed every check replaces the current one. The slots in play keep their
// missions until the next LoadData.
void MissionManager::ParseMissions(const std::string& missionjson) {
    auto table = tableFromWire(missionjson, texts);
    if (!table) {
        spdlog::error("mission table from the backend refused: {}; the table in use stays",
                      table.error().message);
        return;
    }
    MissionSetsData.MissionSet = std::move(table->MissionSet);
}

// Replaces one level by its 0-based index and ignores an index outside the table. As with the
// whole table, the change shows only after the next LoadData.
void MissionManager::FillMissions(int missionSetIndex, const NewMission& row) {
    auto& levels = MissionSetsData.MissionSet;
    if (missionSetIndex < 0 || missionSetIndex >= static_cast<int>(levels.size())) return;
    levels[static_cast<std::size_t>(missionSetIndex)] = levelFromRow(missionSetIndex, row, texts);
}

}  // namespace zoomaloo
