// The roster built into the game. It mirrors assets/data/roster.json, so that a damaged or
// missing file leaves the game playing exactly as shipped; a test keeps the two equal.

#include "game/shop/roster.h"

namespace zoomaloo::shop {

namespace {

enum class Rule { Starter, Level, Stickers, Seasonal };

struct Row {
    const char* name;
    int lives;
    int shots;
    Rule rule;
    int level;  // mission level of the level and sticker entries, -1 otherwise
    int berries;
    int stickers;
    int arBerries;
    int arStickers;
};

// Names follow the looks: Pip's star mark, Minty's mint coat, Blaze's flame mane, Luna the
// unicorn, Sky's wings, Zebby's stripes, Coco's chocolate coat, Sunny's sunflower, Rocky the
// ram, and the seasonal Pumpkin (witch hat) and Jingle (antlers and a scarf).
constexpr Row kRows[kRosterSize] = {
    {"Pip", 3, 1, Rule::Starter, -1, 0, 0, 0, 0},
    {"Minty", 3, 2, Rule::Starter, -1, 0, 0, 0, 0},
    {"Blaze", 2, 3, Rule::Starter, -1, 0, 0, 0, 0},
    {"Luna", 3, 3, Rule::Level, 4, 1500, 0, 500, 0},
    {"Sky", 4, 2, Rule::Level, 8, 3000, 0, 1000, 0},
    {"Zebby", 3, 4, Rule::Level, 12, 5000, 0, 1500, 0},
    {"Coco", 4, 3, Rule::Level, 16, 7500, 0, 2000, 0},
    {"Sunny", 4, 4, Rule::Stickers, 20, 10000, 40, 0, 10},
    {"Rocky", 5, 5, Rule::Stickers, 25, 15000, 60, 0, 15},
    {"Pumpkin", 4, 4, Rule::Seasonal, -1, 0, 0, 0, 0},
    {"Jingle", 5, 5, Rule::Seasonal, -1, 0, 0, 0, 0},
};

}  // namespace

Roster defaultRoster() {
    Roster roster;
    for (int i = 0; i < kRosterSize; ++i) {
        const Row& row = kRows[i];
        HooflingsModels m;
        m.hooflingName = row.name;
        m.HooflingNumber = i;
        m.StickersToUnlock = row.stickers;
        m.LevelNumberToUnlock = row.level < 0 ? 0 : row.level;
        m.HooflingGunShots = row.shots;
        m.GamePlayLives = row.lives;
        m.BerriesForARmodeView = row.arBerries;
        m.StickersForARmodeView = row.arStickers;
        m.isUnlocksAtLevel = row.rule == Rule::Level;
        m.isUnlocksAtStickers = row.rule == Rule::Stickers;
        // A sticker entry's preview is paid in stickers; every other entry's in berries (free
        // once unlocked), so each page has an AR button.
        m.isAROpensAtStickers = row.rule == Rule::Stickers;
        m.isAROnOpensAtBerries = !m.isAROpensAtStickers;
        roster.HooflingModelDetails.arModels.push_back(m);

        CharacterDetails d;
        d.Name = row.name;
        d.lives = row.lives;
        d.unlockLevel = row.level;
        d.reqBerries = row.berries;
        d.frameImage = hooflingSprite(i, "portrait");
        roster.characterDetails.push_back(d);
    }
    return roster;
}

}  // namespace zoomaloo::shop
