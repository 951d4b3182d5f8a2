#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo::scene {

// The leaderboard screen on the menu canvas (global and friends tabs, the player's own rows,
// the berries) with its row template and the menu button that opens it, and the social
// manager of the scene.
void buildLeaderboardScreen(engine::World& world, engine::GameObject& menuCanvas);

// The in-run notice that the friend ranked just above is close, on the run canvas.
void buildFriendsNotice(engine::World& world, engine::GameObject& runCanvas);

}  // namespace zoomaloo::scene
