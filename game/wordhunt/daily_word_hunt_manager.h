#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

class WordHuntDetails;

// Sets up the day's word each time it is activated: today's hunt goes on, a new day picks the
// word at "CurrentWord". Today comes from the device clock.
class DailyWordHuntManager : public engine::Behaviour<DailyWordHuntManager> {
  public:
    WordHuntDetails* wordHuntDetails = nullptr;  // the world's record when not set

    void onEnable() override;
    void inspect(engine::Inspector& inspector) override;

    void PickWord();
    [[nodiscard]] WordHuntDetails& details();
};

}  // namespace zoomaloo
