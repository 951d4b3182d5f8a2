#pragma once

// The menu's balance refresh (`MenuManager.UpdateConstants` raising `OnUpdateConstants`), as
// the shop, store, upgrade and reward screens use it: raise it after every berry or sticker
// change, listen to it while a balance is shown. Carried by the world's game-event bus under
// the event name kUpdateConstantsEvent, so a screen works with or without the menu in its scene.

#include <functional>

namespace engine {
class Component;
class World;
}  // namespace engine

namespace zoomaloo::shop {

inline constexpr const char* kUpdateConstantsEvent = "UpdateConstants";

void UpdateConstants(engine::World& world);
// Calls `onChange` on every refresh until stopListening (or until `owner` goes).
void listenUpdateConstants(engine::Component& owner, std::function<void()> onChange);
void stopListeningUpdateConstants(engine::Component& owner);

}  // namespace zoomaloo::shop
