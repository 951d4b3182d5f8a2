#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {

class levelHandler;
class ChangeBG;

namespace scene {

// The scene's theme table ("ChangeBG"), read from the themes file. Made before anything
// re-skinnable, which looks it up when it is first activated.
ChangeBG& makeThemeTable(engine::World& world);

// The backdrop "Parallax" at `y` (the bottom of the hills): sky, sun or moon, stars and falling
// snow, three cloud banks, far and near mountains, haze, hills, trees, props and the christmas
// garland, each layer scrolling at its own share of the run speed and re-skinned by the root's
// theme applier. Returns the root.
engine::GameObject& buildThemedBackdrop(engine::World& world, float y);

// Gives a pooled platform chain's spawner a theme applier that lists the sprites of every copy
// of the pool (also copies made later), so a portal re-skins the platforms already on screen.
levelHandler& themePlatformPool(engine::GameObject& spawner);

// Makes a platform picture re-skinnable as the given layer kind (BGChangerEnum's value).
void makeThemed(engine::GameObject& picture, int layerKind);

}  // namespace scene
}  // namespace zoomaloo
