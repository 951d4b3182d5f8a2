/*
 * Resolves the names in a script to objects and components by walking the world. objectMatches is
 * the one test for an object's name, and the searches skip templates before asking it;
 * findComponent picks within a single object. findCallTarget joins the two and prefers a component
 * that is active and enabled, while inactiveReason explains an object that is not active. Nothing
 * is cached, so each call sees the world as it is.
 */
#include "app/scenario/object_lookup.h"

#include <charconv>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace app {

bool objectMatches(const engine::GameObject& o, std::string_view name) {
    if (name.find('/') == std::string_view::npos) return o.name() == name;
    // Cheap test first: a path ends with the object's own name.
    if (!name.ends_with(o.name())) return false;
    const std::string path = o.path();
    if (path == name) return true;
    // The character before the tail must be a slash: "Menu/Play" fits "Root/Menu/Play" but not
    // "Root/MainMenu/Play", where it is 'n'. The size test comes first to keep the index from
    // wrapping below zero.
    return path.size() > name.size() && path.ends_with(name) &&
           path[path.size() - name.size() - 1] == '/';
}

std::vector<engine::GameObject*> findObjects(const engine::World& world, std::string_view name) {
    std::vector<engine::GameObject*> found;
    world.forEachObject([&](const engine::GameObject& o) {
        if (!o.isTemplate() && objectMatches(o, name))
            found.push_back(const_cast<engine::GameObject*>(&o));
    });
    return found;
}

engine::GameObject* findObject(const engine::World& world, std::string_view name) {
    engine::GameObject* found = nullptr;
    world.forEachObject([&](const engine::GameObject& o) {
        if (!found && !o.isTemplate() && objectMatches(o, name))
            found = const_cast<engine::GameObject*>(&o);
    });
    return found;
}

engine::Component* findComponent(const engine::GameObject& o, std::string_view key) {
    std::string_view type = key;
    int wanted = 1;
    if (const auto hash = key.rfind('#'); hash != std::string_view::npos) {
        const std::string_view n = key.substr(hash + 1);
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), wanted);
        // Counting is from 1, but "Type#1" is refused: the first one is written plain, the way the
        // dump names it.
        if (ec != std::errc() || p != n.data() + n.size() || wanted < 2) return nullptr;
        type = key.substr(0, hash);
    }
    // For "Button#2" on Button, Image, Button, `seen` goes 1, 1, 2 and the third component is
    // returned.
    int seen = 0;
    for (const auto& c : o.components())
        if (c->typeName() == type && ++seen == wanted) return c.get();
    return nullptr;
}

engine::Component* findCallTarget(const engine::World& world, std::string_view target,
                                  std::string& error) {
    std::string_view object, type = target;
    if (const auto colon = target.rfind(':'); colon != std::string_view::npos) {
        object = target.substr(0, colon);
        type = target.substr(colon + 1);
    }
    engine::Component* live = nullptr;
    engine::Component* any = nullptr;
    bool sawObject = false;
    world.forEachObject([&](const engine::GameObject& o) {
        if (live || o.isTemplate()) return;
        if (!object.empty() && !objectMatches(o, object)) return;
        // Set before the component is looked for, so the error can tell a missing object from a
        // missing component.
        sawObject = true;
        engine::Component* c = findComponent(o, type);
        if (!c) return;
        if (c->isActiveAndEnabled()) live = c;
        if (!any) any = c;
    });
    if (live) return live;
    if (any) return any;
    if (!object.empty())
        error = sawObject
                    ? "object '" + std::string(object) + "' has no component " + std::string(type)
                    : "no object '" + std::string(object) + "'";
    else
        error = "no active component '" + std::string(type) + "' (nor one on an inactive object)";
    return nullptr;
}

std::string inactiveReason(const engine::GameObject& o) {
    if (o.activeInHierarchy()) return {};
    if (!o.activeSelf()) return "it is inactive";
    // Walks upward, so the nearest inactive parent is named even when one further up is inactive
    // too.
    for (const engine::GameObject* p = o.parent(); p; p = p->parent())
        if (!p->activeSelf()) return "its parent '" + p->path() + "' is inactive";
    return "it is inactive";
}

}  // namespace app
