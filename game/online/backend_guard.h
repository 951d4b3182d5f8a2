#pragma once

#include <memory>
#include <utility>

namespace zoomaloo {

// A component's liveness for the replies it waits for. A copy (a cloned template) gets its own
// token: the clone's replies must not keep running after the original went, nor the reverse.
class AliveToken {
  public:
    AliveToken() = default;
    AliveToken(const AliveToken&) {}
    AliveToken& operator=(const AliveToken&) { return *this; }
    [[nodiscard]] const std::shared_ptr<bool>& get() const { return token_; }

  private:
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

// A reply handler that runs only while `alive` (the owner's token) does: a reply arriving after
// its component went (scene change, world gone) is dropped instead of touching freed memory.
template <class F>
auto whileAlive(const AliveToken& alive, F f) {
    return [weak = std::weak_ptr<bool>(alive.get()), f = std::move(f)](auto&&... args) mutable {
        if (weak.expired()) return;
        f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace zoomaloo
