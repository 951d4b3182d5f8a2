/*
 * Loads the player record from the settings store at start, writes it back on request and shows
 * the manager's state to the inspector. The record is loaded before the login is sent, because a
 * first login queues the best fan count taken from playerData. Loading tries the old
 * one-key-per-value save, then the current JSON record, then a fresh one; only a readable JSON
 * record skips the save at the end. A duplicate manager destroys itself on creation and takes no
 * part in loading or login.
 */
#include "game/online/backend_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/json/record.h"
#include "engine/store/settings.h"
#include "game/run/constants.h"

namespace zoomaloo {

namespace {
// Where an unreadable "PlayerData" text is kept before a fresh record replaces it.
constexpr const char* kUnreadableRecordKey = "PlayerData.unreadable";
}  // namespace

engine::Settings& BackendManager::store() const {
    return Constants::Instance().store();
}

void BackendManager::onCreate() {
    if (!instance.claim(*this)) {
        // start() tests this flag, so a copy on its way out neither loads the record nor logs in.
        destroyingDuplicate_ = true;
        world().destroy(&gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
}

void BackendManager::start() {
    if (destroyingDuplicate_) return;
    CheckMigration();
    LoginToBackend();
}

void BackendManager::onDestroy() {
    instance.release(*this);
}

// The ops call the live methods: using one writes the store or sends requests just as the game
// would.
void BackendManager::inspect(engine::Inspector& in) {
    in.field("backendId", backendId);
    in.field("TitleID", TitleID);
    in.field("IsLoggedIn", IsLoggedIn);
    in.record("playerData", playerData);
    in.record("gameData", gameData);
    in.op("SavePlayerData", [this] { SavePlayerData(); });
    in.field("myleaderboardPosition", myleaderboardPosition);
    in.field("LogOutOptionsValue", LogOutOptionsValue);
    in.field("lastNameAccepted", lastNameAccepted);
    in.field("lastNameProblem", lastNameProblem);
    in.op("LoginToBackend", [this] { LoginToBackend(); });
    in.op("SendOutbox", [this] { SendOutbox(); });
    in.op("SaveFanCountOnBackend", [this](int fans) { SaveFanCountOnBackend(fans); });
    in.op("UpdateDisplayName", [this](std::string name) { UpdateDisplayName(name); });
    in.op("UnlinkAllAccounts", [this] { UnlinkAllAccounts(); });
    in.op("GetFriendsScore", [this] { GetFriendsScore(); });
    in.op("GetSocialLeaderBoard", [this] { GetSocialLeaderBoard(); });
}

// Normalising comes first, so the record in memory and the text written are the same. A failed
// flush is only logged; the store still holds the new text in memory.
void BackendManager::SavePlayerData() {
    playerData.normalise();
    engine::Settings& s = store();
    s.setString("PlayerData", engine::json::write(playerData));
    if (!s.flush()) spdlog::error("player record stored in memory but not yet on disk");
}

void BackendManager::CheckMigration() {
    engine::Settings& s = store();
    std::string message;
    // "Berries" marks the old layout. It is deleted once read, so the next start goes on to the
    // "PlayerData" branch.
    if (s.hasKey("Berries")) {
        // A save of the previous version: one key per value. Each old key goes once read.
        auto takeInt = [&](const char* key) {
            // A missing key reads as 0, and the flags below compare with exactly 1, so a missing
            // flag becomes false.
            const int v = s.getInt(key, 0);
            s.deleteKey(key);
            return v;
        };
        playerData.Berries = takeInt("Berries");
        // Read apart from the others because it is a float, and takeInt reads whole numbers.
        playerData.HighestFans = s.getFloat("HighestFans", 0);
        s.deleteKey("HighestFans");
        playerData.IsLeftHanded = takeInt("IsLeftHanded") == 1;
        playerData.IsTutorialDone = takeInt("Tutorial") == 1;
        playerData.playerAge = takeInt("playerAge");
        playerData.SelectedPlayerIndex = takeInt("SelectedPlayerIndex");
        playerData.isNightPortalUnloked = takeInt("Unlocked_NightPortal") == 1;
        playerData.isSnowPortalUnloked = takeInt("Unlocked_SnowPortal") == 1;
        playerData.isHalloweenPortalUnloked = takeInt("Unlocked_HalloweenPortal") == 1;
        // No field of the record takes this value; the key is only removed with the rest of the
        // old save.
        s.deleteKey("Unlocked_ChristmasPortal");

        // The upgrade record stays; only its first three levels move into the player record.
        const std::string powerUps = s.getString("PowerUp");
        if (!powerUps.empty()) {
            auto parsed = engine::json::parse(powerUps);
            if (parsed && parsed->is_object() && (*parsed)["powerUps"].is_array()) {
                const auto& list = (*parsed)["powerUps"];
                for (std::size_t i = 0; i < list.size() && i < PlayerData::kUpgradablePowerUps;
                     ++i) {
                    const auto& level =
                        list[i].is_object() ? list[i]["level"] : engine::json::Json();
                    // Anything but a whole number leaves its slot alone: levels 3, "x", 1 set the
                    // first and third and keep the second. A list shorter than the limit leaves
                    // the remaining slots as they were.
                    if (level.is_number_integer()) playerData.PowerupLevels[i] = level.get<int>();
                }
            } else {
                spdlog::error(
                    "old save: \"PowerUp\" is not an upgrade record; power-up levels stay 0");
            }
        }
        message = "Found save of previous version \n";
    } else if (const std::string stored = s.getString("PlayerData"); !stored.empty()) {
        spdlog::error("Found Previous save of this version \n{}", stored);
        engine::json::Warnings warnings;
        // Read into a separate record, so that a text failing halfway cannot leave playerData
        // partly overwritten.
        PlayerData fresh;
        auto status = engine::json::readInto(std::string_view(stored), fresh, warnings);
        if (status) {
            for (const auto& w : warnings)
                spdlog::warn("player record: {}", w);
            fresh.normalise();
            playerData = std::move(fresh);
            // Nothing is written back on this path; what normalise changed reaches the store with
            // the next SavePlayerData.
            return;
        }
        // Unreadable: keep the text beside the store, then start from a fresh record rather
        // than crash or silently drop the player's progress.
        spdlog::error("player record under \"PlayerData\" is unreadable ({}); kept under \"{}\"",
                      status.error().message, kUnreadableRecordKey);
        // Stored and flushed before the save below replaces "PlayerData", or the old text would be
        // lost. There is one such key, so a later unreadable record replaces the text kept here.
        s.setString(kUnreadableRecordKey, stored);
        s.flush();
        playerData = PlayerData{};
        Constants::Instance().SetCharacterUnlocked(0);
        message = "Fresh save of this version \n";
    } else {
        Constants::Instance().SetCharacterUnlocked(0);
        message = "Fresh save of this version \n";
    }
    // Reached by the migrated and both fresh cases, so from here on the store holds a record in
    // the current form.
    SavePlayerData();
    spdlog::error("{}{}", message, s.getString("PlayerData"));
}

}  // namespace zoomaloo
