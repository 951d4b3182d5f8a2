#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {

class SpawnRandomObjects;

namespace scene {

// Templates of what a platform carries. Every root is an inactive template standing on a
// platform surface at local (0, 0); addPlatformContent copies them under a platform template,
// hidden, and lists them on the platform's content chooser.
struct ContentTemplates {
    // Berry patterns for platforms of a given width: names contain "Berries", the direct
    // children are the berries (tag "Collectable").
    std::vector<const engine::GameObject*> berryPatterns;
    // Sequence order: 0 "Fly", 1 "Magnet", 2 "Shield" (names and tags).
    std::vector<const engine::GameObject*> powerups;
    // 0: the normal environment's checkpoint; 1: every other environment's. Tag "CheckPoint".
    std::vector<const engine::GameObject*> checkpoints;
    // Environment order, named "Portal_Normal" ... "Portal_Christmas", tag "Portal".
    std::vector<const engine::GameObject*> portals;
    const engine::GameObject* letter = nullptr;  // tag "Letter"
    const engine::GameObject* coin = nullptr;
    const engine::GameObject* speedBonus = nullptr;
    // Per environment (normal ... christmas), nine each; empty lists when not asked for.
    std::vector<std::vector<const engine::GameObject*>> obstacles;
};

// The berry animation: idle berry, and on the trigger "explosion" a burst that ends with the
// event "DisableParent".
std::shared_ptr<const engine::AnimatorController> makeBerryAnimator();

// One berry (tag "Collectable", trigger, magnet pull) with its bobbing, bursting sprite child.
engine::GameObject& makeBerry(engine::World& world, engine::GameObject& parent,
                              const std::shared_ptr<const engine::AnimatorController>& animator,
                              float x, float y, float delay);

// The word-hunt letter pickup (tag "Letter"): a bobbing tile with the letter's text.
engine::GameObject& makeLetterTemplate(engine::World& world);

// Row, arc and steps patterns fitting a surface `width` units wide.
std::vector<const engine::GameObject*> makeBerryPatternTemplates(engine::World& world, float width);

// Everything: berry patterns for `width`, power-ups, checkpoints, portals, letter, coin, speed
// bonus and, when asked, the nine obstacles of each of the five environments.
ContentTemplates makeContentTemplates(engine::World& world, float width, bool withObstacles = true);

// What a platform may carry.
struct PlatformContent {
    bool berries = true;
    bool obstacles = true;
    bool powerups = true;
    bool checkpoints = false;  // ground chain only: floating platforms vanish over a checkpoint
    bool portals = false;
    bool letter = true;
};

// Adds the content chooser to a platform template and copies the content under it, hidden.
SpawnRandomObjects& addPlatformContent(engine::World& world, engine::GameObject& platform,
                                       const ContentTemplates& content,
                                       const PlatformContent& what);

// The high objects of the sky-berry spawner (names contain "Sky"): pooled, scrolling, no
// ground, carrying long berry patterns and the letter.
std::vector<const engine::GameObject*> makeSkyBerryCarrierTemplates(engine::World& world);

}  // namespace scene
}  // namespace zoomaloo
