#include "framework/core/game_events.h"

#include <algorithm>

#include "engine/core/world.h"

namespace framework {

namespace {
constexpr std::size_t kHistoryLimit = 256;
}  // namespace

GameEvents::GameEvents() {
    history_.reserve(kHistoryLimit);
}

GameEvents& GameEvents::of(engine::World& world) {
    if (auto* bus = world.system<GameEvents>()) return *bus;
    return world.addSystem<GameEvents>();
}

void GameEvents::trigger(engine::World& world, std::string_view event) {
    of(world).raise(event);
}

void GameEvents::raise(std::string_view event) {
    // A full history drops its oldest entry by moving that slot (and its buffer) to the end;
    // short names live inside the strings themselves.
    if (history_.size() >= kHistoryLimit)
        std::rotate(history_.begin(), history_.begin() + 1, history_.end());
    else
        history_.emplace_back();
    history_.back().assign(event);
    auto it = std::find_if(counts_.begin(), counts_.end(),
                           [&](const auto& c) { return c.first == event; });
    if (it == counts_.end()) {
        counts_.emplace_back(std::string(event), 1);
    } else {
        ++it->second;
    }
    // Index loop over a fixed count: a handler may add or drop listeners, or raise another event.
    ++depth_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
        if (listeners_[i].owner) {
            const std::shared_ptr<const Handler> h = listeners_[i].handler;
            (*h)(event);
        }
    }
    if (--depth_ == 0)
        std::erase_if(listeners_, [](const Listener& l) { return l.owner == nullptr; });
}

void GameEvents::listen(const engine::Component* owner, Handler handler) {
    listeners_.push_back({owner, std::make_shared<const Handler>(std::move(handler))});
}

void GameEvents::stopListening(const engine::Component* owner) {
    for (auto& l : listeners_)
        if (l.owner == owner) l.owner = nullptr;
}

int GameEvents::count(std::string_view event) const {
    for (const auto& c : counts_)
        if (c.first == event) return c.second;
    return 0;
}

}  // namespace framework
