#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace zoomaloo {

// The menu's popups as one stack: Escape or a controller's B closes the one opened last, and
// the menu's screens (store, character screen, power-ups, leaderboard, word hunt, name) show one
// at a time, so opening one closes the others. Notes and alerts that belong over a screen (the
// name's help note, the date alert) stack over it instead.
class MenuPopups : public engine::Behaviour<MenuPopups> {
  public:
    struct Entry {
        engine::GameObject* root = nullptr;
        // Open when the root is active, unless the popup tells otherwise (the store slides).
        std::function<bool()> isOpen;
        // How it closes; when empty, as its own "Panel/CloseButton" does, else by hiding it.
        std::function<void()> close;
        bool exclusive = true;
        bool wasOpen = false;
        std::uint64_t openedAt = 0;
    };

    // Popups are added once, when the scene is built; a null root is skipped.
    void add(engine::GameObject* root, std::function<void()> close = {}, bool exclusive = true,
             std::function<bool()> isOpen = {});

    void update() override;

    // Closes the popup opened last; false when none is open.
    bool closeTop();
    [[nodiscard]] bool anyOpen() const;

  private:
    [[nodiscard]] bool open(const Entry& e) const;
    void closeEntry(Entry& e);
    // Notes newly opened popups; an exclusive one closes the other exclusive ones.
    void refresh();

    std::vector<Entry> entries_;
    std::uint64_t opened_ = 0;
};

}  // namespace zoomaloo
