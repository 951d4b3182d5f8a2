#pragma once

namespace engine {
class World;
}

namespace zoomaloo {

// Registers the game's scenes ("SplashScene", "GameLoading", "Game", "StartScreen",
// "LoadingScreen", and the creature showcase "CreatureShowcase") with the world's scene manager.
// The application then loads "SplashScene".
void registerGameScenes(engine::World& world);

// The scene the game starts in.
inline constexpr const char* kFirstScene = "SplashScene";

}  // namespace zoomaloo
