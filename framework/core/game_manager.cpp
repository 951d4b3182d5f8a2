/*
 * Keeps the run's status, points and lives, and stops or restarts game time. Points grow from a
 * repeating timer that checks the status at each tick, so a status other than GameInProgress halts
 * scoring while the timer stays registered. pause() saves the current status and unPause() writes
 * it back, so the two work as a pair.
 */
#include "framework/core/game_manager.h"

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "framework/core/game_events.h"

namespace framework {

const char* gameStatusName(GameStatus status) {
    switch (status) {
        case GameStatus::None:
            return "None";
        case GameStatus::MainMenu:
            return "MainMenu";
        case GameStatus::BeforeGameStart:
            return "BeforeGameStart";
        case GameStatus::GameInProgress:
            return "GameInProgress";
        case GameStatus::Paused:
            return "Paused";
        case GameStatus::GameOver:
            return "GameOver";
        case GameStatus::LifeLost:
            return "LifeLost";
        case GameStatus::GoalReached:
            return "GoalReached";
    }
    // Reached only by a number outside the enum, such as one cast from an int.
    return "Unknown";
}

void GameManager::onCreate() {
    instance_.take(*this);
}

void GameManager::onDestroy() {
    instance_.release(*this);
}

void GameManager::inspect(engine::Inspector& in) {
    // A local copy, so an edit to this field does not reach status_.
    int s = static_cast<int>(status_);
    in.field("Status", s);
    in.field("Points", Points);
    in.field("PointsPerSecond", PointsPerSecond);
    in.field("CurrentLives", CurrentLives);
    in.field("TotalLives", TotalLives);
    in.op("Pause", [this] { pause(); });
    in.op("UnPause", [this] { unPause(); });
    in.op("setPointsPerSecond", [this](float a0) { setPointsPerSecond(a0); });
    in.op("autoIncrementScore", [this](bool a0) { autoIncrementScore(a0); });
    in.op("addPoints", [this](float a0) { addPoints(a0); });
    in.op("setPoints", [this](float a0) { setPoints(a0); });
    in.op("loseLife", [this] { loseLife(); });
    in.op("gainLife", [this] { gainLife(); });
    in.op("pause", [this] { pause(); });
    in.op("unPause", [this] { unPause(); });
}

void GameManager::setStatus(GameStatus status) {
    status_ = status;
}

void GameManager::autoIncrementScore(bool on) {
    // Repeating the current setting must not register a second timer.
    if (on == counting_) return;
    counting_ = on;
    if (!on) {
        cancelInvoke("AutoIncrementScore");
        return;
    }
    invokeRepeating("AutoIncrementScore", 0.01f, 0.01f, [this] {
        // At 20 points per second each tick adds 0.2, so 100 ticks add 20.
        if (status_ == GameStatus::GameInProgress) Points += PointsPerSecond / 100.0f;
    });
}

void GameManager::loseLife() {
    --CurrentLives;
}
void GameManager::gainLife() {
    ++CurrentLives;
}

void GameManager::pause() {
    // A second pause would save Paused as the status to return to, and unPause() could not leave
    // it.
    if (paused_) return;
    paused_ = true;
    beforePause_ = status_;
    status_ = GameStatus::Paused;
    world().time().setTimeScale(0);
    // Raised last, so listeners already find the Paused status and a time scale of 0.
    GameEvents::trigger(world(), "Pause");
}

void GameManager::unPause() {
    world().time().setTimeScale(1);
    if (!paused_) return;
    paused_ = false;
    status_ = beforePause_;
}

}  // namespace framework
