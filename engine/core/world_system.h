#pragma once

namespace engine {

class GameObject;
class Component;

// A world-wide subsystem (physics, tweens, animation, rendering, audio) called at fixed points of
// the frame. Systems are owned by the world and called in the order they were added.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;

    // After the components' physics-step hooks, once per fixed step (physics simulates here).
    virtual void fixedStep(float /*dt*/) {}
    // After the frame hooks, delayed calls and routines (tweens, animation, particles).
    virtual void frame(float /*dt*/) {}
    // After the after-frame hooks (drawing).
    virtual void lateFrame() {}
    // Very end of the frame, after end-of-frame routines and deferred destruction.
    virtual void endFrame() {}
    // An object is about to be freed; drop every pointer to it and its components.
    virtual void objectDestroyed(GameObject& /*object*/) {}
    // A component is about to be freed (also called for each component of a destroyed object).
    virtual void componentDestroyed(Component& /*component*/) {}
    // The scene's objects are gone; a new scene is about to be built.
    virtual void sceneUnloaded() {}
};

}  // namespace engine
