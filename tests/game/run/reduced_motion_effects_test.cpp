// Reduced motion (a comfort setting) in a run: the white flash of a checkpoint or a portal is a
// faint white that fades in and out instead of a cut to a bright white, a lost heart fades out
// once instead of blinking, and the mission panel's medals and stars fill without a punch.
// Without the setting the run keeps its full effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "game/missions/mission_details_provider.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/revive/revive.h"
#include "run/powerups/started_run.h"
#include "scenes/heap_count.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;

// A value sampled every frame: its extremes and how often it turned (up to down or back).
struct Trace {
    std::vector<float> values;
    [[nodiscard]] float max() const {
        float m = 0;
        for (float v : values)
            m = std::max(m, v);
        return m;
    }
    [[nodiscard]] int turns() const {
        int turns = 0, direction = 0;
        for (std::size_t i = 1; i < values.size(); ++i) {
            const float d = values[i] - values[i - 1];
            if (std::abs(d) < 1e-4f) continue;
            const int now = d > 0 ? 1 : -1;
            if (direction != 0 && now != direction) ++turns;
            direction = now;
        }
        return turns;
    }
    // The largest change from one frame to the next, the first frame counted from `from`.
    [[nodiscard]] float largestStep(float from) const {
        float step = 0, last = from;
        for (float v : values) {
            step = std::max(step, std::abs(v - last));
            last = v;
        }
        return step;
    }
};

void setReducedMotion(bool on) {
    Constants::Instance().store().setInt("ReducedMotion", on ? 1 : 0);
}

// The flash's alpha while it shows (0 once it is hidden again).
Trace flashWhile(testing::GameWorld& game, double seconds) {
    LevelManager& lm = *LevelManager::Instance;
    const auto* image = lm.flashGO->getComponent<engine::Image>();
    Trace t;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        t.values.push_back(lm.flashGO->activeInHierarchy() ? image->color().a : 0.0f);
        game.frames(1);
    }
    return t;
}

struct FlashCase {
    const char* what;  // the contact's tag
    const char* name;  // and its name
    bool reduced;
};

class FlashTest : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashTest, IsSoftUnderReducedMotion) {
    const FlashCase& c = GetParam();
    testing::GameWorld game(std::string("flash-") + c.name + (c.reduced ? "-reduced" : ""));
    Jumper& j = startRun(game);
    setReducedMotion(c.reduced);
    j.TriggerEnter(contact(game, c.what, c.name));
    const Trace t = flashWhile(game, 1.2);
    ASSERT_GT(t.max(), 0) << "the flash shows";
    if (c.reduced) {
        EXPECT_LE(t.max(), 0.2f) << "a faint white";
        EXPECT_LE(t.largestStep(0), 0.05f) << "no cut: it fades in and out";
        EXPECT_LE(t.turns(), 2) << "one rise and one fall, no blinking";
    } else {
        EXPECT_NEAR(t.values.front(), 0.55f, 1e-3f) << "the full flash at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, FlashTest,
                         ::testing::Values(FlashCase{"CheckPoint", "Checkpoint", false},
                                           FlashCase{"CheckPoint", "Checkpoint", true},
                                           FlashCase{"Portal", "Portal_Night", false},
                                           FlashCase{"Portal", "Portal_Night", true}));

// The soft flash, shown again and again in a run, allocates nothing (its fades come from the
// tween pool; the completion holds one pointer).
TEST(FlashTest, SoftFlashAllocatesNothing) {
    testing::GameWorld game("flash-alloc");
    startRun(game);
    setReducedMotion(true);
    LevelManager& lm = *LevelManager::Instance;
    // The world holds still: platforms coming into view for the first time are not measured.
    lm.SpeedAcceleration = 0;
    lm.Speed = 0;
    const auto flash = [&] {
        lm.flashGO->setActive(false);
        lm.flashGO->setActive(true);
        game.frames(70);
    };
    flash();  // the first one fills the pools
    std::uint64_t made = 0;
    {
        testing::HeapCount count;
        flash();
        made = count.made();
    }
    EXPECT_EQ(made, 0u);
    EXPECT_LT(lm.flashGO->getComponent<engine::Image>()->color().a, 0.02f) << "faded out";
}

class HeartTest : public ::testing::TestWithParam<bool> {};

TEST_P(HeartTest, ALostHeartFadesOnceUnderReducedMotion) {
    const bool reduced = GetParam();
    testing::GameWorld game(std::string("heart") + (reduced ? "-reduced" : ""));
    Jumper& j = startRun(game);
    setReducedMotion(reduced);
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_EQ(j.livesRemaining, 3);
    j.TriggerEnter(contact(game, "Obstacles", "Stone"));
    ASSERT_EQ(j.livesRemaining, 2);
    engine::Image* heart = lm.hearts[2];
    Trace t;
    // While it still shows the filled heart; then the empty one at full colour.
    for (int i = 0; i < 60; ++i) {
        if (heart->sprite() == lm.filledHearts) t.values.push_back(heart->color().a);
        game.frames(1);
    }
    EXPECT_EQ(heart->sprite(), lm.emptyHearts) << "the heart shows empty";
    EXPECT_FLOAT_EQ(heart->color().a, 1) << "at full colour again";
    if (reduced)
        EXPECT_EQ(t.turns(), 0) << "one fade, no blinking";
    else
        EXPECT_GE(t.turns(), 4) << "the blink";
}

INSTANTIATE_TEST_SUITE_P(Motion, HeartTest, ::testing::Bool());

class MedalTest : public ::testing::TestWithParam<bool> {};

TEST_P(MedalTest, MedalsFillWithoutAPunchUnderReducedMotion) {
    const bool reduced = GetParam();
    testing::GameWorld game(std::string("medal") + (reduced ? "-reduced" : ""));
    game.boot();
    game.runUntilScene("Game", 15);
    game.frames(2);
    setReducedMotion(reduced);
    auto* panel =
        Revive::instance->restartMenuCanvas->getComponentInChildren<MissionDetailsProvider>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->hooflingMedal, nullptr);
    engine::Transform& medal = panel->hooflingMedal->transform();
    panel->AnimateMedals();
    float furthest = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        game.frames(1);
        furthest = std::max(furthest, std::abs(medal.localScale().x - 1));
    }
    if (reduced)
        EXPECT_LT(furthest, 1e-4f) << "the medal stays still";
    else
        EXPECT_GT(furthest, 0.1f) << "the punch";
    EXPECT_NEAR(medal.localScale().x, 1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Motion, MedalTest, ::testing::Bool());

}  // namespace
}  // namespace zoomaloo
