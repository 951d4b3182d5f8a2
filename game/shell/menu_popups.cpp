/*
 * Finds out by polling which popups are open, since they can be shown or hidden without telling
 * this class. refresh() compares each entry's present state with wasOpen, stamps a newly opened
 * one from a growing counter and closes its exclusive rivals. closeTop() refreshes first, so a
 * popup opened since the last update already carries its stamp when the highest one is picked.
 */
#include "game/shell/menu_popups.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace zoomaloo {

void MenuPopups::add(engine::GameObject* root, std::function<void()> close, bool exclusive,
                     std::function<bool()> isOpen) {
    if (!root) return;
    Entry e;
    e.root = root;
    e.close = std::move(close);
    e.isOpen = std::move(isOpen);
    e.exclusive = exclusive;
    entries_.push_back(std::move(e));
}

bool MenuPopups::open(const Entry& e) const {
    return e.isOpen ? e.isOpen() : e.root->activeInHierarchy();
}

void MenuPopups::closeEntry(Entry& e) {
    if (e.close) {
        e.close();
    } else if (engine::GameObject* b = e.root->find("Panel/CloseButton");
               b && b->activeInHierarchy() && b->getComponent<engine::Button>() &&
               b->getComponent<engine::Button>()->isInteractable()) {
        // As the popup's own close button does (its owner may have more to do than hide it).
        b->getComponent<engine::Button>()->press();
    } else {
        e.root->setActive(false);
    }
    // Cleared at once, so a popup that reopens before the next refresh still counts as newly
    // opened and gets a fresh stamp.
    e.wasOpen = false;
}

void MenuPopups::refresh() {
    for (Entry& e : entries_) {
        const bool now = open(e);
        if (now && !e.wasOpen) {
            e.openedAt = ++opened_;
            e.wasOpen = true;
            if (!e.exclusive) continue;
            // When two exclusive popups open between refreshes, the one added first closes the
            // other.
            for (Entry& other : entries_)
                if (&other != &e && other.exclusive && open(other)) closeEntry(other);
        } else if (!now) {
            e.wasOpen = false;
        }
    }
}

void MenuPopups::update() {
    refresh();
}

bool MenuPopups::closeTop() {
    refresh();
    Entry* top = nullptr;
    for (Entry& e : entries_)
        if (open(e) && (!top || e.openedAt > top->openedAt)) top = &e;
    if (!top) return false;
    closeEntry(*top);
    return true;
}

bool MenuPopups::anyOpen() const {
    for (const Entry& e : entries_)
        if (open(e)) return true;
    return false;
}

}  // namespace zoomaloo
