#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace zoomaloo {

// Shows a child again each time its pooled parent is spawned (it may have been hidden during
// the parent's previous use).
class ReactivateOnSpawn : public engine::Behaviour<ReactivateOnSpawn> {
  public:
    bool ShouldReactivate = true;

    virtual void Reactivate() {
        if (ShouldReactivate) gameObject().setActive(true);
    }
};

}  // namespace zoomaloo
