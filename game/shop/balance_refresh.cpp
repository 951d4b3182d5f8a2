#include "game/shop/balance_refresh.h"

#include <string_view>

#include "engine/core/component.h"
#include "framework/core/game_events.h"

namespace zoomaloo::shop {

void UpdateConstants(engine::World& world) {
    framework::GameEvents::trigger(world, kUpdateConstantsEvent);
}

void listenUpdateConstants(engine::Component& owner, std::function<void()> onChange) {
    framework::GameEvents::of(owner.world())
        .listen(&owner, [fn = std::move(onChange)](std::string_view event) {
            if (event == kUpdateConstantsEvent) fn();
        });
}

void stopListeningUpdateConstants(engine::Component& owner) {
    framework::GameEvents::of(owner.world()).stopListening(&owner);
}

}  // namespace zoomaloo::shop
