#pragma once

// One truth for "unlocked" and "selected": the character screen reads the number keys, the
// shop and the run read the player record's flags. Every unlock here writes both, and a read
// counts either (unlocking is one-way, so a flag written by an older path still counts).

namespace engine {
class Settings;
}

namespace zoomaloo {
class Constants;
}

namespace zoomaloo::shop {

// Whether roster entry `index` is unlocked: its number key is 1 or its record flag is set. An
// index outside the roster is locked.
[[nodiscard]] bool IsHooflingUnlocked(Constants& c, int index);
// Unlocks entry `index` in both places (number key 1, record flag set and saved).
void UnlockHoofling(Constants& c, int index);
// Brings the two places into agreement for every entry (either one set sets both).
void SyncHooflingUnlocks(Constants& c);

// "SelectedHooflingToPlay", the Hoofling the next run spawns. A stored value outside the
// roster (edited or damaged) falls back to 0, logged as one error line and written back.
[[nodiscard]] int SelectedHooflingToPlay(engine::Settings& store);
// Makes an unlocked entry the one that plays: "SelectedHooflingToPlay" and the record's
// `SelectedPlayerIndex`. A locked or unknown entry is refused (false, nothing written).
bool SelectHooflingToPlay(Constants& c, int index);

}  // namespace zoomaloo::shop
