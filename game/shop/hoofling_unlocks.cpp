/*
 * Keeps the unlock state in two stores, the settings and the player record, and guards the choice
 * of who plays. Reads accept either store and writes go to both, so running UnlockHoofling on
 * whatever reads as unlocked is enough for the sync. Selection relies on the same check, and
 * indexes outside the roster are turned away before a key is built from them.
 */
#include "game/shop/hoofling_unlocks.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/store/settings.h"
#include "game/run/constants.h"
#include "game/shop/roster.h"

namespace zoomaloo::shop {

namespace {

bool inRoster(int index) {
    return index >= 0 && index < kRosterSize;
}

// The number key of entry i is the decimal text of its HooflingNumber, which the roster
// check holds equal to the index.
std::string numberKey(int index) {
    return std::to_string(index);
}

}  // namespace

bool IsHooflingUnlocked(Constants& c, int index) {
    if (!inRoster(index)) return false;
    return c.store().getInt(numberKey(index), 0) == 1 || c.IsCharacterUnlocked(index);
}

void UnlockHoofling(Constants& c, int index) {
    if (!inRoster(index)) {
        spdlog::error("unlock of Hoofling {} refused: the roster has {} entries", index,
                      kRosterSize);
        return;
    }
    c.store().setInt(numberKey(index), 1);
    // The flag is written only when missing, so repeated syncs do not set it again.
    if (!c.IsCharacterUnlocked(index)) c.SetCharacterUnlocked(index);
}

void SyncHooflingUnlocks(Constants& c) {
    for (int i = 0; i < kRosterSize; ++i)
        if (IsHooflingUnlocked(c, i)) UnlockHoofling(c, i);
}

int SelectedHooflingToPlay(engine::Settings& store) {
    const int stored = store.getInt("SelectedHooflingToPlay", 0);
    if (inRoster(stored)) return stored;
    spdlog::error(
        "stored \"SelectedHooflingToPlay\" {} is outside the roster (0..{}); playing "
        "Hoofling 0",
        stored, kRosterSize - 1);
    // Writing 0 back makes the next read pass the range check, so the error is not logged each
    // time.
    store.setInt("SelectedHooflingToPlay", 0);
    return 0;
}

bool SelectHooflingToPlay(Constants& c, int index) {
    if (!IsHooflingUnlocked(c, index)) return false;
    c.store().setInt("SelectedHooflingToPlay", index);
    if (c.GetSelectedCharacterIndex() != index) c.SetCurrentCharacterIndex(index);
    return true;
}

}  // namespace zoomaloo::shop
