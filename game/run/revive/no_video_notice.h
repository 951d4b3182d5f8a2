#pragma once

namespace engine {
class World;
}

namespace zoomaloo {

// What the player reads when a rewarded video was asked for and none could be shown (no
// network, nothing to fill the slot, a failed load): a short toast that leaves by itself, not
// the berries offer, which would promise another video.
inline constexpr const char* kNoVideoText = "No video available right now";

// Shows kNoVideoText on the scene's toast (logged when the scene has none).
void showNoVideoNotice(engine::World& world);
// Takes that toast away at once (the screen it answered has closed); other toasts stay.
void hideNoVideoNotice(engine::World& world);

}  // namespace zoomaloo
