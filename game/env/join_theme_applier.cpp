#include "game/env/join_theme_applier.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"

namespace zoomaloo {

void JoinThemeApplier::start() {
    engine::GameObject* target = world().find(applier);
    auto* handler = target ? target->getComponent<levelHandler>() : nullptr;
    if (!handler) return;
    mine_.clear();
    gameObject().getComponentsInChildren(mine_, true);
    for (ImageChanger* c : mine_)
        if (std::find(handler->levelObj.begin(), handler->levelObj.end(), c) ==
            handler->levelObj.end())
            handler->levelObj.push_back(c);
    joined_ = target;
}

void JoinThemeApplier::onDestroy() {
    if (!joined_) return;
    // The backdrop may have gone first (a scene unload, the world's end): then there is
    // nothing to leave. Only objects still registered and not on their way out are looked at.
    bool alive = false;
    world().forEachObject(
        [this, &alive](engine::GameObject& o) { alive = alive || &o == joined_; });
    if (!alive || joined_->destroyPending()) return;
    auto* handler = joined_->getComponent<levelHandler>();
    if (!handler) return;
    std::erase_if(handler->levelObj, [this](ImageChanger* c) {
        return std::find(mine_.begin(), mine_.end(), c) != mine_.end();
    });
    mine_.clear();
}

}  // namespace zoomaloo
