#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// On every berry the magnet may pull. With the magnet on, a berry closer to the player than
// about 14.1 units (squared distance below 200) starts flying straight at the player, at most
// 2 x run speed per second so it never overshoots, and keeps flying after the magnet ends.
// Each reuse puts it back at its place in the pattern, no longer pulled.
class CoinMagnetMovement : public engine::Behaviour<CoinMagnetMovement> {
  public:
    static constexpr float kPullRadiusSquared = 200;

    bool magnetActive = false;
    engine::Vec3 initPosition{};  // local position when the berry was created

    void onCreate() override;
    void onEnable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
