#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zoomaloo {

// The leaderboard's shared pictures: medals and the two row backgrounds (sprite names).
struct LeaderboardElement {
    std::string goldMedal = "ui/medal_gold";
    std::string silverMedal = "ui/medal_silver";
    std::string bronzeMedal = "ui/medal_bronze";
    std::string evenRow = "ui/leaderboard/row_even";
    std::string oddRow = "ui/leaderboard/row_odd";
};

// One row on a board, instantiated from the row template.
class LBRow : public engine::Behaviour<LBRow> {
  public:
    engine::Text* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    engine::Image* medal = nullptr;
    engine::Image* background = nullptr;
    engine::Image* avatar = nullptr;  // the friend's picture (friends rows), hidden without one
    LeaderboardElement leaderboardElements;

    // Medal by rank: 1 gold, 2 silver, 3 bronze, any other hides it.
    void SetMedal(int rankNumber);
    void SetBackground(bool even);
    // The sprite name of a picture, or "" to hide the avatar.
    void SetAvatar(const std::string& sprite);

    void inspect(engine::Inspector& inspector) override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace zoomaloo
