#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/run/constants.h"

namespace framework {
class MultipleObjectPooler;
}

namespace zoomaloo {

// Keeps the kinds of a scenery pool to the environments they live in: entry i of the
// MultipleObjectPooler on the same object is handed out only while the current environment is
// in `environmentsOfEntry[i]` (entries beyond the list stay as they are). It follows the stored
// environment, so a portal changes the creatures from the next spawn on; what is already in view
// scrolls away as it is.
class CreaturesByEnvironment : public engine::Behaviour<CreaturesByEnvironment> {
  public:
    // One bit per environment: 1 << value of Constants::environments (see bitOf).
    std::vector<unsigned> environmentsOfEntry;

    void onCreate() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    [[nodiscard]] static constexpr unsigned bitOf(Constants::environments e) {
        return 1u << static_cast<unsigned>(e);
    }
    // Enables the entries for `env` now.
    void Apply(Constants::environments env);

  private:
    [[nodiscard]] Constants::environments current() const;

    framework::MultipleObjectPooler* pool_ = nullptr;
    int applied_ = -1;
};

}  // namespace zoomaloo
