#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// The long piece of ground the scene starts on, before the first chain has reached the
// character: it scrolls away with the world and switches itself off after 5 s.
class StartGround : public engine::Behaviour<StartGround> {
  public:
    float LifeSeconds = 5;

    void start() override;
};

}  // namespace zoomaloo
