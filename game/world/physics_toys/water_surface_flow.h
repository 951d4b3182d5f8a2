#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

class WaterSpeed;

// Shows a water surface's flow: the object's children (ripples on the water's face) stream left
// by `UnitsPerFlow` × the flow of `water` each second and come back in at the right end of the
// surface, `Width` units from its left end at local x 0. So the water runs faster as the run
// speeds up, and nothing leaves the surface.
class WaterSurfaceFlow : public engine::Behaviour<WaterSurfaceFlow> {
  public:
    WaterSpeed* water = nullptr;
    float Width = 8;
    float UnitsPerFlow = 2;

    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
