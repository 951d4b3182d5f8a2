#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/random/random.h"
#include "game/run/constants.h"

namespace zoomaloo {

class WordHuntDetails;

// The content chooser of a platform. Each time the pool hands the platform out it hides what
// the platform showed last and shows exactly one kind of content, or nothing: a due checkpoint,
// a due portal, a due letter, a berry pattern, an obstacle of the current environment or a due
// power-up, from the run controller's permissions and the stored sequences. The lists hold
// children of the platform; an empty list skips its content and leaves its permission due.
//
// Names matter: a chooser whose object's name contains "Sky" carries only berries (and a due
// letter); content whose name contains "Berries" is a pattern of single berries; a platform
// whose name contains "Base" is ground and stays when a checkpoint overlaps it.
class SpawnRandomObjects : public engine::Behaviour<SpawnRandomObjects> {
  public:
    std::vector<engine::GameObject*> NormalObstacles;
    std::vector<engine::GameObject*> NightObstacles;
    std::vector<engine::GameObject*> SnowObstacles1;
    std::vector<engine::GameObject*> HalloweenObstacles2;
    std::vector<engine::GameObject*> ChristmasObstacles3;
    std::vector<engine::GameObject*> powerups;
    std::vector<engine::GameObject*> berries;
    // 0: the normal environment's checkpoint; 1: every other environment's.
    std::vector<engine::GameObject*> checkpoints;
    // Entry e leads into environment e ("Portal_Normal" ... "Portal_Christmas").
    std::vector<engine::GameObject*> Portals;
    engine::GameObject* wordHuntLetter = nullptr;
    WordHuntDetails* wordHuntDetails = nullptr;  // the world's record when not set
    engine::GameObject* currentActiveGO = nullptr;
    int objectIndex = 0;
    int elementIndex = 0;
    int objectEnabled = 0;  // kept for the scene's sake
    int portalIndex = 0;    // environment of the portal this chooser placed last

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The choice made on every activation (steps: reset, tutorial, checkpoint, portal, rest).
    void ChooseContent();
    // Hides checkpoints, portals, the letter and the content shown last; a berry pattern gets
    // its collected berries back first.
    virtual void ResetAll();
    // Menu, tutorial run and the moments before a run: berries now and then, nothing else.
    virtual void ActiveForTutorial();
    virtual void ShowCheckPoints();
    virtual void ShowPortal();
    // During a run: letter, berries, obstacle or power-up by the roll.
    virtual void ActiveObject();

    // When every character is dead: hides both checkpoint entries of every chooser in the world.
    static void HideAllCheckpoints(engine::World& world);

    // The obstacle list of an environment.
    [[nodiscard]] std::vector<engine::GameObject*>& obstaclesOf(Constants::environments env);
    [[nodiscard]] WordHuntDetails& details();

  private:
    engine::Random& random();
    void show(engine::GameObject* content);
    [[nodiscard]] bool isSky() const;

    engine::Random ownRandom_{0xc0417e47};
};

}  // namespace zoomaloo
