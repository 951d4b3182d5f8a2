#include "game/world/enemies/creatures_by_environment.h"

#include "engine/core/inspect.h"
#include "framework/pools/object_pooler.h"

namespace zoomaloo {

void CreaturesByEnvironment::onCreate() {
    pool_ = getComponent<framework::MultipleObjectPooler>();
}

void CreaturesByEnvironment::onEnable() {
    Apply(current());
}

void CreaturesByEnvironment::start() {
    // Again: a scene builder fills the list after adding the component (after onEnable).
    Apply(current());
}

void CreaturesByEnvironment::update() {
    const Constants::environments env = current();
    if (static_cast<int>(env) != applied_) Apply(env);
}

Constants::environments CreaturesByEnvironment::current() const {
    // The stored environment, not the run controller's theme index: the scene is built in the
    // stored one and a portal stores its own, while the index is only set by re-themed sprites.
    // A look-up in the settings' ordered map, without allocation.
    return Constants::Instance().currentEnvironment();
}

void CreaturesByEnvironment::Apply(Constants::environments env) {
    applied_ = static_cast<int>(env);
    if (!pool_) return;
    const std::size_t n = std::min(pool_->Pool.size(), environmentsOfEntry.size());
    for (std::size_t i = 0; i < n; ++i)
        pool_->Pool[i].Enabled = (environmentsOfEntry[i] & bitOf(env)) != 0;
}

void CreaturesByEnvironment::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    pool_ = nullptr;
    applied_ = -1;
}

void CreaturesByEnvironment::inspect(engine::Inspector& in) {
    in.field("applied", applied_);
}

}  // namespace zoomaloo
