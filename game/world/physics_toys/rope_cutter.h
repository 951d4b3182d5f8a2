#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// Cuts ropes by touch: while the primary pointer is held, the rope link (tagged "Link") under it
// is destroyed, and what hung from it falls.
class RopeCutter : public engine::Behaviour<RopeCutter> {
  public:
    void update() override;

    // Cuts the link at a world point, if there is one; returns whether it cut.
    bool CutAt(engine::Vec2 worldPoint);
};

}  // namespace zoomaloo
