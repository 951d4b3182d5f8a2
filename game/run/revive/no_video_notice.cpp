/*
 * Puts one fixed message on the world's toast and later withdraws it, recognising it by the
 * toast's last text.
 */
#include "game/run/revive/no_video_notice.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/shell/toast.h"

namespace zoomaloo {

void showNoVideoNotice(engine::World& world) {
    spdlog::info("ads: no rewarded video could be shown");
    if (Toast* toast = world.findObjectOfType<Toast>(true))
        toast->Show(kNoVideoText);
    else
        spdlog::warn("ads: no toast in this scene to say \"{}\"", kNoVideoText);
}

void hideNoVideoNotice(engine::World& world) {
    // Looked up afresh, so no pointer outlives the toast between show and hide.
    Toast* toast = world.findObjectOfType<Toast>(true);
    if (toast && toast->panel && toast->lastMessage == kNoVideoText) toast->panel->setActive(false);
}

}  // namespace zoomaloo
