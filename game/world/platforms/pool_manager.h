#pragma once

#include <vector>

#include "engine/core/component.h"

namespace zoomaloo {

// Pre-fills a holder with 20 copies of `obstacle` when it starts. `checkPoint`, `obsList` and
// `checkList` are kept for the scene's sake and never used.
class PoolManager : public engine::Behaviour<PoolManager> {
  public:
    static constexpr int kCopies = 20;

    const engine::GameObject* obstacle = nullptr;
    const engine::GameObject* checkPoint = nullptr;
    std::vector<engine::GameObject*> obsList;
    std::vector<engine::GameObject*> checkList;
    engine::GameObject* newPoolObject = nullptr;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
