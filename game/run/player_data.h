#pragma once

#include <vector>

namespace zoomaloo {

// The player's persisted progress, stored as one JSON text under "PlayerData". Member names and
// order are the stored format: do not rename or reorder them (the portal flags are spelled
// "Unloked" in saved records).
struct PlayerData {
    static constexpr int kRosterSize = 11;
    static constexpr int kUpgradablePowerUps = 3;

    bool IsTutorialDone = false;
    bool IsUITutorialDone = false;
    bool IsLeftHanded = false;
    int Berries = 0;
    int playerAge = 0;
    float HighestFans = 0;
    int SelectedPlayerIndex = 0;
    int MissionNumber = 0;
    bool isNightPortalUnloked = false;
    bool isSnowPortalUnloked = false;
    bool isHalloweenPortalUnloked = false;
    bool isChristmasPortalUnloked = true;
    std::vector<bool> HooflingLockStatus = std::vector<bool>(kRosterSize, false);
    std::vector<int> PowerupLevels = std::vector<int>(kUpgradablePowerUps, 0);

    template <class V>
    void fields(V& v) {
        v("IsTutorialDone", IsTutorialDone);
        v("IsUITutorialDone", IsUITutorialDone);
        v("IsLeftHanded", IsLeftHanded);
        v("Berries", Berries);
        v("playerAge", playerAge);
        v("HighestFans", HighestFans);
        v("SelectedPlayerIndex", SelectedPlayerIndex);
        v("MissionNumber", MissionNumber);
        v("isNightPortalUnloked", isNightPortalUnloked);
        v("isSnowPortalUnloked", isSnowPortalUnloked);
        v("isHalloweenPortalUnloked", isHalloweenPortalUnloked);
        v("isChristmasPortalUnloked", isChristmasPortalUnloked);
        v("HooflingLockStatus", HooflingLockStatus);
        v("PowerupLevels", PowerupLevels);
    }

    // Stored records written before the roster grew have shorter lists: pad them (locked, level
    // 0) so that every roster index and power-up can be read and written.
    void normalise() {
        if (HooflingLockStatus.size() < kRosterSize) HooflingLockStatus.resize(kRosterSize, false);
        if (PowerupLevels.size() < kUpgradablePowerUps)
            PowerupLevels.resize(kUpgradablePowerUps, 0);
    }
};

}  // namespace zoomaloo
