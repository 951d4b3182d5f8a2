#pragma once

// The pieces buildShopScreens puts together, one file each.

#include <vector>

namespace engine {
class GameObject;
}

namespace zoomaloo {
class LevelManager;
class PowerUpController;
struct RewardBox;
}  // namespace zoomaloo

namespace zoomaloo::scene {

// The character screen (hidden), with its unlocked popup beside it on `canvas`.
engine::GameObject& buildCharacterScreen(engine::GameObject& canvas);

// The store popup's pages inside `content`: the roster, portal and power-up pages (with their
// own small tabs) and the store page. `popups` takes the store's box, gift and sticker dialogs.
struct StorePages {
    engine::GameObject* shopPages = nullptr;  // roster, portals and power-ups
    engine::GameObject* storePage = nullptr;
};
StorePages buildStorePages(engine::GameObject& content, engine::GameObject& popups,
                           PowerUpController& powerUps);

// The upgrade panel and the booster panel (hidden), filled by the controller.
void buildUpgradePanels(engine::GameObject& canvas, PowerUpController& powerUps);

// A reward panel's content on `panel`: one popup per kind with the amount won and the new
// total, and a collect button closing `root`.
void buildRewardContent(engine::GameObject& panel, RewardBox& box, engine::GameObject& root);

// The not-enough-berries and not-enough-stickers notices of the run controller.
void buildNotices(engine::GameObject& canvas, LevelManager& level);

}  // namespace zoomaloo::scene
