#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace zoomaloo {
class LevelManager;
}

namespace zoomaloo::scene {

// The menu's portal screen "PortalScreen" (hidden until the character screen's portal tab
// opens it): four portal cards with progress, unlock and select buttons, the berry balance,
// page arrows and a close button; and the portal icons of the unlock announcement. Built after
// the shop's and the end-of-run screens, over which it is shown.
engine::GameObject& buildPortalScreen(engine::World& world, LevelManager& level);

}  // namespace zoomaloo::scene
