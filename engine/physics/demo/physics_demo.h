#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::demo {

// A headless-friendly scene: a platform with two walls and a few dozen boxes and balls dropping
// onto it; whatever falls off is dropped again from the top. Adds a PhysicsWorld system when the
// world has none. Returns the scene's root object ("PhysicsDemo").
GameObject& buildPhysicsDemo(World& world);

}  // namespace engine::demo
