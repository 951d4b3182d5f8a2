#include "game/world/enemies/creatures_by_environment.h"

#include "engine/core/inspect.h"
#include "framework/pools/object_pooler.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

Constants::environments CreaturesByEnvironment::environmentOfTheme(int bgIndex) {
    using E = Constants::environments;
    switch (bgIndex) {
        case 5:
            return E::night;
        case 6:
            return E::snow;
        case 7:
            return E::halloween;
        case 8:
            return E::christmas;
        default:
            return E::normal;
    }
}

void CreaturesByEnvironment::onCreate() {
    pool_ = getComponent<framework::MultipleObjectPooler>();
}

void CreaturesByEnvironment::onEnable() {
    Apply(current());
}

void CreaturesByEnvironment::update() {
    // The theme index is a plain field: cheap to read every frame, unlike the stored setting.
    const Constants::environments env = current();
    if (static_cast<int>(env) != applied_) Apply(env);
}

Constants::environments CreaturesByEnvironment::current() const {
    if (const LevelManager* lm = LevelManager::Instance) return environmentOfTheme(lm->bgIndex);
    return Constants::Instance().currentEnvironment();
}

void CreaturesByEnvironment::Apply(Constants::environments env) {
    applied_ = static_cast<int>(env);
    if (!pool_) return;
    const std::size_t n = std::min(pool_->Pool.size(), environmentsOfEntry.size());
    for (std::size_t i = 0; i < n; ++i)
        pool_->Pool[i].Enabled = (environmentsOfEntry[i] & bitOf(env)) != 0;
}

void CreaturesByEnvironment::remapReferences(const engine::CloneMap&) {
    pool_ = nullptr;
    applied_ = -1;
}

void CreaturesByEnvironment::inspect(engine::Inspector& in) {
    in.field("applied", applied_);
}

}  // namespace zoomaloo
