#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
}

namespace zoomaloo {

// A colour gradient: keys of (time 0..1, colour), evaluated by straight blending between keys.
struct ColorGradient {
    struct Key {
        float time = 0;
        engine::Color color = engine::Color::white();
    };
    std::vector<Key> keys;

    [[nodiscard]] engine::Color evaluate(float t) const;
};

// The platform colour cycle: the middle piece runs through `gra`, the top and bottom pieces
// blend towards `nightColor`, each over 5 s and back, for ever. The pieces' tints stand for the
// platform materials of the three rows.
class ChangePlatformColor : public engine::Behaviour<ChangePlatformColor> {
  public:
    static constexpr float kSeconds = 5;

    engine::SpriteRenderer* topPlatformMat = nullptr;
    engine::SpriteRenderer* midPlatformMat = nullptr;
    engine::SpriteRenderer* bottomPlatformMat = nullptr;
    engine::Color dayColor = engine::Color::white();  // not used
    engine::Color nightColor = engine::Color::rgba8(150, 160, 230);
    ColorGradient gra{{{0, engine::Color::white()},
                       {0.5f, engine::Color::rgba8(255, 220, 170)},
                       {1, engine::Color::rgba8(170, 180, 240)}}};

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    engine::Color topFrom_{}, bottomFrom_{};
};

}  // namespace zoomaloo
