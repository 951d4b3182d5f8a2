#pragma once

namespace engine {
class GameObject;
}

namespace zoomaloo {
class LevelManager;
}

namespace zoomaloo::scene {

// The in-run tutorial's pieces: its component on the run controller, the hand (tap and
// tap-and-hold), the menu hand, the hand-layout chooser, the skip button, the lesson-complete
// banner, and the hand-placed world pieces its lessons switch on.
void buildTutorialInterface(engine::GameObject& runCanvas, engine::GameObject& menuCanvas,
                            LevelManager& level);

}  // namespace zoomaloo::scene
