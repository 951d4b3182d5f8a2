#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class World;
}  // namespace engine

namespace zoomaloo {
class Jumper;
}

namespace zoomaloo::bot {

// An axis-aligned box in world units.
struct Box {
    float x0, y0, x1, y1;
};

// Something that costs a heart on contact. Boxes move with the world (vx 0 in the world's frame)
// unless they fly by themselves: projectiles and the boss bee move across the screen.
struct Hazard {
    Box box;             // where it is (with a margin where its motion is a guess)
    Box now;             // where it is: what a fireball meets
    float vx;            // in the world's frame (the frame in which platforms stand still)
    bool burnable;       // a fireball breaks it (projectiles let fireballs pass)
    bool doomed;         // one of the character's fireballs is on its way to it
    bool tough = false;  // takes several fireballs (the boss bee)
    // A bobbing insect: 2 units up and down over its platform, half a second each way, eased.
    bool bobs = false;
    float bobBase = 0;   // the bottom of its box at the lowest point
    float bobPhase = 0;  // 0 at the bottom, 1 at the top
    float bobDir = 1;    // +1 rising, -1 sinking

    // Where it will be `t` seconds from now.
    [[nodiscard]] Box at(float t) const;
};

// The character's own shape, read from its collider and its first fireball each look: what a
// player learns from watching it. Places are relative to its pivot (a little under its feet).
struct BodyShape {
    float halfWidth = 0.45f;  // half the collider's width
    float feet = 0.03f;       // the collider's bottom above the pivot
    float head = 1.33f;       // the collider's top above the pivot
    float mouthX = 0.9f;      // where a fireball leaves, ahead of the pivot
    float mouthY = 0.8f;      // and above it
    float shotRadius = 0.3f;  // a fireball's trigger

    // The shape of `me` (the defaults where a part is missing).
    [[nodiscard]] static BodyShape of(const Jumper& me);
};

// What the player sees this frame, in the frame of the scrolling world at this moment: solid
// platforms, hazards, pick-ups worth touching, and where the view ends on the right. Beyond that
// edge only the ground chain is guessed, from its visible pieces and the known gap sizes.
class BotView {
  public:
    BotView();

    // Reads the visible part of the world around `me` (no allocation once warmed up).
    void look(engine::World& world, const Jumper& me, int groundMask, float speed, float distance,
              float frame = 1.0f / 60.0f);

    std::vector<Box> solids;  // sorted by x0
    std::vector<Hazard> hazards;
    std::vector<Box> goodies;    // fly, shield, magnet and special-power pick-ups
    BodyShape body;              // the character's own shape
    float viewRight = 0;         // right edge of what the camera shows
    float groundTop = -5.2f;     // walking surface of the ground chain
    bool groundGaps = false;     // the ground chain has holes (or may have from now on)
    float lastGroundEnd = 0;     // right end of the last ground piece seen
    bool lastGroundOpen = true;  // that piece reaches past the view edge

    // Chance that the ground chain carries the character at x (beyond the view: guessed).
    [[nodiscard]] float groundChance(float x) const;

  private:
    struct Track {
        const engine::GameObject* object;
        float last;   // the bottom of its box in the last frame
        float older;  // and in the frame before
        int samples;  // frames seen, up to 3
    };
    void bob(Hazard& h, const engine::GameObject& o, float frame);

    std::vector<engine::Collider*> found_;
    std::vector<Track> tracks_, nextTracks_;
    std::vector<std::size_t> insects_;
    std::vector<const engine::GameObject*> insectObjects_;
    float bossX_ = 0, bossY_ = 0;
    bool bossSeen_ = false;
};

}  // namespace zoomaloo::bot
