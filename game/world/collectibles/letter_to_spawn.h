#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class WorldText;
}

namespace zoomaloo {

class WordHuntDetails;

// The word-hunt letter pickup (tagged "Letter"). Shown with an empty text, it takes the first
// letter of today's word not yet collected; a letter recycled uncollected keeps its text and
// shows the same letter next time. The player's side collects it and empties the text. Once
// the placed letter is out of the world (collected or recycled) another may be placed.
class LetterToSpawn : public engine::Behaviour<LetterToSpawn> {
  public:
    WordHuntDetails* wordHuntDetails = nullptr;  // the world's record when not set
    engine::WorldText* letterToSpwan = nullptr;  // the letter drawn over the tile

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    [[nodiscard]] WordHuntDetails& details();

  private:
    engine::TweenHandle bob_;
    engine::TweenHandle blink_;
};

}  // namespace zoomaloo
