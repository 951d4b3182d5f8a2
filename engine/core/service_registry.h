#pragma once

#include <cassert>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_system.h"

namespace engine {

// The outside services a world's components reach (stored settings, audio, input, the backend
// client, ...), registered by the application at start-up. Non-owning: the application keeps
// each service alive for as long as the world runs.
class ServiceRegistry : public WorldSystem {
  public:
    template <class T>
    void provide(T* service) {
        for (auto& e : entries_) {
            if (e.first == std::type_index(typeid(T))) {
                e.second = service;
                return;
            }
        }
        entries_.emplace_back(std::type_index(typeid(T)), service);
    }

    template <class T>
    [[nodiscard]] T* find() const {
        for (const auto& e : entries_)
            if (e.first == std::type_index(typeid(T))) return static_cast<T*>(e.second);
        return nullptr;
    }

  private:
    std::vector<std::pair<std::type_index, void*>> entries_;
};

// The world's service of type T, or null when the application did not provide one.
template <class T>
[[nodiscard]] T* findService(const World& world) {
    const ServiceRegistry* registry = world.system<ServiceRegistry>();
    return registry ? registry->find<T>() : nullptr;
}

// The world's service of type T; providing it is the application's job.
template <class T>
[[nodiscard]] T& service(const World& world) {
    T* s = findService<T>(world);
    assert(s && "service not provided to this world");
    return *s;
}

// Registers a service, adding the registry on first use.
template <class T>
void provideService(World& world, T* service) {
    ServiceRegistry* registry = world.system<ServiceRegistry>();
    if (!registry) registry = &world.addSystem<ServiceRegistry>();
    registry->provide(service);
}

}  // namespace engine
