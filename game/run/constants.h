#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "game/run/player_data.h"

namespace engine {
class Settings;
}

namespace zoomaloo {

// Screen size and density, as the platform reports them (or a device profile fakes them).
struct ScreenMetrics {
    int widthPixels = 0;
    int heightPixels = 0;
    float dotsPerInch = 0;
};

// The settings singleton: the game's fixed distances and unlock levels, the power-up durations
// of this run, and the accessors of persisted values. Player-record setters store the whole
// record at once through the backend manager; loose keys go straight to the store.
class Constants {
  public:
    enum class environments : int { normal = 0, night = 1, snow = 2, halloween = 3, christmas = 4 };
    enum class portals : int { Night = 0, Snow = 1, Halloween = 2, Christmas = 3 };

    // The current world's settings, made on first use and gone with the world: nothing set in
    // one world (a test, a replayed run) is seen by the next.
    static Constants& Instance();

    // Wiring done once per world by the application (and by tests): the stored-settings store,
    // and where screen metrics come from. Unbound, the store is the world's store service.
    void Bind(engine::Settings* store, std::function<ScreenMetrics()> screen);
    [[nodiscard]] engine::Settings& store() const;

    // ---- Fixed values ----------------------------------------------------------------------
    int nightPortalUnlockLevel = 2;
    int snowPortalUnlockLevel = 5;
    int distanceMultiplier = 3;
    int checkpointDistance = 500;
    int portalDistance = 800;
    int christmasObjectDistance = 75;
    int powerupDistance = 150;
    int randomObstacleIndex = 0;
    int randomPowerupIndex = 0;
    int gapDistance = 200;
    bool IsReturnFromAR = false;
    int magnetTimer = 0;
    int flyTimer = 0;
    int shieldTimer = 0;
    std::vector<std::string> splitPortalSequence;
    std::vector<std::string> splitObstacleSequence;
    std::vector<std::string> splitPowerupSequence;
    std::string tmp;
    std::string sequenceText;  // an order being reshuffled, kept for its buffer
    float diagonalInches = 0;
    // The device model name the platform reports (set by the application; "" when unknown).
    std::string deviceModel;

    // ---- Player record ---------------------------------------------------------------------
    [[nodiscard]] bool IsTutorialDone() const;
    void SetIsTutorialDone(bool value);
    [[nodiscard]] bool IsUiTutorialDone() const;
    [[nodiscard]] bool IsLeftHanded() const;
    void SetIsLeftHanded(bool value);
    [[nodiscard]] int TotalBerries() const;
    void SetTotalBerries(int value);
    [[nodiscard]] int playerAge() const;
    void SetPlayerAge(int value);
    [[nodiscard]] float GetHighestFans() const;
    // Stores the value only when it beats the best; an equal value is not a new best.
    bool SaveHighestFans(float value);
    [[nodiscard]] bool IsCharacterUnlocked(int index) const;
    void SetCharacterUnlocked(int index);
    [[nodiscard]] int GetSelectedCharacterIndex() const;
    void SetTryCharacterIndex(int index);
    void SetCurrentCharacterIndex(int index);
    [[nodiscard]] bool isPortalUnlocked(portals portal) const;
    void SetPortalUnlocked(portals portal);

    // ---- Loose keys ------------------------------------------------------------------------
    // A stored value outside 0-4 (a damaged store) reads as normal, logged once.
    [[nodiscard]] environments currentEnvironment() const;
    void SetCurrentEnvironment(environments value);
    [[nodiscard]] std::string kPowerUps() const;
    void SetKPowerUps(const std::string& json);
    [[nodiscard]] std::string portalSequence() const;
    void SetPortalSequence(const std::string& value);
    [[nodiscard]] std::string obstacleSequence() const;
    void SetObstacleSequence(const std::string& value);
    [[nodiscard]] std::string powerupSequence() const;
    void SetPowerupSequence(const std::string& value);
    [[nodiscard]] int randomPortalIndex() const;
    void SetRandomPortalIndex(int value);
    [[nodiscard]] int GetFans() const;

    // ---- Sequence operations -----------------------------------------------------------------
    // The portal, obstacle and power-up orders, kept in the store across launches. A shuffle
    // swaps every position with one drawn from the whole range, stores the order and resets
    // the position. The next-index operations advance before they read, so position 0 of a
    // loaded order is first read after the wrap. They answer -1 for an element that is not a
    // number (a damaged stored order; logged once).
    // Menu start: splits each stored order into memory; an absent one is shuffled and stored.
    void LoadSequences(engine::Random& random = engine::globalRandom());
    void RandomizePortalSequence(engine::Random& random = engine::globalRandom());
    void RandomizeObstacleSequence(engine::Random& random = engine::globalRandom());
    void RandomizePowerupSequence(engine::Random& random = engine::globalRandom());
    // The environment (0-4) of the next portal: never the current one, only unlocked ones;
    // stores the position under "randomPortalIndex". -1 when no element is eligible.
    [[nodiscard]] int getNextPortalIndex(engine::Random& random = engine::globalRandom());
    [[nodiscard]] int getNextObstacleIndex(engine::Random& random = engine::globalRandom());
    [[nodiscard]] int getNextPowerupIndex(engine::Random& random = engine::globalRandom());

    // Whether the screen diagonal exceeds 6.5 inches; measured once per process.
    [[nodiscard]] bool isTablet();

    // The live player record (owned by the backend manager).
    [[nodiscard]] PlayerData& record() const;

    // Made by the world that owns it (Instance), or by a tool that holds its own.
    Constants() = default;

  private:
    void save() const;

    engine::Settings* store_ = nullptr;
    std::function<ScreenMetrics()> screen_;
    // Stands in for the record when no backend manager exists (single-screen tests, tools).
    mutable PlayerData orphanRecord_;
    mutable bool warnedOrphan_ = false;
    // Each stored order logs its first damaged element once.
    bool warnedPortal_ = false;
    bool warnedObstacle_ = false;
    bool warnedPowerup_ = false;
    // A stored environment outside 0-4 is read as normal and logged once.
    mutable bool warnedEnvironment_ = false;
};

}  // namespace zoomaloo
