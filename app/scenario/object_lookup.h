#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace app {

// How scripts name objects and components (click, call, set-field, expect, dump).
//
// OBJECT is an object's name ("Play Button", quoted in a script when it has spaces) or a path
// with '/': the whole path from a root ("MenuCanvas/Main Menu/Play") or its tail after a '/'
// ("Main Menu/Play"). Templates never match; inactive objects do. Several matches are taken in
// the world's object order.
//
// COMPONENT is a type name, "Type#2" for the second of that type on one object.
[[nodiscard]] bool objectMatches(const engine::GameObject& object, std::string_view name);
[[nodiscard]] std::vector<engine::GameObject*> findObjects(const engine::World& world,
                                                           std::string_view name);
[[nodiscard]] engine::GameObject* findObject(const engine::World& world, std::string_view name);
[[nodiscard]] engine::Component* findComponent(const engine::GameObject& object,
                                               std::string_view key);

// The component a `call` reaches: TARGET is "Type" or "OBJECT:Type" (OBJECT as above, split at the
// last ':'). Of several objects carrying the type, the first whose component is live (enabled on
// an active object) is taken, else the first of all (a closed screen's handler can be called).
// Null, with the reason in `error`, when no such component exists.
[[nodiscard]] engine::Component* findCallTarget(const engine::World& world, std::string_view target,
                                                std::string& error);

// Why an object is not active in the hierarchy: "" when it is, "it is inactive" or
// "its parent 'Canvas/Popup' is inactive".
[[nodiscard]] std::string inactiveReason(const engine::GameObject& object);

}  // namespace app
