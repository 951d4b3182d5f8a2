#pragma once

// The Hoofling roster: the data asset shared by the character screen, the shop, the run (which
// spawns the chosen Hoofling and reads its special-fire strength) and the AR scene. Index i of
// every list is character index i everywhere else.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/result.h"

namespace zoomaloo::shop {

// How many Hooflings there are; the stored unlock flags and the templates count on it.
inline constexpr int kRosterSize = 11;
// The hearts row has five places and the volley five fireballs.
inline constexpr int kMaxLives = 5;
inline constexpr int kMaxGunShots = 5;

// One roster entry as the character screen and the AR scene see it.
struct HooflingsModels {
    std::string hooflingName;
    std::int32_t HooflingNumber = 0;  // names the stored number key ("0" to "10")
    std::int32_t StickersToUnlock = 0;
    std::int32_t LevelNumberToUnlock = 0;
    std::int32_t MissionNumberToUnlock = 0;  // kept for the asset's shape; nothing reads it
    std::int32_t HooflingGunShots = 1;
    std::int32_t GamePlayLives = 3;
    std::int32_t BerriesForARmodeView = 0;
    std::int32_t StickersForARmodeView = 0;
    bool isUnlocksAtLevel = false;
    bool isUnlocksAtPrice = false;
    bool isUnlocksAtStickers = false;
    bool isAROnOpensAtBerries = false;
    bool isAROpensAtStickers = false;
    // Runtime state: written while the game runs, false in the shipped asset.
    bool ARviewOnStickerBerriesIsUnlocked = false;
    bool isUnlock = false;

    // Starters, free entries and the seasonal numbers 9 and 10 are unlocked from the start.
    [[nodiscard]] bool hasNoEarningRule() const {
        return isUnlocksAtPrice || HooflingNumber == 9 || HooflingNumber == 10 ||
               (!isUnlocksAtLevel && !isUnlocksAtStickers);
    }

    bool operator==(const HooflingsModels&) const = default;

    template <class V>
    void fields(V& v) {
        v("hooflingName", hooflingName);
        v("HooflingNumber", HooflingNumber);
        v("StickersToUnlock", StickersToUnlock);
        v("LevelNumberToUnlock", LevelNumberToUnlock);
        v("MissionNumberToUnlock", MissionNumberToUnlock);
        v("HooflingGunShots", HooflingGunShots);
        v("GamePlayLives", GamePlayLives);
        v("BerriesForARmodeView", BerriesForARmodeView);
        v("StickersForARmodeView", StickersForARmodeView);
        v("isUnlocksAtLevel", isUnlocksAtLevel);
        v("isUnlocksAtPrice", isUnlocksAtPrice);
        v("isUnlocksAtStickers", isUnlocksAtStickers);
        v("isAROnOpensAtBerries", isAROnOpensAtBerries);
        v("isAROpensAtStickers", isAROpensAtStickers);
        v("ARviewOnStickerBerriesIsUnlocked", ARviewOnStickerBerriesIsUnlocked);
        v("isUnlock", isUnlock);
    }
};

// The AR models list: one HooflingsModels per character index.
struct HooflingsUnlock {
    std::vector<HooflingsModels> arModels;

    bool operator==(const HooflingsUnlock&) const = default;

    template <class V>
    void fields(V& v) {
        v("arModels", arModels);
    }
};

// One roster entry as the shop page and the run see it. The playable-character template is not
// data: it is the scene's template of the same index (Hoofling_00 to Hoofling_10).
struct CharacterDetails {
    std::string Name;
    std::int32_t lives = 3;
    std::int32_t unlockLevel = -1;  // -1: no level rule, unlocked from the start
    std::int32_t reqBerries = 0;
    std::string frameImage;  // the portrait sprite shown when the entry unlocks

    bool operator==(const CharacterDetails&) const = default;

    template <class V>
    void fields(V& v) {
        v("Name", Name);
        v("lives", lives);
        v("unlockLevel", unlockLevel);
        v("reqBerries", reqBerries);
        v("frameImage", frameImage);
    }
};

// The character screen's shared selection, also read by the main menu and the AR scene.
struct SelectedHoofling {
    std::int32_t selectedHoofling = 0;      // the roster page last shown
    bool isHooflingScreenSelected = false;  // left for the AR preview; come back to the screen

    template <class V>
    void fields(V& v) {
        v("selectedHoofling", selectedHoofling);
        v("isHooflingScreenSelected", isHooflingScreenSelected);
    }
};

// The roster file (assets/data/roster.json): both views of the eleven entries.
struct Roster {
    HooflingsUnlock HooflingModelDetails;
    std::vector<CharacterDetails> characterDetails;

    bool operator==(const Roster&) const = default;

    template <class V>
    void fields(V& v) {
        v("HooflingsUnlock", HooflingModelDetails);
        v("CharacterDetails", characterDetails);
    }
};

// The shipped file: <assets>/data/roster.json.
[[nodiscard]] std::filesystem::path rosterPath();

// The roster built into the game, the same as the shipped file; used when the file is bad.
[[nodiscard]] Roster defaultRoster();

// Reads and checks a roster file. A missing or unreadable file, text that is not JSON, a member
// of the wrong type, a count other than 11 or values out of range give an error naming the file.
[[nodiscard]] engine::json::Result<Roster> loadRoster(const std::filesystem::path& path);

// The roster of `path`, or the built-in one after logging the reason as one error line.
[[nodiscard]] Roster loadRosterOrDefaults(const std::filesystem::path& path = rosterPath());

// The entry's lives and special-fire strength; an index outside the roster gets the defaults
// (3 lives, 1 shot) so a bad selection still plays.
[[nodiscard]] int livesOf(const Roster& roster, int index);
[[nodiscard]] int gunShotsOf(const Roster& roster, int index);

// Special-fire strength by character index, as the run controller keeps it.
[[nodiscard]] std::vector<int> gunShotsByIndex(const Roster& roster);

// One entry of a gun-shots table: clamped to 1..5, and 1 for an index outside the table.
[[nodiscard]] int gunShotsAt(const std::vector<int>& shotsByIndex, int index);

// A roster index as two digits ("00" to "10"), as the Hooflings' objects and sprites are named.
[[nodiscard]] std::string twoDigits(int index);
// Hoofling `index`'s sprite in `pose` ("idle", "portrait"): "characters/hoofling_NN_<pose>".
[[nodiscard]] std::string hooflingSprite(int index, std::string_view pose);

}  // namespace zoomaloo::shop
