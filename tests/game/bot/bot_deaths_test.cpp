// A measurement for tuning the bot, not a check: watches every frame of a long session and tells
// why each run ended and what each obstacle hit looked like.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "framework/core/game_manager.h"
#include "game/bot/bot_player.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// The walk up through the parents matters because the collider that was hit may sit on an untagged
// child of a tagged obstacle.
bool taggedObstacle(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p->compareTag("Obstacles")) return true;
    return false;
}

// Filled before the frame runs and read after it. The box therefore still tells where the obstacle
// was once the hit has hidden it, and the object must outlive that one frame.
struct Near {
    engine::GameObject* object;
    engine::Bounds box;
};

// What one frame looked like after it ran. record() appends one for each frame the character is
// still there, and the cause texts and the dumps are built from these.
struct Sample {
    int seen;  // objects in the bot's view
    int hits;  // hazards the bot's chosen plan met
    float x, y, vy;
    bool grounded;
    float score;
    char action;
    bool fireReady;
    std::string plan;
    std::string scene;  // the platforms ahead as the bot saw them
};

class DeathLog {
  public:
    explicit DeathLog(testing::GameWorld& game) : game_(game) {}

    // Time is counted in frames at 60 a second, so 1800 seconds make 108000 steps.
    void play(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f)
            step();
    }

    void print() const {
        if (engine::GameObject* o = game_.world().find("Bot"))
            if (auto* bot = o->getComponent<BotPlayer>())
                std::printf("planner: %.1f simulated frames per game frame (this scene)\n",
                            static_cast<double>(bot->simulatedSteps()) /
                                static_cast<double>(std::max<long>(1, frame_ - sceneStart_)));
        // The run total is the sum over the causes, so it counts calls of endRun() and leaves out
        // a run still going on when the session stops.
        int runs = 0;
        for (const auto& [cause, n] : ends_)
            runs += n;
        std::printf("\n--- causes of run ends (%d runs)\n", runs);
        for (const auto& [cause, n] : ends_)
            std::printf("%4d  %s\n", n, cause.c_str());
        for (const auto& [what, n] : foresight_)
            std::printf("%4d  %s\n", n, what.c_str());
        std::printf("--- frames the plans counted on a hit before it came\n");
        for (const auto& [what, n] : warning_)
            std::printf("%4d  %s\n", n, what.c_str());
        std::printf("--- hits its plans counted on for at most 6 frames\n");
        for (const auto& [what, n] : lateHits_)
            std::printf("%4d  %s\n", n, what.c_str());
        for (const auto& [what, n] : drops_)
            std::printf("%4d  %s\n", n, what.c_str());
        std::printf("--- physics lag: estimate minus truth, ms\n");
        for (const auto& [k, n] : lagError_)
            std::printf("%+d: %d\n", k, n);
        std::printf("--- next-frame rise speed: real minus forecast, in release slowdowns\n");
        for (const auto& [k, n] : vyError_)
            std::printf("%+d: %d\n", k, n);
        std::printf(
            "--- landings: frames late (+) or early (-) against the plan of the last press\n");
        for (const auto& [late, n] : landingError_)
            std::printf("%+3ld: %d\n", late, n);
        std::printf("--- shots %d in the air, %d on the ground; burns %d\n", shots_, groundShots_,
                    burns_);
        std::printf("--- flights %d, shields %d, pick-ups coming into view %d\n", flights_,
                    shields_, goodyAppearances_);
        std::printf("--- obstacle hits (%d)\n", hitCount_);
        for (const auto& [cause, n] : hits_)
            std::printf("%4d  %s\n", n, cause.c_str());
    }

  private:
    // Advances the game by one frame and compares before with after. What a hit or a scene change
    // may take away (surroundings, fire button, distance) is read before the frame; the
    // character's new state is read after it.
    void step() {
        LevelManager* lm = LevelManager::Instance;
        Jumper* me = lm ? lm->playerReference : nullptr;
        // A changed load count restarts the frame count that print() divides the planner's steps
        // by.
        if (game_.world().scenes().loadCount() != load_) {
            load_ = game_.world().scenes().loadCount();
            sceneStart_ = frame_;
        }
        if (me != player_) {
            // The end of a run sets player_ to null, so the next character found starts with an
            // empty history and fresh jump counters. Without this its first samples would be
            // compared with the previous run's last ones.
            if (player_ == nullptr && me) {
                lives_ = me->livesRemaining;
                history_.clear();
                jumps_ = 0;
                airSince_ = -1;
                groundedSince_ = 0;
            }
            player_ = me;
        }
        // Has to happen before the frame: an obstacle hidden by the hit could no longer be told
        // apart from one that was never near.
        nearby_.clear();
        if (me) watchAround(*me);
        // How long the fire button has been ready: a hit it stood ready for was not shot at.
        const engine::Button* fire =
            lm && lm->FireButton ? lm->FireButton->getComponent<engine::Button>() : nullptr;
        // Counts consecutive ready frames and falls back to 0 in the first frame the button is
        // missing or not interactable.
        fireReadyFrames_ = fire && fire->isInteractable() ? fireReadyFrames_ + 1 : 0;
        // Kept from before the frame, since the level manager may be gone or replaced by the time
        // endRun() needs the distance.
        const float distance = lm ? lm->DistanceTraveled : 0;
        game_.frames(1);
        ++frame_;
        // Fetched again because the frame may have loaded a scene with another level manager.
        lm = LevelManager::Instance;
        if (!player_) return;
        // player_ is only compared here, not dereferenced, as the character may no longer exist.
        // The cause has to come from the recorded history and counters.
        if (!lm || lm->playerReference != player_) {
            // Gone: fallen out of the world, or the last heart lost (counted at the hit).
            if (lm && lm->isFallenToPit)
                endRun(fallCause(), distance);
            else
                endRun("an obstacle took the last heart", distance, lastHit_);
            player_ = nullptr;
            return;
        }
        // Comes before the rest because countResources() and hitCause() both read history_.back()
        // and need this frame's sample there.
        record(*player_);
        // Must run before lives_ is updated below: it compares lives_ with the character's hearts
        // to see whether this very frame brought a hit.
        countResources(*lm);
        if (player_->livesRemaining < lives_) {
            // Did the bot's plans of the last half second see it coming?
            bool foreseen = false;
            // The size is tested before subtracting because it is unsigned. With 100 samples the
            // loop covers 70 to 99, with 12 it covers all of them.
            for (std::size_t i = history_.size() > 30 ? history_.size() - 30 : 0;
                 i < history_.size(); ++i)
                foreseen = foreseen || history_[i].hits > 0;
            ++foresight_[foreseen ? "hit its plans had counted on" : "hit its plans missed"];
            // How long its plans had counted on it: a hit seen late came into view late or
            // followed a forecast that went wrong.
            // (The last frame's plans no longer see the hazard the hit has hidden.)
            std::size_t since = 0;
            // The decrement in the condition skips the newest sample: with 100 samples the first
            // one looked at is 98. Counting stops at the first older frame whose plan met no
            // hazard, so only an unbroken stretch counts.
            for (std::size_t i = history_.size() - 1; i-- > 0 && history_[i].hits > 0;)
                ++since;
            ++warning_[since == 0    ? "0"
                       : since <= 6  ? "1-6"
                       : since <= 15 ? "7-15"
                       : since <= 30 ? "16-30"
                                     : "31+"];
            const std::string cause = hitCause();
            lastHit_ = cause;
            // Cuts off the fire-ready note so that the same hit with and without it is pooled.
            // When the note is absent, find() returns npos and substr() keeps the whole text.
            if (since <= 6) ++lateHits_[cause.substr(0, cause.find(" | fire"))];
            ++hits_[cause];
            ++hitCount_;
            if (player_->livesRemaining <= 0) endRun("three hits, last: " + cause, distance);
            lives_ = player_->livesRemaining;
        }
    }

    // Shots against burns (the streak counter rises by one per burn and wraps after five), and
    // how many flights and shields the bot took of the pick-ups that came into view.
    void countResources(const LevelManager& lm) {
        // The action alone is not enough: the button must also have been ready before the frame
        // for the shot to count.
        if (history_.back().action == 'F' && fireReadyFrames_ > 0)
            ++(history_.back().grounded ? groundShots_ : shots_);
        // A step from 4 to 0 can be the wrap after the fifth burn or a streak lost to a hit. Only
        // with unchanged hearts is it taken as a burn.
        const int streak = lm.obstacleBreakStreak;
        if (streak == streak_ + 1 ||
            (streak_ == 4 && streak == 0 && lives_ == player_->livesRemaining))
            ++burns_;
        streak_ = streak;
        // Flights and shields are counted on the change from off to on, so one that lasts hundreds
        // of frames counts once.
        if (player_->IsFlying && !wasFlying_) ++flights_;
        if (player_->isShieldOn && !wasShield_) ++shields_;
        wasFlying_ = player_->IsFlying;
        wasShield_ = player_->isShieldOn;
        if (engine::GameObject* o = game_.world().find("Bot"))
            if (auto* bot = o->getComponent<BotPlayer>()) {
                const std::size_t g = bot->view().goodies.size();
                // Counts the moments when the view goes from no pick-ups to some. Two that come in
                // together, or a second one while the first is still in view, add nothing more.
                if (g > 0 && goodiesSeen_ == 0) ++goodyAppearances_;
                goodiesSeen_ = g;
            }
    }

    // Collects the obstacles around a point a little ahead of and above the character. Trigger
    // colliders are included, so obstacles that do not block the body are found too.
    void watchAround(Jumper& me) {
        auto* physics = game_.world().system<engine::PhysicsWorld>();
        if (!physics) return;
        const engine::Vec3 p = me.transform().position();
        physics->overlapBoxAll({p.x + 1.5f, p.y + 0.7f}, {5, 5}, 0, hits_scratch_,
                               engine::kAllLayers, engine::QueryTriggers::Collide);
        for (engine::Collider* c : hits_scratch_)
            if (taggedObstacle(c->gameObject())) nearby_.push_back({&c->gameObject(), c->bounds()});
    }

    // Derives events from the difference between this frame and the previous sample, then appends
    // the new sample. The append must stay after the comparisons, or each frame would be compared
    // with itself.
    void record(Jumper& me) {
        const engine::Vec3 p = me.transform().position();
        const float vy = me.body() ? me.body()->velocity().y : 0;
        const bool grounded = me.grounded();
        if (!history_.empty()) {
            const Sample& last = history_.back();
            // A take-off shows as a sudden gain in rise speed: from -5 to 12 is a gain of 17 and
            // counts, from 9 to 12 is a gain of 3 and does not. This also catches a second jump in
            // the air.
            const bool jumped = vy - last.vy > 8 && vy > 10;
            if (jumped) ++jumps_;
            // Still touching the ground in the frame of a take-off: not a landing.
            if (grounded && last.grounded && !jumped && vy < 1) jumps_ = 0;
            // A rise that loses more than 4 within one frame while airborne, such as 9 to 3, is
            // taken as a blow to the head. fallCause() looks this frame up later.
            if (last.vy > 1.5f && vy < last.vy - 4 && !grounded) bumpFrame_ = frame_;
            if (!last.grounded && grounded) groundedSince_ = frame_;
            if (last.grounded && !grounded) airSince_ = frame_;
        }
        BotPlayer* bot = nullptr;
        if (engine::GameObject* o = game_.world().find("Bot")) bot = o->getComponent<BotPlayer>();
        const BotPlayer::Decision d = bot ? bot->lastDecision() : BotPlayer::Decision{0, '?'};
        std::string scene;
        // The scene text is only built while endRun() still has dumps to print, because nothing
        // else reads it.
        if (bot && dumps_ < kDumps) {
            char buf[64];
            for (const bot::Box& b : bot->view().solids) {
                // Positions are printed relative to the character. Platforms that end more than 1
                // behind it or begin more than 22 ahead are left out.
                if (b.x1 < p.x - 1 || b.x0 > p.x + 22) continue;
                std::snprintf(buf, sizeof buf, " [%.1f,%.1f]@%.1f/%.1f", b.x0 - p.x, b.x1 - p.x,
                              b.y0, b.y1);
                scene += buf;
            }
            for (const bot::Hazard& h : bot->view().hazards) {
                if (h.box.x1 < p.x - 1) continue;
                std::snprintf(buf, sizeof buf, " H[%.1f,%.1f]@%.1f/%.1f", h.box.x0 - p.x,
                              h.box.x1 - p.x, h.box.y0, h.box.y1);
                scene += buf;
            }
            std::snprintf(buf, sizeof buf, " view+%.1f", bot->view().viewRight - p.x);
            scene += buf;
        }
        const int seen =
            bot ? static_cast<int>(bot->view().solids.size() + bot->view().hazards.size()) : 0;
        // The model's one-frame forecast made last frame, against what the game did.
        if (!std::isnan(forecastVy_) && !grounded) {
            // The error is expressed in steps of 0.833 and rounded: -1.7 gives -2. Anything beyond
            // three steps lands in the outermost bucket.
            const float err = vy - forecastVy_;
            ++vyError_[std::clamp(static_cast<int>(std::lround(err / 0.833f)), -3, 3)];
        }
        // Stored only after the comparison above, so that the next frame is measured against the
        // forecast made in this one.
        forecastVy_ = d.nextVy;
        if (bot) {
            const engine::Time& clock = game_.world().time();
            // The true lag is how far the frame clock runs ahead of the physics clock. An estimate
            // of 0.012 s against a true 0.010 s is filed under +2.
            const float lag = static_cast<float>(clock.time() - clock.fixedTime());
            ++lagError_[std::clamp(static_cast<int>(std::lround((bot->physicsLag() - lag) * 1000)),
                                   -20, 20)];
        }
        history_.push_back({seen, d.hits, p.x, p.y, vy, grounded, d.score, d.action,
                            fireReadyFrames_ > 0, describe(d), std::move(scene)});
        // How well the bot foresees its landings: the plan it follows when it last pressed.
        if (d.action == 'J' && d.landIn > 0) expectLandAt_ = frame_ + std::lround(d.landIn * 60);
        if (!grounded) wasAir_ = true;
        if (grounded && wasAir_) {
            wasAir_ = false;
            // Landing in frame 132 when 130 was planned counts as +2. A landing without a planned
            // press before it, such as running off an edge, has -1 here and is not counted.
            if (expectLandAt_ >= 0) ++landingError_[std::clamp(frame_ - expectLandAt_, -5L, 5L)];
            expectLandAt_ = -1;
        }
        // Keeps the last 600 samples, ten seconds of play, which is more than the look-backs in
        // this class reach.
        if (history_.size() > 600) history_.erase(history_.begin());
    }

    static std::string describe(const BotPlayer::Decision& d) {
        // A NaN score gets an empty text instead of a printed plan.
        if (std::isnan(d.score)) return "";
        char buf[160];
        const bot::Plan& p = d.plan;
        const bot::Outcome& o = d.outcome;
        std::snprintf(buf, sizeof buf,
                      "rel %.2f p %.2f/%.2f %.2f/%.2f -> t %.2f %s%s x+%.1f top %.1f hit %d@%.2f "
                      "shot %.2f",
                      p.release, p.press[0], p.hold[0], p.press[1], p.hold[1], o.time,
                      o.dead ? "DEAD" : "", o.landed ? "land" : "", o.landX - 0, o.landTop,
                      o.firstHit, o.firstHitTime, o.shotAt);
        return buf;
    }

    // Needs this frame's sample, the surroundings from before the frame and a living player_, so
    // step() calls it after record(). The result has the form "obstacle | situation", with the
    // fire note last.
    std::string hitCause() const {
        // The obstacle that vanished (the hit hides it) or is still overlapping the character.
        const engine::Bounds me = player_->GetPlayableCharacterBounds();
        const Near* culprit = nullptr;
        // A hidden obstacle is the surest sign, so overlap is only tried when none is found. In
        // both loops the last match wins.
        for (const Near& n : nearby_)
            if (!n.object->activeInHierarchy()) culprit = &n;
        if (!culprit)
            for (const Near& n : nearby_)
                if (n.box.intersects(me)) culprit = &n;
        std::string what = culprit ? culprit->object->name() : "unknown";
        const Sample& s = history_.back();
        std::string where;
        if (s.grounded) {
            const long since = frame_ - groundedSince_;
            where = since <= 12 ? "on ground, just landed (<=0.2 s)" : "on ground, running";
        } else {
            where = s.vy > 0 ? "in air, rising" : "in air, falling";
            where += ", jumps " + std::to_string(jumps_);
        }
        if (culprit) {
            // With an obstacle from 2 to 3, feet at 2.8 are above 2.7 and mean "from above". Feet
            // at 0.9 put the top of the character at 2.2, below 2.3, which means "head". Feet at
            // 1.5 fit neither and mean "front".
            const float feet = s.y;
            const float top = culprit->box.max().y;
            const float bottom = culprit->box.min().y;
            where += feet > top - 0.3f             ? ", from above"
                     : feet + 1.3f < bottom + 0.3f ? ", head"
                                                   : ", front";
        }
        std::string out = what;
        out += " | ";
        out += where;
        // More than ten ready frames are asked for, so a button that has only just come back does
        // not count. step() cuts the text at this note, so it must stay at the end.
        if (fireReadyFrames_ > 10) out += " | fire ready";
        return out;
    }

    // Builds the cause from recorded fields alone, because the character is already gone. Several
    // hints can join up, as in "fall: head bump; jumps used 2, long in air".
    std::string fallCause() const {
        std::string why;
        const long window = 90;
        if (bumpFrame_ >= 0 && frame_ - bumpFrame_ < window) why += "head bump; ";
        // Starts far above any real position, so an empty history cannot look like a push to the
        // left. The loop then finds the leftmost x of the last 90 samples, a second and a half.
        float minX = 1e9f;
        int n = 0;
        for (auto it = history_.rbegin(); it != history_.rend() && n < 90; ++it, ++n)
            minX = std::min(minX, it->x);
        if (minX < -7.4f) why += "pushed back by a wall; ";
        why += "jumps used " + std::to_string(jumps_);
        // Measured from the last time the character left the ground. More than 120 frames, two
        // seconds, is reported as long; -1 stands for no take-off in this run.
        const long air = airSince_ >= 0 ? frame_ - airSince_ : -1;
        why += air > 120 ? ", long in air" : "";
        return "fall: " + why;
    }

    // Files the cause, then searches the history for the point where the bot's outlook collapsed,
    // and prints the frames around it for the first few runs.
    void endRun(const std::string& cause, float distance, const std::string& detail = "") {
        ++ends_[cause];
        std::printf("run end at %.0f m: %s%s%s\n", distance, cause.c_str(),
                    detail.empty() ? "" : " (the hit before: ",
                    detail.empty() ? "" : (detail + ")").c_str());
        // The frame the bot's hopes fell: did something come into view then, or did its plan
        // just not work out?
        for (std::size_t i = history_.size(); i-- > 1;) {
            const Sample& h = history_[i];
            const Sample& before = history_[i - 1];
            // Looks for a score that goes from above 0 to below -500 in one frame. Written as
            // negations, the tests also skip pairs with a NaN score.
            if (!(before.score > 0) || !(h.score < -500)) continue;
            const bool news = h.seen != before.seen;
            ++drops_[news ? "plan failed as something came into view" : "plan failed unseen"];
            break;
        }
        if (dumps_ >= kDumps) return;
        ++dumps_;
        // The last second and a half, every other frame: where the character was, what the
        // bot thought of its best plan and what it did.
        // From a little before the bot's outlook last turned bad.
        std::size_t fell = history_.size();
        for (std::size_t i = history_.size(); i-- > 1;)
            if (history_[i - 1].score > 0 && history_[i].score < -500) {
                fell = i;
                break;
            }
        // With the drop at sample 200 of 300, samples 155 to 214 are printed. If no drop was
        // found, fell equals the size and the last 45 samples are shown.
        const std::size_t from = fell > 45 ? fell - 45 : 0;
        const std::size_t to = std::min(history_.size(), fell + 15);
        for (std::size_t i = from; i < to; i += 1) {
            const Sample& h = history_[i];
            std::printf("  %3zu y %6.2f vy %6.2f %c score %7.1f %c%c {%s} |%s\n",
                        history_.size() - i, h.y, h.vy, h.grounded ? 'G' : ' ', h.score, h.action,
                        h.fireReady ? '*' : ' ', h.plan.c_str(),
                        (i - from) % 3 == 0 ? h.scene.c_str() : "");
        }
    }
    // Shared by record(), which stops building scene texts at this count, and endRun(), which
    // stops printing dumps.
    static constexpr int kDumps = 6;
    int fireReadyFrames_ = 0;
    int shots_ = 0, groundShots_ = 0, burns_ = 0, streak_ = 0;
    int flights_ = 0, shields_ = 0, goodyAppearances_ = 0;
    std::size_t goodiesSeen_ = 0;
    bool wasFlying_ = false, wasShield_ = false;
    // The frame in which the last press was planned to land, or -1 when no landing is awaited.
    long expectLandAt_ = -1;
    bool wasAir_ = false;
    std::map<long, int> landingError_;
    std::map<std::string, int> drops_;
    std::map<std::string, int> warning_;
    std::map<std::string, int> lateHits_;
    // NaN stands for "no forecast yet", so the first frame is not counted as an error.
    float forecastVy_ = std::numeric_limits<float>::quiet_NaN();
    std::map<int, int> vyError_;
    std::map<int, int> lagError_;
    std::map<std::string, int> foresight_;
    int dumps_ = 0;
    std::string lastHit_;  // the last hit seen (the fatal one hides the character at once)

    testing::GameWorld& game_;
    Jumper* player_ = nullptr;
    int lives_ = 0;
    int hitCount_ = 0;
    int jumps_ = 0;
    long frame_ = 0;
    long sceneStart_ = 0;
    // Starts at -1 so that the first step already sees a changed load count and sets sceneStart_.
    int load_ = -1;
    long bumpFrame_ = -1;
    long airSince_ = -1;
    long groundedSince_ = 0;
    std::vector<Sample> history_;
    std::vector<Near> nearby_;
    std::vector<engine::Collider*> hits_scratch_;
    std::map<std::string, int> ends_;
    std::map<std::string, int> hits_;
};

// BOT_SEED picks another seed (the seed report's list), to pool causes over several.
TEST(Bot, DISABLED_ReportsWhyRunsEnd) {
    // Without BOT_SEED the seed is 7. Text that does not start with a number is read by strtoull
    // as 0.
    const char* seed = std::getenv("BOT_SEED");
    testing::GameWorld game("bot-deaths", seed ? std::strtoull(seed, nullptr, 10) : 7);
    game.boot();
    BotPlayer::enable(game.world());
    DeathLog log(game);
    log.play(30 * 60);
    log.print();
}

}  // namespace
}  // namespace zoomaloo
