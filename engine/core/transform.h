#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. The game is 2D: world
// composition uses the z rotation only (x and y Euler angles are kept for presentation, e.g. a
// flip); z position is kept as given and used for depth.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Vec3 localEulerAngles() const { return localEuler_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalEulerAngles(Vec3 degrees);
    void setLocalScale(Vec3 s);

    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Vec3 eulerAngles() const;  // world z rotation, local x/y
    [[nodiscard]] float rotationZ() const;   // world z rotation in degrees
    [[nodiscard]] Vec3 lossyScale() const;
    void setPosition(Vec3 worldPosition);
    void setEulerAngles(Vec3 worldDegrees);
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // Point conversions between this transform's local space and the world.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    // Rises with every change of this transform or of an ancestor's, so that systems holding a
    // copy (physics bodies, cached draw positions) can tell that code moved it.
    [[nodiscard]] std::uint64_t version() const;

    void copyLocalFrom(const Transform& other) {
        localPosition_ = other.localPosition_;
        localEuler_ = other.localEuler_;
        localScale_ = other.localScale_;
        touch();
    }

  private:
    void touch();

    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t ownVersion_ = 0;
};

}  // namespace engine
