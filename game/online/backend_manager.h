#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/run/player_data.h"

namespace engine {
class Settings;
}

namespace zoomaloo {

// The backend's cloud game record: the best fan count, {"fanCount": n}.
struct GameData {
    int fanCount = 0;
    template <class V>
    void fields(V& v) {
        v("fanCount", fanCount);
    }
};

// Keeps the player's online identity and owns the in-memory player record. One instance lives
// for the whole process: created in the splash scene, it survives scene loads, and a second copy
// met on a later load removes itself.
class BackendManager : public engine::Behaviour<BackendManager> {
  public:
    static inline engine::WorldInstance<BackendManager> instance;

    std::string backendId;
    std::string TitleID = "Z00A1";
    PlayerData playerData;
    bool IsLoggedIn = false;
    GameData gameData;

    void onCreate() override;
    void start() override;
    void onDestroy() override;
    void inspect(engine::Inspector& inspector) override;

    // Writes the whole record as JSON under "PlayerData" and flushes the store to disk.
    void SavePlayerData();
    // Loads, migrates or creates the player record; runs once before the first login.
    void CheckMigration();

    // Online operations. The backend client is wired in with the online account work; until
    // then they leave the game offline, as a failed request would.
    void LoginToBackend();
    void SaveFanCountOnBackend(int fanCount);

  private:
    engine::Settings& store() const;
    bool destroyingDuplicate_ = false;
};

}  // namespace zoomaloo
