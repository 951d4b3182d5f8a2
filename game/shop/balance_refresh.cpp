#include "game/shop/balance_refresh.h"

#include <string_view>

#include "engine/core/component.h"
#include "framework/core/game_events.h"
#include "game/shell/menu_manager.h"

namespace zoomaloo::shop {

void UpdateConstants(engine::World& world) {
    // The menu's refresh rewrites its berry text and raises OnUpdateConstants, which the shop's
    // screens hear on the bus (relayMenuRefresh); without a menu the bus carries it alone.
    if (MenuManager* menu = MenuManager::instance) {
        menu->UpdateConstants();
        return;
    }
    framework::GameEvents::trigger(world, kUpdateConstantsEvent);
}

void relayMenuRefresh(MenuManager& menu) {
    engine::World* world = &menu.world();
    menu.OnUpdateConstants.addListener(
        [world] { framework::GameEvents::trigger(*world, kUpdateConstantsEvent); });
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
