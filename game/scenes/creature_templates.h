#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {

class DistanceSpawner;

namespace scene {

// Templates of the creatures and physics toys a scene may use. Every one is an inactive template
// (instantiate it, or hand it to a pool); effects they show are carried as inactive children
// named after their effect template, so that nothing is made while they play.

// An effect that waits until its animator's bool `flag` is set, then bursts once and hides
// itself (pooled part with a life time): the dragon's ("Grounded") and the shark's ("Explode").
engine::GameObject& makeCreatureExplosionTemplate(engine::World& world, const char* name,
                                                  const char* flag);

// A playable dragon ("Player", on `playerLayer`): a flapping body, the "Flame" child in its
// mouth (an ember, a burst of fire on each flap) and its explosion for the moment it touches
// the ground.
engine::GameObject& makeDragonTemplate(engine::World& world, int playerLayer);

// A playable albatross ("Player", on `playerLayer`), steered left and right, its "Body" child
// flapping and tilting into the turn. Gravity off: it bobs by itself.
engine::GameObject& makeAlbatrossRiderTemplate(engine::World& world, int playerLayer);

// A bobbing albatross of the sky scenery: pooled, scrolling slower than the world (it is far
// away), recycled behind the view. No collider: the player never meets it.
engine::GameObject& makeAlbatrossTemplate(engine::World& world);

// A penguin on a cloud tower, pooled scenery of the sky band [skyBottomY, skyTopY]: on spawn
// complete it hangs from the top or stands on the bottom by where its spawner put it. No
// collider.
engine::GameObject& makeCloudPenguinTemplate(engine::World& world, float skyBottomY, float skyTopY);

// A shark with the water line at its belly: its trigger blows it up when a playable character
// swims in. Not tagged "Obstacles" (it costs no heart).
engine::GameObject& makeWatersharkTemplate(engine::World& world);

// A water surface from the object's x to `width` units right of it, its wave crest at the
// object's y: its flow follows the run speed (WaterSpeed) and its ripples stream by that flow.
engine::GameObject& makeWaterSurfaceTemplate(engine::World& world, float width);

// A rope of `links` links hanging from its hook at the object's position, with its weight at
// the end; holding the pointer on a link cuts it (the rope carries its RopeCutter).
engine::GameObject& makeRopeTemplate(engine::World& world, int links = 7);

// The rope's link template ("Link": body, trigger box, hinge at its top) placed one step below
// the link before it.
engine::GameObject& makeRopeLinkTemplate(engine::World& world);

// The sky scenery of the run: a spawner of bobbing albatrosses (normal and night) and one of
// cloud penguins (snow and christmas), both off to the right of the view at `spawnX`, following
// the current environment. They scroll at their own depth speed behind the platforms.
struct SkyCreatureSpawners {
    DistanceSpawner* albatrosses = nullptr;
    DistanceSpawner* penguins = nullptr;
};
SkyCreatureSpawners makeSkyCreatureSpawners(engine::World& world, float spawnX, float skyBottomY,
                                            float skyTopY);

}  // namespace scene
}  // namespace zoomaloo
