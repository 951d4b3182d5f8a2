#pragma once

#include <vector>

namespace engine {

class Component;

// Components that receive one hook, in the order they became live. Removal leaves a hole that
// compact() closes between frames, so that a hook may disable or add components while the list
// is being walked.
class HookList {
  public:
    explicit HookList(int slotIndex = 0) : slotIndex_(slotIndex) {}

    void add(Component& c, int& slot) {
        slot = static_cast<int>(items_.size());
        items_.push_back(&c);
    }
    void remove(int& slot) {
        if (slot >= 0 && slot < static_cast<int>(items_.size())) {
            items_[static_cast<std::size_t>(slot)] = nullptr;
            holes_ = true;
        }
        slot = -1;
    }
    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] Component* operator[](std::size_t i) const { return items_[i]; }
    // Closes holes; slotOf maps a component to its slot field for this list.
    template <class SlotOf>
    void compact(SlotOf&& slotOf) {
        if (!holes_) return;
        std::size_t w = 0;
        for (std::size_t r = 0; r < items_.size(); ++r) {
            if (!items_[r]) continue;
            items_[w] = items_[r];
            slotOf(*items_[w]) = static_cast<int>(w);
            ++w;
        }
        items_.resize(w);
        holes_ = false;
    }
    void clear() {
        items_.clear();
        holes_ = false;
    }

  private:
    std::vector<Component*> items_;
    bool holes_ = false;
    [[maybe_unused]] int slotIndex_;
};

}  // namespace engine
