#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/inspect.h"

namespace engine {
class Button;
class Component;
class World;
}  // namespace engine

namespace app {

// A component's public operations, as its inspect() lists them.
class OperationCollector final : public engine::Inspector {
  public:
    struct Entry {
        std::string name;
        engine::Operation op;
    };

    explicit OperationCollector(engine::Component& component);
    explicit OperationCollector(const std::function<void(engine::Inspector&)>& describe);

    [[nodiscard]] const engine::Operation* find(std::string_view name) const;
    [[nodiscard]] std::string names() const;  // "A, B, C" (or "none")

    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, std::int64_t&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, engine::Vec2&) override {}
    void field(std::string_view, engine::Vec3&) override {}
    void field(std::string_view, engine::Color&) override {}
    void field(std::string_view, engine::GameObject*&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, std::vector<bool>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    void operation(std::string_view name, engine::Operation op) override {
        entries_.push_back({std::string(name), std::move(op)});
    }
    [[nodiscard]] bool wantsOperations() const override { return true; }

  private:
    std::vector<Entry> entries_;
};

// Calls `operation` of the component `target` names with text arguments: TARGET is "Type" or
// "OBJECT:Type" (see findCallTarget: the first live one, else the first on an inactive object),
// or the name of a published record without a component ("Constants"). Returns an error text
// (no such component or operation, bad arguments) or empty on success.
[[nodiscard]] std::string callOperation(const engine::World& world, std::string_view target,
                                        std::string_view operation,
                                        const std::vector<std::string>& args);

// Clicks the button whose object name or path (see object_lookup.h) is `name`: the first match
// that is active and interactable. When every match is inactive or not interactable the error
// says which and why ("its parent 'Canvas/Popup' is inactive").
[[nodiscard]] std::string clickButton(const engine::World& world, std::string_view name);

}  // namespace app
