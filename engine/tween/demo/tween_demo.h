#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/tween_types.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::demo {

struct TweenDemoOptions {
    // Gives each object the demo makes a look (a sprite, a text) without this library knowing
    // the renderer. Roles: "lane" (one per ease), "spinner", "pulse", "drop" (spawned and
    // destroyed on a timer), "counter" (its DemoCounter's value counts up), "panel" (slides on
    // unscaled time).
    std::function<void(GameObject&, std::string_view role)> decorate;
    // Where the colour of an object lives (a sprite's colour); unset: the DemoTint component
    // the demo adds to the object.
    std::function<ColorAccessor(GameObject&)> colorOf;
    float spawnEvery = 0.4f;  // seconds between drops
    int maxDrops = 12;        // the oldest drop is destroyed beyond this
    // Every 6 s the demo holds the time scale at 0 for 2 s: scaled tweens stop, the panel moves.
    bool pauses = true;
};

// A small living scene of tweens in a 12 × 8 unit box around its root "TweenDemo" (everything
// moves in the root's local space, so the root may be placed and scaled): one lane per ease
// sliding back and forth, a spinner, a punching pulse, drops that a routine spawns and destroys
// on a timer, a count-up and an unscaled panel. Adds the world's TweenSystem when missing.
void buildTweenDemo(World& world);
void buildTweenDemo(World& world, const TweenDemoOptions& options);

}  // namespace engine::demo
