#pragma once

// The character screen's shared selection (the `SelectedHoofling` data asset), read by the main
// menu and the AR scene: one per world, so it survives the trip to the AR scene and back.

#include "engine/core/world_instance.h"
#include "game/shop/roster.h"

namespace zoomaloo::shop {

inline engine::WorldValue<SelectedHoofling> selectedHooflingAsset;

}  // namespace zoomaloo::shop
