/*
 * Sets the sorting layer once, at start; an object without a particle system is left alone.
 */
#include "game/world/scenery/particle_sort_layer_script.h"

#include "engine/render/particle_system.h"

namespace zoomaloo {

void ParticleSortLayerScript::start() {
    if (auto* p = getComponent<engine::ParticleSystem>()) p->setSortingLayer("Foreground");
}

}  // namespace zoomaloo
