#include "game/bot/bot_planner.h"

#include <algorithm>

namespace zoomaloo::bot {

namespace {

constexpr float kDt = 1.0f / 60.0f;  // one frame: landings on platform ends are not missed
constexpr float kHorizon = 1.6f;     // a full double jump lasts about this long
// The character's body as its view measures it (its collider and fireball); the margins keep
// the proportions they have on a capsule 0.9 wide.
struct Shape {
    float halfWidth;       // a little narrower than the body, so that grazes do not count
    float touchHalfWidth;  // hazards are triggers: the full width sets them off, a graze too
    float bumpHalfWidth;   // heads and sides meet platforms with the full width and a little more
    float feet, head;
    // The capsule's round bottom slides off a platform's near corner.
    float nearSupport, farSupport;
    float mouthX, mouthY, shotRadius;

    explicit Shape(const BodyShape& b)
        : halfWidth(b.halfWidth * (0.4f / 0.45f)),
          touchHalfWidth(b.halfWidth),
          bumpHalfWidth(b.halfWidth * (0.52f / 0.45f)),
          feet(b.feet),
          head(b.head),
          nearSupport(b.halfWidth * (0.2f / 0.45f)),
          farSupport(b.halfWidth * (0.3f / 0.45f)),
          mouthX(b.mouthX),
          mouthY(b.mouthY),
          shotRadius(b.shotRadius) {}
};
constexpr float kBumpLag = 1.0f;
// The run ends when the character's box leaves the world's box (y from -9.5 to 33.5): far above
// any jump, so the top only guards against nonsense.
constexpr float kCeiling = 33.0f;
constexpr float kFloor = -10.5f;
constexpr float kTopSpeed = 40.0f;
constexpr float kSpeedRise = 0.5f;  // per second, up to the top speed

// Fireballs: how fast they fly (on screen) and the part of their radius that surely meets what
// they pass.
constexpr float kShotSpeed = 40.0f;
constexpr float kShotReach = 0.15f;
// Shots are aimed at most this many frames ahead: later ones rest on too long a forecast.
constexpr int kShotFramesMax = 10;

constexpr float kDeath = -1000.0f;
constexpr std::uint64_t kHazardBits = (std::uint64_t{1} << 56) - 1;
// Flying with no jump left cannot be corrected when something new comes into view: it costs
// this much per second, more where the path runs past the view's edge.
constexpr float kNoReserveSeen = 10.0f;
constexpr float kNoReserveUnseen = 40.0f;
constexpr float kHitCost = 40.0f;

bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && a.x1 > b.x0 && a.y0 < b.y1 && a.y1 > b.y0;
}

}  // namespace

float BotPlanner::clearRun(const Start& s, float limit) const {
    const Shape k(view_.body);
    const float top = s.y + k.feet;
    float x = s.x;
    for (float t = kDt; t <= limit; t += kDt) {
        ++steps;
        x += s.speed * kDt;
        if (x - k.halfWidth > view_.viewRight) return limit;  // unseen yet: decide later
        bool supported = false;
        for (const Box& b : view_.solids) {
            if (b.x0 > x + k.halfWidth) break;
            if (b.x1 < x - k.halfWidth) continue;
            if (std::abs(b.y1 - top) < 0.15f && x + k.farSupport >= b.x0 &&
                x <= b.x1 + k.farSupport)
                supported = true;
            else if (b.y0 < top + k.head && b.y1 > top + 0.15f)
                return t - kDt;  // a wall
        }
        if (!supported) return t - kDt;
        const Box body{x - k.halfWidth, top, x + k.halfWidth, top + k.head - k.feet};
        for (const Hazard& h : view_.hazards)
            if (!h.doomed && !s.shield && overlaps(body, h.at(s.clock + t))) return t - kDt;
    }
    return limit;
}

int BotPlanner::shotVictim(float x, float y, float t0, float speed) const {
    const Shape k(view_.body);
    // The fireball leaves the character's mouth and flies straight ahead until it touches the
    // first obstacle (radius 0.3); it passes through platforms and projectiles. A victim that
    // the ball may only graze is not counted on.
    const float x0 = x + k.mouthX, y0 = y + k.mouthY;
    int first = -1;
    float firstAt = 1e9f;
    bool sure = false;
    for (std::size_t j = 0; j < view_.hazards.size() && j < 56; ++j) {
        const Hazard& h = view_.hazards[j];
        if (h.doomed || !h.burnable) continue;  // projectiles let fireballs through
        const Box now = h.at(t0);
        if (now.x0 > view_.viewRight) continue;  // not on screen yet: nothing to break
        const float t = (now.x0 - x0) / (kShotSpeed + speed - h.vx);
        if (t < 0 || t >= firstAt) continue;
        const Box b = h.at(t0 + t);
        if (y0 + k.shotRadius < b.y0 || y0 - k.shotRadius > b.y1) continue;
        firstAt = t;
        first = static_cast<int>(j);
        sure = y0 + kShotReach > b.y0 && y0 - kShotReach < b.y1 && !h.tough;
    }
    return sure ? first : -1;
}

Outcome BotPlanner::simulateWithShot(const Start& s, const Plan& p) const {
    if (!s.fireReady || s.shield) return simulate(s, p);
    Trace trace;
    const Outcome o = simulate(s, p, &trace);
    if (o.firstHit < 0) return o;
    // The shot leaves at the end of a frame along the way; it must break the hazard before the
    // character gets there.
    const float dt = s.frame;
    for (int k = 0; k < trace.frames; ++k) {
        const float t = static_cast<float>(k) * dt;
        if (t >= o.firstHitTime - dt || k > kShotFramesMax) break;
        const float x = k == 0 ? s.x : trace.x[k - 1];
        const float y = k == 0 ? s.y : trace.y[k - 1];
        if (shotVictim(x, y, s.clock + t, s.speed) != o.firstHit) continue;
        Start fired = s;
        fired.fireReady = false;
        fired.gone = std::uint64_t{1} << o.firstHit;
        Outcome shot = simulate(fired, p);
        shot.shotMask = fired.gone;
        shot.shotAt = t;
        return shot.score > o.score ? shot : o;
    }
    return o;
}

float BotPlanner::nextJumpValue(const Start& s, const Outcome& landing) const {
    const Shape k(view_.body);
    Start next = s;
    next.x = landing.landX;
    next.y = landing.landTop - k.feet;
    next.vy = 0;
    next.grounded = true;
    next.holding = false;
    next.slowdowns = 0;
    next.sinceLastPress = 1;
    next.jumpsLeft = 2;
    next.lives = std::max(1, s.lives - landing.hits);
    next.speed = landing.landSpeed;
    next.clock = s.clock + landing.time;
    // The time until the platform ends bounds how long the next jump may wait.
    const float room = clearRun(next, 0.4f);
    static constexpr float kHoldsTried[] = {0.02f, 0.12f, 0.25f, 0.51f};
    float best = -1e9f;
    for (float wait : {0.0f, 0.1f, 0.25f}) {
        if (wait > room) break;
        for (float hold : kHoldsTried) {
            Plan p;
            p.press[0] = wait;
            p.hold[0] = hold;
            best = std::max(best, simulate(next, p).score);
            p.press[1] = wait + 0.45f;
            p.hold[1] = 0.26f;
            best = std::max(best, simulate(next, p).score);
        }
    }
    return best;
}

float BotPlanner::landingValue(const Start& s, float x, const Box& surface, float t, int hits,
                               std::uint64_t used) const {
    const Shape k(view_.body);
    float v = 100.0f - static_cast<float>(hits) * kHitCost - t * 2.0f;
    const float top = surface.y1;
    // Room to run before the platform ends or a hazard stands on it; one hazard may be burnt.
    float end = surface.x1 + k.farSupport;
    bool burnt = !s.fireReady;
    for (std::size_t j = 0; j < view_.hazards.size(); ++j) {
        const Hazard& h = view_.hazards[j];
        if (h.doomed || s.shield || (used >> j & 1u)) continue;
        const Box b = h.at(s.clock + t);
        if (b.x1 < x - k.halfWidth || b.x0 > end || b.y0 > top + k.head || b.y1 < top) continue;
        // A shot from the footing flies at mouth height: low obstacles pass under it.
        const float shotY = top - k.feet + k.mouthY;
        const bool inLine = shotY + kShotReach > b.y0 && shotY - kShotReach < b.y1 && !h.tough;
        if (!burnt && h.burnable && inLine && b.x0 > x + 0.6f + s.speed * 0.06f) {
            burnt = true;
            v -= 4.0f;
            continue;
        }
        end = std::min(end, b.x0 - k.halfWidth);
    }
    const float room = (end - x) / std::max(s.speed, 1.0f);
    if (room < 0.03f) v -= 30.0f;
    v += std::min(room, 0.4f) * 25.0f;
    const float margin = x - surface.x0;
    if (margin < 0.6f) v -= (0.6f - margin) * 30.0f;
    // Low ceilings bump heads.
    if (top > view_.groundTop + 1.0f) v -= 3.0f;
    for (const Box& b : view_.solids) {
        if (b.x0 > x + s.speed * 0.3f) break;
        if (b.x1 < x || b.y0 < top + k.head) continue;
        if (b.y0 < top + 3.5f) {
            v -= 8.0f;
            break;
        }
    }
    for (std::size_t g = 0; g < view_.goodies.size() && g < 8; ++g)
        if (used >> (56 + g) & 1u) v += 15.0f;
    return v;
}

Outcome BotPlanner::simulate(const Start& s, const Plan& p, Trace* trace) const {
    const Shape k(view_.body);
    JumpModel m{s.y, s.vy, s.slowdowns, s.physicsLag};
    const float dt = s.frame;
    bool grounded = s.grounded;
    bool holding = s.holding;
    float releaseAt = holding ? p.release : -1;
    float lastPress = -s.sinceLastPress;
    int jumps = s.jumpsLeft;
    bool done[2] = {p.press[0] < 0, p.press[1] < 0};
    float xRun = s.x;  // where the character is in the platforms' frame
    float speed = s.speed;
    float top = s.y + k.feet;  // surface under a grounded character
    int hits = 0;
    std::uint64_t used = s.gone;  // bits 0..55: hazards met or shot; 56..63: goodies taken
    std::size_t first = 0;        // solids wholly behind the character are skipped
    // Landings beyond the view's edge are guesses: the part of the outcome that is settled,
    // and the chance that is still open.
    float settled = 0;
    float open = 1;
    float exposure = 0;

    Outcome out;
    for (int i = 1;; ++i) {
        const float t = static_cast<float>(i) * dt;
        const float now = t - dt;
        if (t > kHorizon) {
            out.time = t;
            out.score = settled + open * (20.0f + (jumps > 0 ? 10.0f : 0.0f) -
                                          static_cast<float>(hits) * kHitCost);
            out.hits = hits;
            out.hitMask = used & kHazardBits & ~s.gone;
            return out;
        }
        ++steps;
        for (int k = 0; k < 2; ++k) {
            if (done[k] || now + 1e-4f < p.press[k]) continue;
            done[k] = true;
            if (jumps <= 0 || now - lastPress < JumpModel::kSafeRepressDelay - 1e-3f) continue;
            // The bot lets go of a held press before pressing again: that release slows too.
            if (holding) m.release(dt);
            m.press();
            --jumps;
            lastPress = now;
            grounded = false;
            holding = true;
            releaseAt = now + p.hold[k];
        }
        if (holding && releaseAt >= 0 && now + 1e-4f >= releaseAt) {
            holding = false;
            m.release(dt);
        }
        xRun += speed * dt;
        if (speed < kTopSpeed) speed += kSpeedRise * dt;
        if (jumps == 0 && !grounded)
            exposure +=
                dt * (xRun + k.halfWidth > view_.viewRight ? kNoReserveUnseen : kNoReserveSeen);
        while (first < view_.solids.size() && view_.solids[first].x1 < xRun - k.halfWidth - 6.0f)
            ++first;

        // The next frame: physics, then the release routines.
        const float x = xRun;
        const float prevY = m.y;
        m.physics(dt);
        m.routines(dt);
        bool landed = false;
        const Box* surface = nullptr;
        bool failed = false;
        if (grounded) {
            bool supported = false;
            for (std::size_t j = first; j < view_.solids.size(); ++j) {
                const Box& b = view_.solids[j];
                if (b.x0 > x + k.halfWidth) break;
                if (b.x1 < x - k.halfWidth) continue;
                if (std::abs(b.y1 - top) < 0.15f && x + k.farSupport >= b.x0 &&
                    x <= b.x1 + k.farSupport)
                    supported = true;
                else if (b.y0 < top + k.head && b.y1 > top + 0.15f)
                    failed = true;
            }
            if (!supported && !failed && x - k.halfWidth > view_.viewRight &&
                view_.groundChance(x) > 0.5f)
                supported = true;  // running on into the unseen: as the ground goes on
            if (!supported) {
                // Off the edge: the frame's fall starts from the surface.
                grounded = false;
                m.y = top - k.feet + std::min(m.y - prevY, 0.0f);
            } else {
                m.y = top - k.feet;
                m.vy = 0;
            }
        }
        if (!grounded && !failed) {
            const float feet0 = prevY + k.feet, head0 = prevY + k.head;
            for (std::size_t j = first; j < view_.solids.size(); ++j) {
                const Box& b = view_.solids[j];
                if (b.x0 > x + k.bumpHalfWidth) break;
                // The physics meets platforms where their last move left them, up to a frame's
                // run behind: a head still bumps a far end the character has just passed.
                if (b.x1 + speed * dt * kBumpLag < x - k.bumpHalfWidth) continue;
                const float feet = m.y + k.feet, head = m.y + k.head;
                const bool under = b.x0 < x + k.halfWidth && b.x1 > x - k.halfWidth;
                if (feet >= b.y1 || head <= b.y0) continue;
                if (m.vy <= 0 && feet0 >= b.y1 - 0.05f) {
                    if (!under) continue;
                    if (x >= b.x0 + k.nearSupport || x > b.x1 - 0.3f) {
                        landed = true;
                        surface = &b;
                        m.y = b.y1 - k.feet;
                    } else if (x + k.halfWidth > b.x0 + 0.1f) {
                        failed = true;  // on the near corner: pushed back off it
                    }
                } else if (m.vy > 0 && head0 <= b.y0 + 0.05f) {
                    m.y = b.y0 - k.head;  // head bump: the rise stops
                    m.vy = 0;
                    m.slowdowns = 0;
                } else {
                    failed = true;  // into the platform's side
                }
            }
            // The ground chain beyond the view: a guessed landing, or a fall through.
            if (!landed && !failed && m.vy < 0 && x - k.halfWidth > view_.viewRight &&
                feet0 >= view_.groundTop && m.y + k.feet < view_.groundTop) {
                const float chance = view_.groundChance(x);
                if (chance > 0) {
                    const Box guess{x - 2.0f, view_.groundTop - 1.0f, x + 2.0f, view_.groundTop};
                    settled += open * chance *
                               (landingValue(s, x, guess, t, hits, used) - 15.0f - exposure);
                    open *= 1.0f - chance;
                    if (open < 0.02f) {
                        out.time = t;
                        out.score = settled;
                        out.hits = hits;
                        out.hitMask = used & kHazardBits & ~s.gone;
                        return out;
                    }
                }
            }
        }

        const float feet = (grounded ? top : m.y + k.feet);
        if (trace && trace->frames < Trace::kFrames) {
            trace->x[trace->frames] = x;
            trace->y[trace->frames] = feet - k.feet;
            ++trace->frames;
        }
        const Box body{x - k.halfWidth, feet, x + k.halfWidth, feet + k.head - k.feet};
        const Box touch{x - k.touchHalfWidth, feet, x + k.touchHalfWidth, feet + k.head - k.feet};
        for (std::size_t j = 0; j < view_.hazards.size() && j < 56; ++j) {
            if (used >> j & 1u) continue;
            const Hazard& h = view_.hazards[j];
            if (h.doomed || !overlaps(touch, h.at(s.clock + t))) continue;
            used |= std::uint64_t{1} << j;
            if (s.shield) continue;
            ++hits;
            if (out.firstHit < 0) {
                out.firstHit = static_cast<int>(j);
                out.firstHitTime = t;
            }
        }
        for (std::size_t g = 0; g < view_.goodies.size() && g < 8; ++g)
            if (overlaps(body, view_.goodies[g])) used |= std::uint64_t{1} << (56 + g);

        if (failed || hits >= s.lives || m.y > kCeiling || m.y < kFloor) {
            out.time = t;
            out.dead = true;
            out.hits = hits;
            out.hitMask = used & kHazardBits & ~s.gone;
            out.score = settled + open * (kDeath + t * 100.0f);
            return out;
        }
        if (landed) {
            out.time = t;
            out.hits = hits;
            out.hitMask = used & kHazardBits & ~s.gone;
            out.score = settled + open * (landingValue(s, x, *surface, t, hits, used) - exposure);
            out.landed = open > 0.5f;
            out.landX = xRun;
            out.landTop = surface->y1;
            out.landSpeed = speed;
            return out;
        }
    }
}

}  // namespace zoomaloo::bot
