#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace zoomaloo {

// Which layer kind a re-skinnable sprite is; decides what a theme does to it.
enum class BGChangerEnum : int {
    background = 0,
    left_platform = 1,
    right_platform = 2,
    mid_1_platform = 3,
    mid_2_platform = 4,
    clouds = 5,
    haze = 6,
    mountains = 7,
    lowerhaze = 8,
    trees = 9,
    planet = 10,
    environment_effect = 11,
    environmentObject = 12,
    Extra_BG = 13,
};

// One theme: a sprite per layer kind (empty: none).
struct ChangeBGClass {
    std::string name;
    std::string background, left_platform, right_platform, mid_1_platform, mid_2_platform, clouds,
        haze, mountains, SilhouetteMountains, lowerhaze, Trees, Planet;
};

// The scene's theme table, indexed by theme index (the run controller's bgIndex).
class ChangeBG : public engine::Behaviour<ChangeBG> {
  public:
    std::vector<ChangeBGClass> changeBGClass;
};

// A re-skinnable sprite: applies the current theme to its sprite when activated and when its
// level handler re-applies the theme.
class ImageChanger : public engine::Behaviour<ImageChanger> {
  public:
    ChangeBG* bg = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    std::vector<engine::GameObject*> extraBGObjects;
    BGChangerEnum bgEnum = BGChangerEnum::background;

    void onCreate() override;
    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;

    // Applies the theme at the run controller's theme index; without a table entry for it,
    // the sprite is left as it is.
    void ExecuteChangeBG();
    // Shows one extra object picked at random (christmas backdrops, when a layer wraps).
    void SpawnChristmasObjects();
};

}  // namespace zoomaloo
