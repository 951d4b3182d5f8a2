/*
 * Keeps the object tree and its cached active state in step, and drives the component life cycle
 * from changes to it. setActive and setParent both end in refreshActive, which walks down the
 * subtree, stops where the state is already right, and runs onCreate or hands components to the
 * world on the way. Hooks run in the middle of these walks and may change the same objects, so the
 * loops index into the lists and test the flags again.
 */
#include "engine/core/game_object.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    world_->tagChanged();
}

GameObject::GameObject(World& world, std::string name)
    : world_(&world), id_(0), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->template_) return true;
    return false;
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->persistent_;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

// Follows the first living child of each name and never backtracks to a later sibling with the
// same name. For "A/B", A is matched first and "B" is left for the next round; an empty path gives
// null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : node->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so it counts as being under an active one unless it is a
    // template.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : !isTemplate());
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !template_ && !destroyed_;
    // An unchanged state means nothing changes for the children either, so the walk ends here.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Parents before children when activating; children before parents when deactivating, so
    // that a parent's onDisable runs after everything below it has stopped.
    if (now) {
        activateComponents();
        // A hook above may have deactivated this object again; children follow what is true now.
        for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
            children_[i]->refreshActive(true);
    } else {
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->refreshActive(false);
        deactivateComponents();
    }
}

void GameObject::activateComponents() {
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (!c.created_) {
            // Set before the hook, so that a nested activation from onCreate cannot run it twice.
            c.created_ = true;
            c.onCreate();
        }
        // onCreate may have changed these flags, so they are read only now.
        if (c.enabled_ && !c.live_ && activeInHierarchy_) world_->componentWentLive(c);
    }
}

void GameObject::deactivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Routines stop for disabled components too, since these can have some running while the
        // object is active.
        world_->routines().stopAll(&c);
        if (c.live_) world_->componentLeftLive(c);
    }
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Such a link would close a loop, and the walks up parent_ would never end.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        spdlog::error("cannot parent '{}' under its own descendant '{}'", path(), parent->path());
        return;
    }
    // World values are read under the old parent, before the relink can alter them.
    const Vec3 worldPos = transform_.position();
    const Vec3 worldEuler = transform_.eulerAngles();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setEulerAngles(worldEuler);
    } else {
        transform_.setLocalPosition(transform_.localPosition());
    }
    // Moving under an inactive parent shuts the subtree down, and moving out of one can wake it.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : !isTemplate());
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    attach(std::move(component));
    return ref;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    assert(component && "addComponent needs a component");
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object onCreate waits for activateComponents, which finds created_ still
    // false.
    if (!activeInHierarchy_) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && activeInHierarchy_ && !c.destroyed_) world_->componentWentLive(c);
}

}  // namespace engine
