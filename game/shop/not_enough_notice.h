#pragma once

// The run controller's not-enough notices as the shop screens raise them.

namespace engine {
class World;
}

namespace zoomaloo::shop {

// The not-enough-berries notice (its offer reads "Watch Ad to get 500 berries", with the
// noberries sound).
void ShowNotEnoughBerries(engine::World& world);
// The not-enough-stickers notice, with the same sound.
void ShowNotEnoughStickers(engine::World& world);

}  // namespace zoomaloo::shop
