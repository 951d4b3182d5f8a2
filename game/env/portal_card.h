#pragma once

#include "game/run/constants.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zoomaloo {

// What a portal's card shows of its unlocking, the same on the portal screen and on the shop's
// portal page (each then shows its own buttons for the state).

// The share of the way to an unlock level: level / (unlock level + 1), at most 1.
[[nodiscard]] float portalProgress(int level, int unlockLevel);

// Night and snow come with a level: "Unlocked" and a full bar once unlocked, else "Unlocks after
// Level N" and the share of the way there. Returns whether the portal is unlocked.
bool showEarnedPortal(const Constants& constants, Constants::portals portal, int unlockLevel,
                      engine::Text* caption, engine::Image* bar);

// Halloween and christmas are bought: "Unlocked" and a full bar once unlocked, else an empty bar
// under the caption the card was made with. Returns whether the portal is unlocked.
bool showBoughtPortal(const Constants& constants, Constants::portals portal, engine::Text* caption,
                      engine::Image* bar);

}  // namespace zoomaloo
