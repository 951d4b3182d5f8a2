#include "engine/core/world.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "engine/core/clone_map.h"

namespace engine {

World::World() {
    objects_.reserve(1024);
    destroyQueue_.reserve(64);
    componentDestroyQueue_.reserve(16);
    broadcast_.reserve(256);
}

World::~World() {
    tearingDown_ = true;
    routines_.stopEverything();
    for (GameObject* o : objects_)
        if (o && !o->parent_ && !o->destroyed_) destroyImmediate(o);
    invokes_.clear();
    systems_.clear();
}

// ---- Objects ----------------------------------------------------------------------------------

void World::registerObject(std::unique_ptr<GameObject> object) {
    object->id_ = nextObjectId_++;
    if (!freeSlots_.empty()) {
        object->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        objects_[object->slot_] = object.release();
    } else {
        object->slot_ = objects_.size();
        objects_.push_back(object.release());
    }
    ++liveObjects_;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    registerObject(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        o.activeInHierarchy_ = true;
    }
    return o;
}

GameObject& World::createTemplate(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.template_ = true;
    registerObject(std::move(owned));
    return o;
}

GameObject& World::cloneTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    auto owned = std::make_unique<GameObject>(*this, original.name_);
    GameObject& copy = *owned;
    registerObject(std::move(owned));
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.copyLocalFrom(original.transform_);
    copy.parent_ = parent;
    if (parent) parent->children_.push_back(&copy);
    map.add(&original, &copy);
    copy.components_.reserve(original.components_.size());
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->clone();
        assert(typeid(*cc) == typeid(*c) &&
               "a concrete component must derive from Behaviour<Self, Base> to be copied whole");
        cc->owner_ = &copy;
        map.add(c.get(), cc.get());
        copy.components_.push_back(std::move(cc));
    }
    for (const GameObject* child : original.children_)
        if (!child->destroyed_) cloneTree(*child, &copy, map);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    GameObject& copy = cloneTree(original, nullptr, map);
    // Remap before any hook runs, so onCreate already sees its own tree.
    std::vector<GameObject*> stack{&copy};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_)
            c->remapReferences(map);
        for (GameObject* ch : o->children_)
            stack.push_back(ch);
    }
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    copy.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    GameObject& copy = instantiate(original, parent);
    copy.transform().setPosition(position);
    return copy;
}

void World::dontDestroyOnLoad(GameObject& object) {
    object.root().persistent_ = true;
}

void World::destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentDestroyQueue_.push_back(component);
}

void World::destroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Mark the whole tree first so that hooks running below see it as going away.
    std::vector<GameObject*> tree{object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (GameObject* c : tree[i]->children_)
            tree.push_back(c);
    for (GameObject* o : tree)
        o->destroyed_ = true;

    if (object->activeInHierarchy_) object->refreshActive(false);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (std::size_t i = 0; i < (*it)->components_.size(); ++i) {
            Component& c = *(*it)->components_[i];
            if (c.created_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.onDestroy();
            }
            c.destroyed_ = true;
        }
    }
    if (object->parent_) std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
    freeTree(object);
}

void World::freeTree(GameObject* object) {
    for (GameObject* child : object->children_)
        freeTree(child);
    object->children_.clear();
    for (auto& c : object->components_) {
        invokes_.cancelAll(c.get());
        routines_.stopAll(c.get());
        for (auto& s : systems_)
            s.system->componentDestroyed(*c);
    }
    for (auto& s : systems_)
        s.system->objectDestroyed(*object);
    objects_[object->slot_] = nullptr;
    freeSlots_.push_back(object->slot_);
    --liveObjects_;
    delete object;
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) componentLeftLive(c);
    c.destroyed_ = true;
    if (c.created_) c.onDestroy();
    invokes_.cancelAll(&c);
    routines_.stopAll(&c);
    for (auto& s : systems_)
        s.system->componentDestroyed(c);
    auto& list = c.owner_->components_;
    list.erase(
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::flushDestroyed() {
    // Destruction can ask for more destruction; keep going until both queues are empty. Queued
    // entries are checked against the live table because a parent's destruction frees children
    // that may also be queued.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
            Component* c = componentDestroyQueue_[i];
            bool alive = false;
            for (GameObject* o : objects_) {
                if (!o || o->destroyed_) continue;
                for (auto& p : o->components_)
                    if (p.get() == c) alive = true;
                if (alive) break;
            }
            if (alive) destroyComponentNow(*c);
        }
        componentDestroyQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            GameObject* o = destroyQueue_[i];
            const bool alive = std::find(objects_.begin(), objects_.end(), o) != objects_.end();
            if (alive && !o->destroyed_) destroyImmediate(o);
        }
        destroyQueue_.clear();
    }
}

void World::unloadSceneObjects() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        if (o && !o->parent_ && !o->destroyed_ && !o->persistent_) destroyImmediate(o);
    }
    flushDestroyed();
    for (auto& s : systems_)
        s.system->sceneUnloaded();
}

// ---- Finding ----------------------------------------------------------------------------------

GameObject* World::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* o : objects_)
            if (o && o->activeInHierarchy_ && o->name_ == nameOrPath) return o;
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* o : objects_) {
        if (!o || o->parent_ || !o->activeInHierarchy_ || o->name_ != rootName) continue;
        GameObject* hit = o->find(rest);
        if (hit && hit->activeInHierarchy_) return hit;
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o && o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* o : objects_)
        if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
}

// ---- Life cycle -------------------------------------------------------------------------------

void World::componentWentLive(Component& c) {
    c.live_ = true;
    c.onEnable();
    if (!c.live_) return;  // disabled itself inside onEnable
    if (c.started_) {
        const unsigned mask = c.hookMask();
        for (int k = 0; k < 3; ++k)
            if (mask & (1u << k)) hooks_[static_cast<std::size_t>(k)].add(c, c.hookSlot_[k]);
    } else if (c.startSlot_ < 0) {
        pendingStarts_.add(c, c.startSlot_);
    }
}

void World::componentLeftLive(Component& c) {
    c.live_ = false;
    for (int k = 0; k < 3; ++k)
        hooks_[static_cast<std::size_t>(k)].remove(c.hookSlot_[k]);
    pendingStarts_.remove(c.startSlot_);
    c.onDisable();
}

void World::runStarts() {
    // start() may create objects whose components join the list; they start in this pass too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        pendingStarts_.remove(c->startSlot_);
        c->started_ = true;
        c->start();
        if (!c->live_ || c->destroyed_) continue;
        const unsigned mask = c->hookMask();
        for (int k = 0; k < 3; ++k)
            if (mask & (1u << k)) hooks_[static_cast<std::size_t>(k)].add(*c, c->hookSlot_[k]);
    }
    pendingStarts_.clear();
}

namespace {
template <class Fn>
void runHooks(HookList& list, Fn&& call) {
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
        if (Component* c = list[i]) call(*c);
}
}  // namespace

void World::step(float unscaledDeltaTime) {
    const float dt = std::max(0.0f, unscaledDeltaTime);
    time_.unscaledDeltaTime_ = dt;
    time_.unscaledTime_ += dt;
    const float scaled = std::min(dt, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.deltaTime_ = scaled;
    time_.time_ += scaled;
    ++time_.frameCount_;

    runStarts();

    time_.accumulator_ += scaled;
    const double fixedDt = time_.fixedDeltaTime_;
    while (time_.accumulator_ + 1e-9 >= fixedDt) {
        time_.accumulator_ -= fixedDt;
        time_.inFixedStep_ = true;
        time_.fixedTime_ += fixedDt;
        runHooks(hooks_[1], [](Component& c) { c.fixedUpdate(); });
        for (auto& s : systems_)
            s.system->fixedStep(static_cast<float>(fixedDt));
        routines_.afterFixedStep();
        time_.inFixedStep_ = false;
    }

    mainThread_.drain();
    runStarts();
    runHooks(hooks_[0], [](Component& c) { c.update(); });
    invokes_.run();
    routines_.afterFrameHooks();
    for (auto& s : systems_)
        s.system->frame(scaled);
    runHooks(hooks_[2], [](Component& c) { c.lateUpdate(); });
    for (auto& s : systems_)
        s.system->lateFrame();
    routines_.endOfFrame();

    flushDestroyed();
    scenes_.endOfFrame();
    for (int k = 0; k < 3; ++k)
        hooks_[static_cast<std::size_t>(k)].compact(
            [k](Component& c) -> int& { return c.hookSlot_[k]; });
    for (auto& s : systems_)
        s.system->endFrame();
}

void World::broadcast(void (*call)(Component&, bool), bool value) {
    // Collected first: a handler may activate, deactivate or create objects.
    broadcast_.clear();
    for (GameObject* o : objects_)
        if (o && o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->live_) broadcast_.push_back(c.get());
    for (std::size_t i = 0; i < broadcast_.size(); ++i)
        if (broadcast_[i]->live_) call(*broadcast_[i], value);
}

void World::sendApplicationFocus(bool focused) {
    broadcast([](Component& c, bool v) { c.onApplicationFocus(v); }, focused);
}

void World::sendApplicationPause(bool paused) {
    broadcast([](Component& c, bool v) { c.onApplicationPause(v); }, paused);
}

}  // namespace engine
