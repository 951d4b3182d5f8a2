#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/online/backend_guard.h"
#include "game/online/leaderboard_types.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace zoomaloo {

class LBRow;

// The leaderboard screen: the global top 50 and the friends board, each with the player's own
// row beneath. One per scene.
class LeaderboardManager : public engine::Behaviour<LeaderboardManager> {
  public:
    static inline engine::WorldInstance<LeaderboardManager> instance;

    static constexpr const char* leaderboardID = "TotalFans";
    static constexpr int totalRows = 50;

    engine::GameObject* globalLeaderboardParent = nullptr;
    engine::GameObject* socialLeaderboardParent = nullptr;
    const engine::GameObject* rowPrefab = nullptr;
    LBRow* PlayerRow = nullptr;
    LBRow* SocialPlayerRow = nullptr;
    engine::Text* berriesCount = nullptr;
    std::vector<LBRow*> lbRows;
    std::vector<LBRow*> socialLBRows;
    engine::Toggle* globalLeaderboard = nullptr;
    engine::Toggle* friendsLeaderboard = nullptr;
    engine::GameObject* globalLeaderboardObj = nullptr;
    engine::GameObject* friendsLeaderboardObj = nullptr;

    void onCreate() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void inspect(engine::Inspector& inspector) override;
    void remapReferences(const engine::CloneMap& map) override;

    // Fills the global rows (the global board's reply; nothing: the rows stay as they were).
    void LeaderboardFetchDone(const std::optional<std::vector<LBRowData>>& rows);
    // Builds the friends rows from the backend manager's friends cache.
    void LoadSocialFriendsList();
    void ShowBannerOnScore();

  private:
    void onGlobalToggle(bool on);
    void onFriendsToggle(bool on);
    void fillLocalPlayerRow();
    [[nodiscard]] std::string shownName(const std::string& name) const;
    void clearSocialRows();
    bool handlersRegistered_ = false;
    AliveToken alive_;
};

}  // namespace zoomaloo
