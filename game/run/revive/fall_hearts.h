#pragma once

namespace zoomaloo {

class LevelManager;

// The hearts after a fall into a gap. A fall ends the character whatever its hearts, and a
// revive gives the old hearts back (the run controller keeps them); the hearts on the screen
// say so: the filled ones drain with the hit's blink once the character is gone, and the
// respawn shows them filled again.
class FallHearts {
  public:
    // Every frame: drains the filled hearts once, when the last character has fallen.
    void update(LevelManager& run);

  private:
    bool drained_ = false;
};

}  // namespace zoomaloo
