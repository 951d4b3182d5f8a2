/*
 * Keeps on/off switches and the groups that let one of them be on at a time. Clicks and setters go
 * through Toggle::set, which has the group switch the other members off before the toggle's own
 * listeners run. Toggle and group hold plain pointers to each other, so whichever is destroyed
 * first removes itself from the other.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/ui/graphic.h"

namespace engine {

Toggle::Toggle(const Toggle& o)
    : Behaviour(o), isOn_(o.isOn_), graphic_(o.graphic_), onValueChanged_(o.onValueChanged_) {
    // Joins the group after the copy is remapped (remapReferences), not the original's.
    group_ = o.group_;
}

Toggle::~Toggle() {
    if (group_) group_->remove(*this);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->remove(*this);
    group_ = group;
    if (group_) {
        group_->add(*this);
        // Joining while on switches the others off: if three toggles that are on join in turn,
        // only the last stays on.
        if (isOn_) group_->turnedOn(*this);
    }
}

// The early return stops repeated notifications. The new value is stored first, so listeners that
// read isOn see it.
void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (on && group_) group_->turnedOn(*this);
    if (notify) onValueChanged_.invoke(on);
}

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::uiLayout(RectTransform& rect, UISystem& ui, float dt) {
    Selectable::uiLayout(rect, ui, dt);
    if (graphic_) graphic_->setShown(isOn_);
}

void Toggle::pointerClick(const PointerEventData&) {
    if (!isInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff()) return;
    setIsOn(!isOn_);
}

void Toggle::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    graphic_ = map.remap(graphic_);
    ToggleGroup* g = map.remap(group_);
    // Cleared so that setGroup neither returns early on an equal pointer nor removes this copy
    // from a group it never joined.
    group_ = nullptr;
    setGroup(g);
}

void Toggle::onDestroy() {
    setGroup(nullptr);
}

void Toggle::inspect(Inspector& in) {
    Selectable::inspect(in);
    in.field("isOn", isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_)
        t->group_ = nullptr;
}

void ToggleGroup::onDestroy() {
    for (Toggle* t : toggles_)
        t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::turnedOn(Toggle& on) {
    // Goes by index because listeners called from set may add or remove toggles, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] != &on) toggles_[i]->set(false, true);
}

bool ToggleGroup::anyTogglesOn() const {
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i]->set(false, notify);
}

}  // namespace engine
