#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/run/revive/fall_hearts.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {
enum class AdResult;
}

namespace zoomaloo {

// The revive screen of a lost run: the price that doubles with every revive, the 5-s timer, the
// pay / advert / skip buttons, the 3-2-1 countdown and the respawn with a short shield. It sits
// beside the run controller and belongs to its scene: revive counters and prices are per run.
// Only the count of revive screens (deathCount) lasts for the whole app.
class Revive : public engine::Behaviour<Revive> {
  public:
    static inline engine::WorldInstance<Revive> instance;
    // Revive screens shown since the app started; every fifth shows an interstitial.
    struct DeathCountTag {};
    static inline engine::WorldValue<int, DeathCountTag> deathCount;

    static constexpr int kMaxRevives = 5;
    static constexpr float kTimerSeconds = 5;

    int noOfRevives = 0;
    int reqBerries = 100;
    int characterDieCount = 0;
    bool isReviveCancelled = false;
    float prevSpeed = 0;
    int countdown = 3;
    float reviveProgress = 0;  // the timer's t, 0..1
    engine::GameObject* restartMenuCanvas = nullptr;
    engine::GameObject* reviveBerriesButton = nullptr;
    engine::GameObject* revivewatchAdButton = nullptr;
    engine::GameObject* reviveSkipButton = nullptr;
    engine::Image* reviveTimer = nullptr;
    engine::Text* BerriesContinueText = nullptr;
    engine::Text* ReviveScreenTotalBerries = nullptr;
    engine::Text* berriesGOText = nullptr;
    engine::Text* fansGOText = nullptr;
    engine::Text* missionLevelTxt = nullptr;
    // The 3-2-1 before the respawn (the lesson text when the scene has none).
    engine::Text* countdownText = nullptr;
    std::vector<engine::Image*> stars;
    std::string filledStar = "ui/star_full";
    std::string blankStar = "ui/star_empty";
    float shieldSeconds = 3;

    void onCreate() override { instance.take(*this); }
    void onDestroy() override { instance.release(*this); }
    // The hearts on the screen after a fall (see FallHearts).
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // The last character is gone: status LifeLost and the revive screen with its timer.
    void AllCharactersAreDead();
    void ShowReviveScreen();
    void cancelSkipRevive() { isReviveCancelled = true; }
    // The pay button: pays reqBerries (from the total, then from this run's berries) and
    // revives; not enough berries shows the notice and the screen stays.
    void ReviveCharacter();
    // The advert button: the timer holds while the advert plays; only a reward that comes
    // while this revive screen is still up revives (free, but the next price still rises).
    void WatchAdToRevive();
    void OnReviveAdResult(services::AdResult result);
    // The skip button, the timer's end and the sixth death: the run ends, once.
    void SkipRevive();
    void ReviveCountdown();
    void ReviveCharacterAfterCountdown();
    void startSpawningPlatforms();

    // Price of the revive after `used` revives: 100, 200, 400, 800, 1600, then unchanged.
    [[nodiscard]] static int priceAfter(int used, int current);
    [[nodiscard]] bool screenUp() const { return screenUp_; }
    [[nodiscard]] bool runEnded() const { return runEnded_; }

  private:
    void startTimer();
    void closeScreen();
    [[nodiscard]] bool noticeCoversScreen() const;

    FallHearts fallHearts_;

    bool screenUp_ = false;   // this death's revive screen is showing
    bool runEnded_ = false;   // the skip led to the end of the run
    bool adPending_ = false;  // the timer holds for an advert
    bool paidByAd_ = false;
    int deathSerial_ = 0;  // which death an advert was asked for
};

}  // namespace zoomaloo
