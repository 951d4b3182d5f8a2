#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Keeps its object at a fixed offset from a target object, in world space, after every frame's
// movement (so it follows a target moved in update or by physics). Without a target, or while
// the target is being destroyed, the object stays where it is.
class FollowTarget : public Behaviour<FollowTarget> {
  public:
    // Starts following `target` at `offset` (object position - target position).
    void follow(GameObject* target, Vec3 offset) {
        target_ = target;
        offset_ = offset;
    }
    // Starts following `target` at the offset the two have now.
    void followFromHere(GameObject& target);
    void stop() { target_ = nullptr; }

    [[nodiscard]] GameObject* target() const { return target_; }
    [[nodiscard]] Vec3 offset() const { return offset_; }

    void lateUpdate() override;
    void remapReferences(const CloneMap& map) override;
    void inspect(Inspector& inspector) override;

  private:
    GameObject* target_ = nullptr;
    Vec3 offset_{};
};

}  // namespace engine
