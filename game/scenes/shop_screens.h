#pragma once

// The menu's play button starts a run through playWithBoosterOffer (the booster panel first when
// an upgrade is affordable).
#include "game/powerups/booster_offer.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {

class LevelManager;

namespace scene {

// The shop's screens: the character screen, the store popup's pages (roster, portals,
// power-ups, store), the upgrade and booster panels, the reward panels, the not-enough notices
// and the power-up controller. They plug into the menu shell's store popup, its two gift boxes
// and its menu where the shell built them, and stand alone where it did not.
void buildShopScreens(engine::World& world, LevelManager& level);

}  // namespace scene
}  // namespace zoomaloo
