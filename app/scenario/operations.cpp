/*
 * Runs what a script asks of the game: a named operation of a component or record, or a press of a
 * button. An OperationCollector is an inspector handed to the target's description, and
 * callOperation looks in it for the operation to run. clickButton does without it and searches the
 * world for the first match that can be pressed. Both give an empty text on success.
 */
#include "app/scenario/operations.h"

#include "app/scenario/object_lookup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"
#include "engine/ui/button.h"

namespace app {

OperationCollector::OperationCollector(engine::Component& component) {
    component.inspect(*this);
}

OperationCollector::OperationCollector(const std::function<void(engine::Inspector&)>& describe) {
    describe(*this);
}

// The pointer leads into entries_, so it is good only while this collector lives; callOperation
// keeps the collector in a local for that reason. The first of two equal names wins.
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

std::string callOperation(const engine::World& world, std::string_view target,
                          std::string_view operation, const std::vector<std::string>& args) {
    std::string missing;
    engine::Component* c = findCallTarget(world, target, missing);
    const engine::InspectedRecords* records = world.system<engine::InspectedRecords>();
    // Records are asked only when no component answers; if neither does, the reason from
    // findCallTarget is returned.
    const auto* record = !c && records ? records->find(target) : nullptr;
    if (!c && !record) return missing;
    const OperationCollector ops = c ? OperationCollector(*c) : OperationCollector(*record);
    const engine::Operation* op = ops.find(operation);
    if (!op)
        return std::string(target) + " has no operation '" + std::string(operation) +
               "' (it has: " + ops.names() + ")";
    std::string error = (*op)(engine::OperationArgs(args.data(), args.size()));
    if (!error.empty()) return std::string(target) + "." + std::string(operation) + ": " + error;
    return {};
}

std::string clickButton(const engine::World& world, std::string_view name) {
    engine::Button* target = nullptr;
    std::string why;  // of the first match that cannot be clicked
    world.forEachObject([&](const engine::GameObject& o) {
        if (target || o.isTemplate() || !objectMatches(o, name)) return;
        auto* b = o.getComponent<engine::Button>();
        // A match without a Button is passed over and leaves no reason, so if no match has one the
        // error is "no button".
        if (!b) return;
        std::string reason = inactiveReason(o);
        if (reason.empty() && !b->enabled()) reason = "its Button is disabled";
        if (reason.empty() && !b->interactable()) reason = "it is not interactable";
        if (reason.empty() && !b->isInteractable())
            reason = "a canvas group above it is not interactable";
        if (reason.empty())
            target = b;
        else if (why.empty())
            why = "'" + o.path() + "': " + reason;
    });
    if (!target)
        return why.empty() ? "no button '" + std::string(name) + "'"
                           : "button '" + std::string(name) + "' is not active and interactable (" +
                                 why + ")";
    // Pressed after the walk, so that whatever the press sets off cannot add or remove objects
    // while forEachObject is going over them.
    target->press();
    return {};
}

}  // namespace app
