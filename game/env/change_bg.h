#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace zoomaloo {

// One theme: a sprite per layer kind (empty: none). Hills, props and the menu platform are this
// game's own layer kinds beside the classic ones.
struct ChangeBGClass {
    std::string name;
    std::string background, left_platform, right_platform, mid_1_platform, mid_2_platform, clouds,
        haze, mountains, SilhouetteMountains, lowerhaze, Trees, Planet;
    std::string Hills, Props, menu_platform;

    // Every sprite name of the theme, empty ones left out (for preloading the art).
    void sprites(std::vector<std::string>& out) const;
};

// The scene's theme table, indexed by theme index (the run controller's bgIndex): normal's five
// checkpoint backgrounds at 0-4, then night, snow, halloween and christmas at 5-8.
class ChangeBG : public engine::Behaviour<ChangeBG> {
  public:
    std::vector<ChangeBGClass> changeBGClass;

    // Rasterises every sprite of the table once the scene is drawn, so that a portal or a
    // checkpoint switching theme mid-run does not stop to decode art.
    void start() override;
    // The length of the longest sprite name of the table: a re-skinnable sprite keeps room for
    // it, so switching themes mid-run allocates nothing.
    [[nodiscard]] std::size_t longestName() const;
    // Offers SwitchEnvironment(environment 0-4) to scripts: the world changes as running
    // through that environment's portal changes it.
    void inspect(engine::Inspector& inspector) override;
};

// The theme table the game ships (mirrors assets/data/themes.json).
[[nodiscard]] std::vector<ChangeBGClass> defaultThemeTable();
// The table of a themes file; a missing or damaged file is logged once and gives the default
// table, and a theme missing a layer keeps the default's sprite for it.
[[nodiscard]] std::vector<ChangeBGClass> loadThemeTable(const std::filesystem::path& file);
// <assets>/data/themes.json.
[[nodiscard]] std::filesystem::path themeTableFile();

}  // namespace zoomaloo
