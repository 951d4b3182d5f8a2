#pragma once

namespace zoomaloo {

// Kinds of obstacle. Only ScareBox (a sound when it opens), Insect (bobs) and Boss (fires every
// 2 s) behave differently; the rest differ by art and settings.
enum class ObstacleTypes : int {
    Stones = 0,
    CandyEye = 1,
    Casper = 2,
    ScareBox = 3,
    Spider = 4,
    Insect = 5,
    Boxes = 6,
    Cactus = 7,
    Pillar = 8,
    Bonfire = 9,
    Gem = 10,
    Hand = 11,
    SpikeBall = 12,
    Stone = 13,
    Worm = 14,
    RIP = 15,
    Boss = 16,
};

}  // namespace zoomaloo
