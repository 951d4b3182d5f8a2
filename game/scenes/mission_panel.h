#pragma once

#include "engine/ui/ui_factory.h"

namespace engine {
class GameObject;
}

namespace zoomaloo {
class MissionDetailsProvider;
}

namespace zoomaloo::scene {

// The mission panel (level, three mission rows with strike and tick, stars, unlock medals,
// berries) at `place` in `parent`, with its MissionDetailsProvider. The panel builds itself each
// time it is shown. `withSkipButtons`: one skip-by-advert button per open mission.
MissionDetailsProvider& buildMissionPanel(engine::GameObject& parent,
                                          const engine::ui::Place& place, bool withSkipButtons);

}  // namespace zoomaloo::scene
