#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {
enum class AdResult;
}

namespace zoomaloo {

// The end of a run: the game-over state, the announcement of what the finished mission level
// unlocked, the statistics count-up with the new-best badge and the double-berries advert. The
// run's berries and best are banked exactly once (BankRun), whichever way the run is left:
// statistics, a gift check that skips them, a tap or a restart during the announcement.
class EndOfRun : public engine::Behaviour<EndOfRun> {
  public:
    static inline engine::WorldInstance<EndOfRun> instance;

    static constexpr float kCountSeconds = 2;

    engine::GameObject* gameOverScreen = nullptr;  // holds the statistics screen
    engine::GameObject* scoreScreen = nullptr;     // the statistics screen
    engine::GameObject* unlockScreen = nullptr;
    engine::Text* unlockMessage = nullptr;
    engine::GameObject* characterHolder = nullptr;
    engine::Image* CharacterImage = nullptr;
    engine::GameObject* NightPortal = nullptr;
    engine::GameObject* SnowPortal = nullptr;
    engine::GameObject* chakra = nullptr;
    engine::GameObject* unlockContinueButton = nullptr;  // the portal-unlock screen's continue
    engine::Text* distanceTravelledTxt = nullptr;
    engine::Text* TotalFansTxt = nullptr;
    engine::Text* totalBerriesTxt = nullptr;
    engine::GameObject* newBestBadge = nullptr;  // the fourth child of the fans text's holder
    engine::GameObject* doubleBerriesButton = nullptr;

    void onCreate() override { instance.take(*this); }
    void onDestroy() override { instance.release(*this); }
    void inspect(engine::Inspector& inspector) override;

    // The framework's game-over screen and status; banks the run. Once per run.
    void GameOverUI();
    // The unlock announcement when the level's three missions are done, else the statistics.
    void IsAnythingunlocked(engine::GameObject* statScreen);
    void ShowUnlockAnimation(engine::GameObject* nxtScreen);
    void CloseUnlockScreen(engine::GameObject* nxtScreen);
    // The count-up of distance, fans and berries (2 s) and the new-best badge. Once per run.
    void IncreaseStatsValues();
    void playScoreUpSound();
    // Adds the run's berries to the total, stores the best (and sends it), saves the mission
    // counters. Every later call does nothing.
    void BankRun();
    // The double-berries button: a rewarded advert whose reward adds the run's berries once more.
    void DoubleBerries();
    void OnDoubleBerriesAdResult(services::AdResult result);

    [[nodiscard]] bool banked() const { return banked_; }
    [[nodiscard]] bool gameOverShown() const { return gameOverShown_; }
    // Whether the end screens are busy (announcement or count-up): a tap must not leave yet.
    [[nodiscard]] bool busy() const { return announcing_ || counting_; }

  private:
    bool gameOverShown_ = false;
    bool unlockChecked_ = false;
    bool statsStarted_ = false;
    bool banked_ = false;
    bool doubled_ = false;
    bool announcing_ = false;
    bool counting_ = false;
    int bankedBerries_ = 0;
};

}  // namespace zoomaloo
