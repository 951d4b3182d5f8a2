#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace zoomaloo {

class WordHuntDetails;

// The menu's word-hunt panel: today's word with the collected letters highlighted and the time
// left until the next word (local midnight on the device clock).
class WordHuntUIManager : public engine::Behaviour<WordHuntUIManager> {
  public:
    WordHuntDetails* wordHuntDetails = nullptr;
    engine::Text* wordToSolve = nullptr;
    engine::Text* timerText = nullptr;
    float countDownTimer = 86400;

    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The countdown: each frame it is worked out afresh from the clock (so a second opening,
    // or a clock set back, never counts below zero); at midnight the next day's word is set up.
    void DailyWordHuntCounter();
    void SetTimeFormat();
    void highlightalphabet();

    [[nodiscard]] WordHuntDetails& details();

  private:
    void tick();
    std::int64_t day_ = 0;
};

}  // namespace zoomaloo
