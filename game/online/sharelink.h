#pragma once

#include <string>

#include "engine/core/component.h"

namespace zoomaloo {

// Shares an invitation to download the game, opens the leaderboard, and runs a friends-board
// refresh by hand.
class sharelink : public engine::Behaviour<sharelink> {
  public:
    engine::GameObject* LeaderboardGO = nullptr;

    static constexpr const char* kShareTitle = "Zoomaloo - Sugarvale";
    static constexpr const char* kShareText =
        "Download the amazing Zoomaloo game and enjoy the journey fo Sugarvale with your "
        "favourite Hoofling! Download now: ";
    static constexpr const char* kStorePage = "https://zoomaloo.example/download";

    // What the last share offered (title and text), for the screen that shows it.
    std::string lastSharedText;

    void shareNativeLink();
    void openLeaderboard();
    void testFriendLeaderBoard();
    void openAchievement() {}

    void inspect(engine::Inspector& inspector) override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace zoomaloo
