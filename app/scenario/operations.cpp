/*
 * Scripted commands reach a live world here, either by finding a component by type name and
 * running one of its operations, or by finding a button by object name or path and pressing it.
 * Operations are gathered through the component's inspect(), which calls back into the collector.
 * Both lookups walk the world's objects, skip templates and keep the first usable match. Failures
 * come back as text, success as an empty string.
 */
#include "app/scenario/operations.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace app {

OperationCollector::OperationCollector(engine::Component& component) {
    component.inspect(*this);
}

// The pointer leads into entries_, so it holds only while the collector lives and gains no
// entries. With duplicate names the first listed wins.
const engine::Operation* OperationCollector::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e.op;
    return nullptr;
}

std::string OperationCollector::names() const {
    std::string out;
    for (const auto& e : entries_) {
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out.empty() ? "none" : out;
}

engine::Component* findLiveComponent(const engine::World& world, std::string_view typeName) {
    engine::Component* found = nullptr;
    world.forEachObject([&](const engine::GameObject& o) {
        // The callback does not stop the walk, so once found is set the remaining visits do
        // nothing and the first match stays.
        if (found || o.isTemplate() || !o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled() && c->typeName() == typeName) {
                found = c.get();
                return;
            }
        }
    });
    return found;
}

std::string callOperation(const engine::World& world, std::string_view component,
                          std::string_view operation, const std::vector<std::string>& args) {
    engine::Component* c = findLiveComponent(world, component);
    if (!c) return "no active component '" + std::string(component) + "'";
    OperationCollector ops(*c);
    const engine::Operation* op = ops.find(operation);
    if (!op)
        return std::string(component) + " has no operation '" + std::string(operation) +
               "' (it has: " + ops.names() + ")";
    std::string error = (*op)(engine::OperationArgs(args.data(), args.size()));
    if (!error.empty()) return std::string(component) + "." + std::string(operation) + ": " + error;
    return {};
}

namespace {

bool pathMatches(const engine::GameObject& o, std::string_view name) {
    if (o.name() == name) return true;
    if (name.find('/') == std::string_view::npos) return false;
    const std::string path = o.path();
    if (path == name) return true;
    // For the path "Canvas/Menu/Play", "Menu/Play" matches because '/' precedes it, while
    // "enu/Play" is preceded by 'M' and fails. The size test keeps the index from going below
    // zero.
    return path.size() > name.size() && path.ends_with(name) &&
           path[path.size() - name.size() - 1] == '/';
}

}  // namespace

std::string clickButton(const engine::World& world, std::string_view name) {
    engine::Button* target = nullptr;
    bool sawInactive = false;
    world.forEachObject([&](const engine::GameObject& o) {
        if (target || o.isTemplate() || !pathMatches(o, name)) return;
        auto* b = o.getComponent<engine::Button>();
        if (!b) return;
        // An unusable match only sets the flag, so a later usable button of the same name can
        // still be taken.
        if (o.activeInHierarchy() && b->isInteractable())
            target = b;
        else
            sawInactive = true;
    });
    if (!target)
        return sawInactive ? "button '" + std::string(name) + "' is not active and interactable"
                           : "no button '" + std::string(name) + "'";
    // Pressed after the walk, so nothing the button triggers runs in the middle of the iteration.
    target->press();
    return {};
}

}  // namespace app
