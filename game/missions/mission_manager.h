#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/missions/mission_skip_event.h"
#include "game/missions/mission_table.h"
#include "game/missions/mission_types.h"
#include "game/missions/missions_icon.h"
#include "game/missions/player_stats.h"

namespace zoomaloo {

// Counts gameplay towards the three missions of the current level, completes them, raises the
// level when all three are done and keeps the counters under "MissionsData". One instance lives
// for the whole app (created in the splash scene, survives scene loads; a second copy removes
// itself).
class MissionManager : public engine::Behaviour<MissionManager> {
  public:
    static inline engine::WorldInstance<MissionManager> instance;

    PlayerStats playerStats;
    MissionSets MissionSetsData;
    MissionInfo mission1, mission2, mission3;
    MissionsIcon MissionIcons;
    MissionTexts texts;  // the description templates of the wire form
    bool isAllMissionComplete = false;
    int tmpMission = 0;  // the slot whose skip waits for an advert's reward
    MissionSkip onMissionSkipped;

    void onCreate() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;
    void inspect(engine::Inspector& inspector) override;

    // The progress report of gameplay: adds `value` to the type's counter and to its open
    // mission. Dropped when no open mission has the type. Allocation-free; it writes to the
    // store only when a mission completes.
    void checkAchievementProgress(MissionData::MissionTypes type, float value);
    // (Re)loads the level's three missions and performs a pending level-up.
    void LoadData();
    [[nodiscard]] float GetProgress(int missionType);
    // Adds `value` to the first current mission of the type and completes it at its target.
    void CheckMissionSet(int missionToCheck, float value);
    [[nodiscard]] bool DoesMissionMatch(int mission) const;
    void SaveMissionsData();
    void ResetLevelsData(bool hard);
    void Reset(bool hard);
    // The paid skip of slot 1 to 3: an advert, whose reward calls MissionSkipped().
    void SkipMission(int missionNumber);
    void MissionSkipped();
    // The icon sprite of a type; empty for None and unknown values.
    [[nodiscard]] std::string GetMissionIcon(int missionType) const;
    // Replace the level table from the backend's "mission_data". A table that cannot be played
    // is refused with one error line and the table in use stays.
    void ParseMissions(const std::string& missionjson);
    void FillMissions(int missionSetIndex, const NewMission& row);

    // Slot 1 to 3 (anything else: slot 3).
    [[nodiscard]] MissionInfo& mission(int slot) {
        return slot == 1 ? mission1 : slot == 2 ? mission2 : mission3;
    }
    [[nodiscard]] bool allDone() const { return mission1.done && mission2.done && mission3.done; }

  private:
    void loadStats();
    // The record text is kept beside the store before a fresh record replaces it.
    void keepUnreadable(const std::string& text, const std::string& why);
};

}  // namespace zoomaloo
