#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/env/change_bg.h"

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
    // This game's own layer kinds: the near hills, the ground props, the menu platform.
    hills = 14,
    props = 15,
    menu_platform = 16,
};

// A re-skinnable sprite: applies the current theme to its sprite when activated and when its
// level handler re-applies the theme. Layers that may be empty in a theme (haze, hills, trees,
// planet, props) are hidden rather than drawn blank.
class ImageChanger : public engine::Behaviour<ImageChanger> {
  public:
    ChangeBG* bg = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    std::vector<engine::GameObject*> extraBGObjects;
    BGChangerEnum bgEnum = BGChangerEnum::background;

    void onCreate() override;
    void onEnable() override;
    void start() override;
    void remapReferences(const engine::CloneMap& map) override;

    // Applies the theme at the run controller's theme index; without a table entry for it,
    // the sprite is left as it is.
    void ExecuteChangeBG();
    // Shows one extra object picked at random (christmas backdrops, when a layer wraps).
    void SpawnChristmasObjects();

  private:
    // The theme on activation: the tutorial's normal world, the theme index of the environment
    // (kept within the normal world's checkpoint cycle), the night meteors, then the theme.
    void applyOnActivation();
};

}  // namespace zoomaloo
