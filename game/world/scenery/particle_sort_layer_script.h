#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// Draws its object's particle system in the sorting layer "Foreground", above the world.
class ParticleSortLayerScript : public engine::Behaviour<ParticleSortLayerScript> {
  public:
    void start() override;
};

}  // namespace zoomaloo
