#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_system.h"

namespace engine {

class Inspector;

// Inspectable state of a world that no component holds (the game's settings singleton): each
// entry describes its fields to an inspector like a component's inspect() does. The headless
// dump lists them by name beside the objects, and scripts read and write their fields through
// the entry's name (`set-field Constants Constants magnetTimer 12`).
class InspectedRecords : public WorldSystem {
  public:
    using Describe = std::function<void(Inspector&)>;

    // Adds or replaces the entry of that name.
    void add(std::string name, Describe describe) {
        for (auto& e : entries_) {
            if (e.first == name) {
                e.second = std::move(describe);
                return;
            }
        }
        entries_.emplace_back(std::move(name), std::move(describe));
    }
    [[nodiscard]] const Describe* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::pair<std::string, Describe>>& entries() const {
        return entries_;
    }

  private:
    std::vector<std::pair<std::string, Describe>> entries_;
};

// Publishes an entry in the world, adding the registry on first use.
inline void publishInspectedRecord(World& world, std::string name,
                                   InspectedRecords::Describe describe) {
    InspectedRecords* records = world.system<InspectedRecords>();
    if (!records) records = &world.addSystem<InspectedRecords>();
    records->add(std::move(name), std::move(describe));
}

}  // namespace engine
