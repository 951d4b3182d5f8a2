#pragma once

namespace framework {

// The game's status, held by the game manager. The values are stored and compared by number.
enum class GameStatus : int {
    None = 0,
    MainMenu = 1,
    BeforeGameStart = 2,
    GameInProgress = 3,
    Paused = 4,
    GameOver = 5,
    LifeLost = 6,
    GoalReached = 7,
};

[[nodiscard]] const char* gameStatusName(GameStatus status);

}  // namespace framework
