#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"

namespace zoomaloo {

// Shows a child again each time its pooled parent is spawned (it may have been hidden during
// the parent's previous use).
class ReactivateOnSpawn : public engine::Behaviour<ReactivateOnSpawn> {
  public:
    bool ShouldReactivate = true;

    void inspect(engine::Inspector& in) override { in.field("ShouldReactivate", ShouldReactivate); }

    virtual void Reactivate() {
        if (ShouldReactivate) gameObject().setActive(true);
    }
};

}  // namespace zoomaloo
