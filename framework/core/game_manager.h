#pragma once

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "framework/core/game_status.h"

namespace framework {

// Holds the game status, its own point counter and life counter, and the pause. One per scene,
// reachable through instance() while it lives. Only stores the status: what a status means is
// decided by the code that reads it.
class GameManager : public engine::Behaviour<GameManager> {
  public:
    [[nodiscard]] static GameManager* instance() { return instance_; }

    int TotalLives = 3;
    int CurrentLives = 3;
    float Points = 0;
    float PointsPerSecond = 20;

    void onCreate() override;
    void onDestroy() override;
    void inspect(engine::Inspector& inspector) override;

    [[nodiscard]] GameStatus status() const { return status_; }
    void setStatus(GameStatus status);
    void setPointsPerSecond(float pointsPerSecond) { PointsPerSecond = pointsPerSecond; }
    // Adds PointsPerSecond / 100 every 0.01 s of game time while the status is GameInProgress.
    void autoIncrementScore(bool on);
    void addPoints(float points) { Points += points; }
    void setPoints(float points) { Points = points; }
    void loseLife();
    void gainLife();

    // The framework's own pause: time stops and the status becomes Paused; unPause restores
    // both. Unpausing when not paused only makes sure time runs.
    void pause();
    void unPause();
    [[nodiscard]] bool paused() const { return paused_; }

  private:
    static inline engine::WorldInstance<GameManager> instance_;
    GameStatus status_ = GameStatus::None;
    GameStatus beforePause_ = GameStatus::None;
    bool paused_ = false;
    bool counting_ = false;
};

}  // namespace framework
