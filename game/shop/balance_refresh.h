#pragma once

// The menu's balance refresh (`MenuManager.UpdateConstants` raising `OnUpdateConstants`), as
// the shop, store, upgrade and reward screens use it: raise it after every berry or sticker
// change, listen to it while a balance is shown. The menu raises it; the screens hear it on the
// game-event bus (event kUpdateConstantsEvent), so a screen works with or without the menu.

#include <functional>

namespace engine {
class Component;
class World;
}  // namespace engine

namespace zoomaloo {
class MenuManager;
}

namespace zoomaloo::shop {

inline constexpr const char* kUpdateConstantsEvent = "UpdateConstants";

void UpdateConstants(engine::World& world);
// Calls `onChange` on every refresh until stopListening (or until `owner` goes).
void listenUpdateConstants(engine::Component& owner, std::function<void()> onChange);
void stopListeningUpdateConstants(engine::Component& owner);
// Carries every refresh the menu raises (whoever asked for it) onto the bus.
void relayMenuRefresh(MenuManager& menu);

}  // namespace zoomaloo::shop
