#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zoomaloo {

// The "a skip was granted" event (the slot 1 to 3). Subscribers are keyed by their owner, so a
// panel that is hidden removes exactly its own handler.
class MissionSkip {
  public:
    using Handler = std::function<void(int missionNumber)>;

    void subscribe(const void* owner, Handler handler) {
        unsubscribe(owner);
        handlers_.emplace_back(owner, std::move(handler));
    }
    void unsubscribe(const void* owner) {
        std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
    }
    // A handler may unsubscribe while it runs: the list is copied for the call.
    void raise(int missionNumber) const {
        const auto copy = handlers_;
        for (const auto& h : copy)
            h.second(missionNumber);
    }
    [[nodiscard]] std::size_t size() const { return handlers_.size(); }

  private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace zoomaloo
