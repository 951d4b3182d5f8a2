#pragma once

// One power-up row of the shop's upgrade page: name, level, the next level's price and the
// upgrade button (drawn at 0.75 opacity at the maximum).

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zoomaloo::powerups {

struct PowerupsUI {
    engine::Text* powerUpName = nullptr;
    engine::GameObject* powerUpButton = nullptr;
    engine::Text* powerUpUpgradeCostText = nullptr;
    engine::Text* upgradeLevelText = nullptr;
    engine::GameObject* maxUpgradeText = nullptr;
    engine::Image* powerUpButtonImage = nullptr;
    engine::Text* UpgradeButtontext = nullptr;
};

}  // namespace zoomaloo::powerups
