#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Camera;
}

namespace zoomaloo {

class TrailBase;

// The vertical share of a backdrop layer's depth: as the main camera climbs (a flight) or
// comes down, the layer rises or sinks by `VerticalFactor` times the camera's move since the
// layer was first seen. 1 keeps it in place on screen (the sky, the sun), 0 leaves it in the
// world (the ground's props). Only y is touched, so the horizontal scrolling of `Parallax`
// on the same object goes on as it is.
class HeightParallax : public engine::Behaviour<HeightParallax> {
  public:
    float VerticalFactor = 0;
    // The camera it follows; null: the world's main camera.
    engine::Camera* camera = nullptr;
    // Trails (world space) drawn behind things this layer carries: they are moved with it, so
    // a climb does not draw a long streak from where the thing was to where it is.
    std::vector<TrailBase*> carriedTrails;

    // After the camera has moved for the frame, so the layer never lags a frame behind it.
    void lateUpdate() override;
    void inspect(engine::Inspector& inspector) override;

    // The layer's world y where the camera was at its reference height.
    [[nodiscard]] float baseY() const { return baseY_; }

  private:
    bool hasReference_ = false;
    float referenceCameraY_ = 0;
    float baseY_ = 0;
};

}  // namespace zoomaloo
