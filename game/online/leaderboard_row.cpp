/*
 * Dresses a single leaderboard row: medal, striped background and avatar. Each setter tolerates a
 * missing image, and the medal and avatar are hidden as whole objects when there is nothing to
 * show.
 */
#include "game/online/leaderboard_row.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zoomaloo {

void LBRow::SetMedal(int rankNumber) {
    if (!medal) return;
    // Null stands for no medal. Rank 2 picks silver; 0 or 4 leaves it null and the object is
    // switched off, which is how callers ask for no medal.
    const std::string* sprite = nullptr;
    if (rankNumber == 1) sprite = &leaderboardElements.goldMedal;
    if (rankNumber == 2) sprite = &leaderboardElements.silverMedal;
    if (rankNumber == 3) sprite = &leaderboardElements.bronzeMedal;
    medal->gameObject().setActive(sprite != nullptr);
    if (sprite) medal->setSprite(*sprite);
}

void LBRow::SetBackground(bool even) {
    if (background)
        background->setSprite(even ? leaderboardElements.evenRow : leaderboardElements.oddRow);
}

void LBRow::SetAvatar(const std::string& sprite) {
    if (!avatar) return;
    avatar->gameObject().setActive(!sprite.empty());
    // A hidden avatar keeps its last sprite, so an empty name is never passed to the image.
    if (!sprite.empty()) avatar->setSprite(sprite);
}

void LBRow::inspect(engine::Inspector& in) {
    in.field("goldMedal", leaderboardElements.goldMedal);
    in.field("evenRow", leaderboardElements.evenRow);
    in.field("oddRow", leaderboardElements.oddRow);
}

void LBRow::remapReferences(const engine::CloneMap& map) {
    rank = map.remap(rank);
    name = map.remap(name);
    score = map.remap(score);
    medal = map.remap(medal);
    background = map.remap(background);
    avatar = map.remap(avatar);
}

}  // namespace zoomaloo
