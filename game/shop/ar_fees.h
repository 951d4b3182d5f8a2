#pragma once

// The AR preview fees paid in this app's life: once per roster entry, never stored. Kept per
// world, so the trip to the AR scene and back does not ask again.

#include <array>

#include "engine/core/world_instance.h"
#include "game/shop/roster.h"

namespace zoomaloo::shop {

using ARFeesPaid = std::array<bool, kRosterSize>;
inline engine::WorldValue<ARFeesPaid> arFeesPaid;

[[nodiscard]] inline bool isARFeePaid(int index) {
    return index >= 0 && index < kRosterSize && arFeesPaid.get()[static_cast<std::size_t>(index)];
}
inline void markARFeePaid(int index) {
    if (index >= 0 && index < kRosterSize) arFeesPaid.get()[static_cast<std::size_t>(index)] = true;
}

}  // namespace zoomaloo::shop
