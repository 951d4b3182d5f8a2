#pragma once

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/missions/mission_types.h"

namespace zoomaloo {

// Counts gameplay towards the three missions of the current level. One instance lives for the
// whole app (created in the splash scene, survives scene loads; a second copy removes itself).
class MissionManager : public engine::Behaviour<MissionManager> {
  public:
    static inline engine::WorldInstance<MissionManager> instance;

    MissionInfo mission1, mission2, mission3;
    bool isAllMissionComplete = false;

    void onCreate() override;
    void onDestroy() override;

    // The progress report of gameplay. Mission counting joins with the mission subsystem; until
    // then reports are accepted and dropped, as on a completed mission table.
    void checkAchievementProgress(MissionData::MissionTypes type, float value);
    // (Re)loads the level's three missions. The mission table joins with the mission subsystem;
    // until then the level stays as stored.
    void LoadData();
};

}  // namespace zoomaloo
