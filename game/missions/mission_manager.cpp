#include "game/missions/mission_manager.h"

#include "engine/core/world.h"
#include "game/online/backend_manager.h"

namespace zoomaloo {

void MissionManager::onCreate() {
    if (!instance.claim(*this)) {
        world().destroy(&gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
}

void MissionManager::onDestroy() {
    instance.release(*this);
}

void MissionManager::checkAchievementProgress(MissionData::MissionTypes, float) {}

void MissionManager::LoadData() {
    // A fresh record holds level 0, "not yet initialised": the first load makes it level 1,
    // which is also the run's fan multiplier.
    if (BackendManager::instance && BackendManager::instance->playerData.MissionNumber == 0) {
        BackendManager::instance->playerData.MissionNumber = 1;
        BackendManager::instance->SavePlayerData();
    }
}

}  // namespace zoomaloo
