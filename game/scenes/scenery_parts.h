#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo::scene {

// A drop shadow under a moving object (the Hoofling): on the ground below it, smaller and aside
// as it rises, gone over a hole, so a jump's height reads at a glance. `width` in world units.
void addDropShadow(engine::World& world, engine::GameObject& object, float width);

// A soft warm light behind a character, shown only in the dark worlds (night and halloween), so
// its dark outline reads against a dark backdrop. `size` in world units, centred `height` above
// the object's place.
void addDarkWorldGlow(engine::World& world, engine::GameObject& object, float size, float height);

}  // namespace zoomaloo::scene
