#include "engine/core/world.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/clone_map.h"
#include "engine/core/world_instance.h"

namespace engine {

namespace {
// Live worlds of this thread, oldest first, and the one whose code runs now.
thread_local std::vector<World*> liveWorlds;
thread_local World* currentWorld = nullptr;
}  // namespace

World* World::current() noexcept {
    return currentWorld;
}

void World::setSlotPointer(std::size_t slot, void* value) {
    if (slot >= slotPointers_.size()) slotPointers_.resize(slot + 1, nullptr);
    slotPointers_[slot] = value;
}

std::size_t detail::nextWorldSlot() noexcept {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

WorldScope::WorldScope(World& world) noexcept : previous_(currentWorld) {
    currentWorld = &world;
}

WorldScope::~WorldScope() {
    currentWorld = previous_;
}

World::World() {
    liveWorlds.push_back(this);
    currentWorld = this;
    objects_.reserve(1024);
    destroyQueue_.reserve(64);
    componentDestroyQueue_.reserve(16);
    broadcast_.reserve(256);
}

World::~World() {
    // Destroy hooks run game code: they see this world.
    currentWorld = this;
    tearingDown_ = true;
    routines_.stopEverything();
    // An onDestroy hook may still create objects, possibly in slots already passed: sweep again
    // while any are left, and free a stubborn remainder without hooks rather than leak it.
    for (int pass = 0; pass < 8 && liveObjects_ > 0; ++pass) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i];
            if (o && !o->parent_ && !o->destroyed_) destroyImmediate(o);
        }
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        if (o && !o->parent_) {
            markTreeDestroyed(o);
            freeTree(o);
        }
    }
    routines_.stopEverything();
    invokes_.clear();
    systems_.clear();
    liveWorlds.erase(std::remove(liveWorlds.begin(), liveWorlds.end(), this), liveWorlds.end());
    currentWorld = liveWorlds.empty() ? nullptr : liveWorlds.back();
}

// ---- Objects ----------------------------------------------------------------------------------

void World::registerObject(std::unique_ptr<GameObject> object) {
    object->id_ = nextObjectId_++;
    if (!freeSlots_.empty()) {
        const std::size_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        object->slot_ = slot;
        objects_[slot] = object.release();  // release() last: the slot is read from the object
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
    return instantiateAt(original, parent, nullptr);
}

GameObject& World::instantiateAt(const GameObject& original, GameObject* parent,
                                 const Vec3* position) {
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
    // Placed before any hook runs: onCreate and onEnable already see the final position.
    if (position) copy.transform().setPosition(*position);
    copy.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    return instantiateAt(original, parent, &position);
}

void World::dontDestroyOnLoad(GameObject& object) {
    object.root().persistent_ = true;
}

void World::destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back({object, object->slot_, object->id_});
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_ || !component->owner_) return;
    GameObject* o = component->owner_;
    componentDestroyQueue_.push_back({component, {o, o->slot_, o->id_}});
}

bool World::stillAlive(const PendingDestroy& p) const {
    return p.slot < objects_.size() && objects_[p.slot] == p.object && p.object->id_ == p.id &&
           !p.object->destroyed_;
}

void World::markTreeDestroyed(GameObject* object) {
    object->destroyed_ = true;
    for (GameObject* c : object->children_)
        markTreeDestroyed(c);
}

void World::destroyTreeComponents(GameObject* object) {
    // Children first; index loops because onDestroy may add children or components elsewhere.
    for (std::size_t i = object->children_.size(); i-- > 0;)
        if (i < object->children_.size()) destroyTreeComponents(object->children_[i]);
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        if (c.created_ && !c.destroyed_) {
            c.destroyed_ = true;
            c.onDestroy();
        }
        c.destroyed_ = true;
    }
}

void World::destroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Mark the whole tree first so that hooks running below see it as going away.
    markTreeDestroyed(object);
    if (object->activeInHierarchy_) object->refreshActive(false);
    destroyTreeComponents(object);
    if (object->parent_) std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
    freeTree(object);
}

void World::freeTree(GameObject* object) {
    for (GameObject* child : object->children_)
        freeTree(child);
    object->children_.clear();
    for (auto& c : object->components_) {
        // A handler of a focus or pause broadcast destroyed it at once: drop it from the list.
        if (broadcasting_)
            std::replace(broadcast_.begin(), broadcast_.end(), c.get(),
                         static_cast<Component*>(nullptr));
        invokes_.cancelAll(c.get());
        routines_.stopAll(c.get());
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].system->componentDestroyed(*c);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->objectDestroyed(*object);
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
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->componentDestroyed(c);
    auto& list = c.owner_->components_;
    list.erase(
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::flushDestroyed() {
    // Destruction can ask for more destruction; keep going until both queues are empty. Queued
    // entries are checked against the live table because a parent's destruction frees children
    // that may also be queued.
    // Index loops: hooks run below may queue more.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
            const PendingComponentDestroy p = componentDestroyQueue_[i];
            if (!stillAlive(p.owner)) continue;
            const auto& list = p.owner.object->components_;
            const bool present = std::any_of(list.begin(), list.end(),
                                             [&](const auto& c) { return c.get() == p.component; });
            if (present) destroyComponentNow(*p.component);
        }
        componentDestroyQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            const PendingDestroy p = destroyQueue_[i];
            if (stillAlive(p)) destroyImmediate(p.object);
        }
        destroyQueue_.clear();
    }
}

void World::unloadSceneObjects() {
    // Objects made by onDestroy hooks during the unload belong to the old scene too; they may
    // land in slots already passed, so sweep until a pass finds nothing (bounded: a hook that
    // always makes another is given up on with an error line).
    for (int pass = 0;; ++pass) {
        bool found = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i];
            if (o && !o->parent_ && !o->destroyed_ && !o->persistent_) {
                found = true;
                destroyImmediate(o);
            }
        }
        flushDestroyed();
        if (!found) break;
        if (pass == 8) {
            spdlog::error("scene unload: onDestroy hooks keep creating objects; some remain");
            break;
        }
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->sceneUnloaded();
}

// ---- Finding ----------------------------------------------------------------------------------

namespace {
// First active object below `node` along `path`, trying every child of a matching name (two
// siblings may share a name, and only one of them may be active).
GameObject* findActivePath(const GameObject& node, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* c : node.children()) {
        if (!c->activeInHierarchy() || c->name() != part) continue;
        if (rest.empty()) return c;
        if (GameObject* hit = findActivePath(*c, rest)) return hit;
    }
    return nullptr;
}
}  // namespace

GameObject* World::find(std::string_view nameOrPath) const {
    // A leading '/' anchors the path at a root: "/Canvas" is only the root named Canvas.
    const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (anchored) nameOrPath.remove_prefix(1);
    if (nameOrPath.empty()) return nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* o : objects_)
            if (o && o->activeInHierarchy_ && o->name_ == nameOrPath && (!anchored || !o->parent_))
                return o;
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* o : objects_) {
        if (!o || o->parent_ || !o->activeInHierarchy_ || o->name_ != rootName) continue;
        if (rest.empty()) return o;
        if (GameObject* hit = findActivePath(*o, rest)) return hit;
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

void World::registerHooks(Component& c) {
    // Guarded: a component that disables and re-enables itself inside onEnable or start has
    // already registered by the time the outer call gets here.
    const unsigned mask = c.hookMask();
    for (int k = 0; k < 3; ++k)
        if ((mask & (1u << k)) && c.hookSlot_[k] < 0)
            hooks_[static_cast<std::size_t>(k)].add(c, c.hookSlot_[k]);
}

void World::componentWentLive(Component& c) {
    c.live_ = true;
    c.onEnable();
    if (!c.live_ || c.destroyed_) return;  // disabled itself inside onEnable
    if (c.started_) {
        registerHooks(c);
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
        registerHooks(*c);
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
    const WorldScope scope(*this);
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
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].system->fixedStep(static_cast<float>(fixedDt));
        routines_.afterFixedStep();
        time_.inFixedStep_ = false;
    }

    mainThread_.drain();
    runStarts();
    runHooks(hooks_[0], [](Component& c) { c.update(); });
    invokes_.run();
    routines_.afterFrameHooks();
    // Index loops over the systems: one may be added during the frame (by a hook or a routine).
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->frame(scaled);
    runHooks(hooks_[2], [](Component& c) { c.lateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->lateFrame();
    routines_.endOfFrame();

    flushDestroyed();
    scenes_.endOfFrame();
    for (int k = 0; k < 3; ++k)
        hooks_[static_cast<std::size_t>(k)].compact(
            [k](Component& c) -> int& { return c.hookSlot_[k]; });
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->endFrame();
}

void World::broadcast(void (*call)(Component&, bool), bool value) {
    // Collected first: a handler may activate, deactivate or create objects.
    broadcast_.clear();
    for (GameObject* o : objects_)
        if (o && o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->live_) broadcast_.push_back(c.get());
    broadcasting_ = true;
    for (std::size_t i = 0; i < broadcast_.size(); ++i)
        if (broadcast_[i] && broadcast_[i]->live_) call(*broadcast_[i], value);
    broadcasting_ = false;
    broadcast_.clear();
}

void World::sendApplicationFocus(bool focused) {
    broadcast([](Component& c, bool v) { c.onApplicationFocus(v); }, focused);
}

void World::sendApplicationPause(bool paused) {
    broadcast([](Component& c, bool v) { c.onApplicationPause(v); }, paused);
}

}  // namespace engine
