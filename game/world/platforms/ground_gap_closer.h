#pragma once

#include <initializer_list>
#include <limits>

namespace zoomaloo {

class DistanceSpawner;

// Closes the holes in the ground the chains have laid: every active piece of the given
// spawners' pools that starts to the right of `fromX` is slid left until it meets the ground
// before it, up to `toX`; the pieces beyond keep their own gaps and follow the shift, so the
// chain stays one chain and its spawner carries on from its last piece. Returns how far the
// last piece moved (0 when the ground was already closed).
float closeGroundGaps(std::initializer_list<DistanceSpawner*> chains, float fromX,
                      float toX = std::numeric_limits<float>::infinity());

}  // namespace zoomaloo
