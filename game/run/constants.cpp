#include "game/run/constants.h"

#include <spdlog/spdlog.h>

#include <cassert>
#include <cmath>

#include "engine/store/settings.h"
#include "game/online/backend_manager.h"

namespace zoomaloo {

namespace {
// Used only when no backend manager exists (tools, tests of single screens): keeps callers from
// dereferencing nothing while making the missing wiring visible in the log.
PlayerData& orphanRecord() {
    static PlayerData record;
    return record;
}
}  // namespace

Constants& Constants::Instance() {
    static Constants instance;
    return instance;
}

void Constants::Bind(engine::Settings* store, std::function<ScreenMetrics()> screen) {
    store_ = store;
    screen_ = std::move(screen);
}

engine::Settings& Constants::store() const {
    assert(store_ && "Constants::Bind must run before the store is used");
    return *store_;
}

PlayerData& Constants::record() const {
    if (BackendManager::instance) return BackendManager::instance->playerData;
    static bool warned = false;
    if (!warned) {
        spdlog::error("player record used before the backend manager exists");
        warned = true;
    }
    return orphanRecord();
}

void Constants::save() const {
    if (BackendManager::instance) BackendManager::instance->SavePlayerData();
}

bool Constants::IsTutorialDone() const {
    return record().IsTutorialDone;
}
void Constants::SetIsTutorialDone(bool value) {
    record().IsTutorialDone = value;
    save();
}
bool Constants::IsUiTutorialDone() const {
    return record().IsUITutorialDone;
}
bool Constants::IsLeftHanded() const {
    return record().IsLeftHanded;
}
void Constants::SetIsLeftHanded(bool value) {
    record().IsLeftHanded = value;
    save();
}
int Constants::TotalBerries() const {
    return record().Berries;
}
void Constants::SetTotalBerries(int value) {
    record().Berries = value;
    save();
}
int Constants::playerAge() const {
    return record().playerAge;
}
void Constants::SetPlayerAge(int value) {
    record().playerAge = value;
    save();
}
float Constants::GetHighestFans() const {
    return record().HighestFans;
}

bool Constants::SaveHighestFans(float value) {
    if (!(value > record().HighestFans)) return false;
    record().HighestFans = value;
    save();
    return true;
}

bool Constants::IsCharacterUnlocked(int index) const {
    PlayerData& r = record();
    r.normalise();
    assert(index >= 0 && index < static_cast<int>(r.HooflingLockStatus.size()) &&
           "character index outside the roster");
    if (index < 0 || index >= static_cast<int>(r.HooflingLockStatus.size())) return false;
    return r.HooflingLockStatus[static_cast<std::size_t>(index)];
}

void Constants::SetCharacterUnlocked(int index) {
    PlayerData& r = record();
    r.normalise();
    assert(index >= 0 && index < static_cast<int>(r.HooflingLockStatus.size()) &&
           "character index outside the roster");
    if (index < 0 || index >= static_cast<int>(r.HooflingLockStatus.size())) return;
    r.HooflingLockStatus[static_cast<std::size_t>(index)] = true;
    save();
}

int Constants::GetSelectedCharacterIndex() const {
    return record().SelectedPlayerIndex;
}
void Constants::SetTryCharacterIndex(int index) {
    store().setInt("SelectedPlayerTry", index);
}
void Constants::SetCurrentCharacterIndex(int index) {
    record().SelectedPlayerIndex = index;
    save();
}

bool Constants::isPortalUnlocked(portals portal) const {
    const PlayerData& r = record();
    switch (portal) {
        case portals::Night:
            return r.isNightPortalUnloked;
        case portals::Snow:
            return r.isSnowPortalUnloked;
        case portals::Halloween:
            return r.isHalloweenPortalUnloked;
        case portals::Christmas:
            return r.isChristmasPortalUnloked;
    }
    return false;
}

void Constants::SetPortalUnlocked(portals portal) {
    PlayerData& r = record();
    switch (portal) {
        case portals::Night:
            r.isNightPortalUnloked = true;
            break;
        case portals::Snow:
            r.isSnowPortalUnloked = true;
            break;
        case portals::Halloween:
            r.isHalloweenPortalUnloked = true;
            break;
        case portals::Christmas:
            r.isChristmasPortalUnloked = true;
            break;
    }
    save();  // also for values outside the four portals, as callers expect
}

Constants::environments Constants::currentEnvironment() const {
    return static_cast<environments>(store().getInt("currentEnvironment", 0));
}
void Constants::SetCurrentEnvironment(environments value) {
    store().setInt("currentEnvironment", static_cast<int>(value));
}
std::string Constants::kPowerUps() const {
    return store().getString("PowerUp");
}
void Constants::SetKPowerUps(const std::string& json) {
    store().setString("PowerUp", json);
}
std::string Constants::portalSequence() const {
    return store().getString("PortalSequence", "0,1,2,3,4");
}
void Constants::SetPortalSequence(const std::string& v) {
    store().setString("PortalSequence", v);
}
std::string Constants::obstacleSequence() const {
    return store().getString("ObstacleSequence", "0,1,2,3,4,5,6,7,8");
}
void Constants::SetObstacleSequence(const std::string& v) {
    store().setString("ObstacleSequence", v);
}
std::string Constants::powerupSequence() const {
    return store().getString("PowerupSequence", "0,1,2");
}
void Constants::SetPowerupSequence(const std::string& v) {
    store().setString("PowerupSequence", v);
}
int Constants::randomPortalIndex() const {
    return store().getInt("randomPortalIndex", 0);
}
void Constants::SetRandomPortalIndex(int v) {
    store().setInt("randomPortalIndex", v);
}
int Constants::GetFans() const {
    return store().getInt("Fans", 0);
}

bool Constants::isTablet() {
    if (diagonalInches != 0) return diagonalInches > 6.5f;
    const ScreenMetrics m = screen_ ? screen_() : ScreenMetrics{};
    if (m.dotsPerInch <= 0) return false;  // unknown density: treat as a phone, measure again later
    const float w = static_cast<float>(m.widthPixels) / m.dotsPerInch;
    const float h = static_cast<float>(m.heightPixels) / m.dotsPerInch;
    diagonalInches = std::sqrt(w * w + h * h);
    spdlog::info("Getting device inches: {}", diagonalInches);
    return diagonalInches > 6.5f;
}

}  // namespace zoomaloo
