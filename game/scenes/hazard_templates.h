#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {

class LevelManager;

namespace scene {

// The nine obstacles of an environment ("normal", "night", "snow", "halloween", "christmas";
// an unknown name gives the normal ones), index = position in the environment's obstacle list.
// Each is tagged "Obstacles", named after its kind as the fireball's mission table reads it
// ("Stones", "EyeCandy", "SPikeBall", ...), with its art, a trigger box, AnimatedObstacles
// settings, an animator where it opens, and a "bullet" child where it shoots. They are inactive
// templates standing on their platform at local (0, 0): instantiate them under a platform
// (template) and move them there; the content chooser shows one at a time.
std::vector<const engine::GameObject*> makeObstacleTemplates(engine::World& world,
                                                             const std::string& env);

// The boss bee, hidden until the run controller shows it at its boss distance: a root
// "BossBee" (BossController) wandering the right half of the view, its attack object
// "BossBeeAttack" (tagged "Obstacles", AnimatedObstacles of type Boss) and the boss's bullet.
// Sets the controller's BossBee (the root) and BossBeeObject (the attack object, which the third
// fireball hides and the next boss distance shows again).
engine::GameObject& makeBossBee(engine::World& world, LevelManager& level);

// Where the meteor's own units sit in the world: its fall from y 11 to 2 crosses the upper
// sky (y 15.5 down to 9.5, above the platforms' lanes and under the top bar, with the camera
// at rest), from the right edge of the view to the left of its middle.
constexpr engine::Vec3 kMeteorSkyOrigin{6, 8.15f, 6.5f};
constexpr float kMeteorSkyScale = 0.67f;

// The night sky's meteor (hidden; the environment shows it in night only), under its holder
// "MeteorSky".
engine::GameObject& makeMeteor(engine::World& world);

// The character's five fireballs in order fireBall, fireBall1 ... fireBall4: inactive templates
// to instantiate under a character template (activation launches one), each with its kinematic
// body, trigger, flame animation and the impact and explosion effect templates.
std::vector<const engine::GameObject*> makeFireballTemplates(engine::World& world);

}  // namespace scene
}  // namespace zoomaloo
