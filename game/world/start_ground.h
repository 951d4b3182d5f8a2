#pragma once

#include "engine/core/component.h"
#include "engine/core/inspect.h"

namespace zoomaloo {

class levelHandler;

// The long piece of ground the scene starts on, before the first chain has reached the
// character: re-skinned for the current environment by its theme applier (when it has one), it
// scrolls away with the world and switches itself off after 5 s.
class StartGround : public engine::Behaviour<StartGround> {
  public:
    levelHandler* levelHandler_ = nullptr;
    float LifeSeconds = 5;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& in) override { in.field("LifeSeconds", LifeSeconds); }
};

}  // namespace zoomaloo
