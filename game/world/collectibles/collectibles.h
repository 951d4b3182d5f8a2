#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/random/random.h"

namespace zoomaloo {

// Picks one of its patterns each time it is shown and hides it again when it is hidden. It
// does not bring back berries collected during an earlier showing; patterns shown by the
// platform's content chooser are restored there.
class Collectibles : public engine::Behaviour<Collectibles> {
  public:
    std::vector<engine::GameObject*> collectible;
    int activePattern = 0;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    engine::Random ownRandom_{0xbe77};
};

// Markers kept for the scene's sake; they have no behaviour.
class ActiveMagnetMove : public engine::Behaviour<ActiveMagnetMove> {};
class CollectablesManager : public engine::Behaviour<CollectablesManager> {};

}  // namespace zoomaloo
