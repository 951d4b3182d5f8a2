/*
 * Loads the character roster from JSON, refuses one whose two lists disagree, and answers
 * questions about single entries by index. A file passes through readDataAsset and then
 * firstProblem; loadRosterOrDefaults swaps any failure for the built-in roster after logging it.
 * The lookup functions do not rely on that check: they bound both the index and the value
 * themselves, so they also work on a roster or shots table that never went through loadRoster.
 */
#include "game/shop/roster.h"

#include <algorithm>
#include <string_view>

#include <spdlog/spdlog.h>

#include "engine/json/record.h"
#include "game/assets.h"
#include "game/data_asset.h"

namespace zoomaloo::shop {

namespace {

using engine::json::Error;

std::string entry(std::string_view list, int i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Builds texts such as "arModels[2].GamePlayLives 6 is outside 1..5"; both bounds count as allowed
// values.
std::string outside(std::string_view where, std::string_view field, int value, int lo, int hi) {
    return std::string(where) + "." + std::string(field) + " " + std::to_string(value) +
           " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
}

// The first reason the roster cannot be played as written, or empty. The two views of an entry
// must agree, since the character screen shows one and the shop and the run use the other.
std::string firstProblem(const Roster& roster) {
    const auto& models = roster.HooflingModelDetails.arModels;
    const auto& details = roster.characterDetails;
    // Both sizes are settled before the loop, because it indexes the two lists with the same i up
    // to kRosterSize and would otherwise read past the shorter one.
    if (models.size() != static_cast<std::size_t>(kRosterSize))
        return "HooflingsUnlock.arModels has " + std::to_string(models.size()) + " entries, not " +
               std::to_string(kRosterSize);
    if (details.size() != static_cast<std::size_t>(kRosterSize))
        return "CharacterDetails has " + std::to_string(details.size()) + " entries, not " +
               std::to_string(kRosterSize);
    for (int i = 0; i < kRosterSize; ++i) {
        const HooflingsModels& m = models[static_cast<std::size_t>(i)];
        const CharacterDetails& d = details[static_cast<std::size_t>(i)];
        const std::string at = entry("arModels", i);
        const std::string dt = entry("CharacterDetails", i);
        // The stored number keys and unlock flags are both addressed by the index.
        if (m.HooflingNumber != i)
            return at + ".HooflingNumber is " + std::to_string(m.HooflingNumber) + ", not " +
                   std::to_string(i);
        if (m.hooflingName.empty()) return at + ".hooflingName is empty";
        if (d.Name != m.hooflingName)
            return dt + ".Name \"" + d.Name + "\" differs from " + at + ".hooflingName \"" +
                   m.hooflingName + "\"";
        if (m.GamePlayLives < 1 || m.GamePlayLives > kMaxLives)
            return outside(at, "GamePlayLives", m.GamePlayLives, 1, kMaxLives);
        // Only the model's lives are range-checked above; requiring equality here extends the 1..5
        // limit to the details entry, which is the one livesOf reads.
        if (d.lives != m.GamePlayLives)
            return dt + ".lives " + std::to_string(d.lives) + " differs from " + at +
                   ".GamePlayLives " + std::to_string(m.GamePlayLives);
        if (m.HooflingGunShots < 1 || m.HooflingGunShots > kMaxGunShots)
            return outside(at, "HooflingGunShots", m.HooflingGunShots, 1, kMaxGunShots);
        const std::pair<const char*, int> amounts[] = {
            {"StickersToUnlock", m.StickersToUnlock},
            {"LevelNumberToUnlock", m.LevelNumberToUnlock},
            {"BerriesForARmodeView", m.BerriesForARmodeView},
            {"StickersForARmodeView", m.StickersForARmodeView},
            {"reqBerries", d.reqBerries}};
        for (const auto& [name, value] : amounts)
            if (value < 0) return at + "." + name + " is negative";
        // hasNoEarningRule looks at HooflingNumber for 9 and 10, which is reliable here because
        // the number was already matched to i. These entries need exactly -1, as the shop takes a
        // negative unlockLevel to mean unlocked. The rules below are for locked entries only.
        if (m.hasNoEarningRule()) {
            if (d.unlockLevel != -1)
                return dt + ".unlockLevel is " + std::to_string(d.unlockLevel) +
                       ", but the entry has no earning rule (-1)";
            continue;
        }
        // The first launch writes the keys "0", "1" and "2": those entries must be free.
        if (i < 3) return at + " is a starter but has an unlock rule";
        // Sticker entries need a level as well, because the shop compares unlockLevel with the
        // player's mission number before it offers any locked entry for berries.
        if (d.unlockLevel < 1) return dt + ".unlockLevel must be 1 or more for a locked entry";
        // Applies to level entries only: the built-in Luna has 4 in both places, while a sticker
        // entry's LevelNumberToUnlock may differ without an error.
        if (m.isUnlocksAtLevel && m.LevelNumberToUnlock != d.unlockLevel)
            return at + ".LevelNumberToUnlock " + std::to_string(m.LevelNumberToUnlock) +
                   " differs from " + dt + ".unlockLevel " + std::to_string(d.unlockLevel);
        if (m.isUnlocksAtStickers && m.StickersToUnlock < 1)
            return at + " unlocks at stickers but StickersToUnlock is 0";
    }
    return {};
}

}  // namespace

std::filesystem::path rosterPath() {
    return assetsDir() / "data" / "roster.json";
}

engine::json::Result<Roster> loadRoster(const std::filesystem::path& path) {
    auto read = readDataAsset<Roster>(path);
    if (!read) return read;
    if (std::string problem = firstProblem(*read); !problem.empty())
        return Error{path.string() + ": " + problem};
    return read;
}

// Does not fail: the caller owns the returned roster, either moved out of the load result or
// freshly built by defaultRoster.
Roster loadRosterOrDefaults(const std::filesystem::path& path) {
    auto loaded = loadRoster(path);
    if (loaded) return std::move(loaded).value();
    spdlog::error("roster: {}; playing with the built-in roster", loaded.error().message);
    return defaultRoster();
}

int livesOf(const Roster& roster, int index) {
    const auto& details = roster.characterDetails;
    if (index < 0 || index >= static_cast<int>(details.size())) return 3;
    // A roster that skipped the load check still gives a playable number: stored lives of 0 become
    // 1, and 7 become 5.
    return std::clamp(details[static_cast<std::size_t>(index)].lives, 1, kMaxLives);
}

int gunShotsOf(const Roster& roster, int index) {
    const auto& models = roster.HooflingModelDetails.arModels;
    if (index < 0 || index >= static_cast<int>(models.size())) return 1;
    return std::clamp(models[static_cast<std::size_t>(index)].HooflingGunShots, 1, kMaxGunShots);
}

// Position i holds the strength of character i, already clamped. The built-in roster gives 1, 2,
// 3, 3, 2, 4, 3, 4, 5, 4, 5.
std::vector<int> gunShotsByIndex(const Roster& roster) {
    std::vector<int> out;
    const int n = static_cast<int>(roster.HooflingModelDetails.arModels.size());
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(gunShotsOf(roster, i));
    return out;
}

// Clamps again because the table is a plain vector that need not come from gunShotsByIndex; an
// empty one gives 1 for every index.
int gunShotsAt(const std::vector<int>& shotsByIndex, int index) {
    if (index < 0 || index >= static_cast<int>(shotsByIndex.size())) return 1;
    return std::clamp(shotsByIndex[static_cast<std::size_t>(index)], 1, kMaxGunShots);
}

// Pads only 0 to 9: 7 gives "07" and 10 gives "10". A negative index keeps its sign and gets no
// zero.
std::string twoDigits(int index) {
    return (index >= 0 && index < 10 ? "0" : "") + std::to_string(index);
}

// Index 3 with pose "portrait" gives "characters/hoofling_03_portrait". Neither the index nor the
// pose is checked against existing sprites.
std::string hooflingSprite(int index, std::string_view pose) {
    std::string out = "characters/hoofling_" + twoDigits(index) + "_";
    out += pose;
    return out;
}

}  // namespace zoomaloo::shop
